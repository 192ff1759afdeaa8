#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/window_system.h"

// The shell of a full-screen program: its window, its display, the frame-paced message loop and the
// operations through which the application plugs in.
class TProgram {
 public:
  TProgram() = default;
  virtual ~TProgram() = default;
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // The operations an application overrides.
  virtual int CreateDisplay(int orientation, int a, int b);
  virtual void Splash();
  virtual int Tick() { return 1; }
  virtual int CloseRequest() { return 1; }
  virtual int Init() { return 1; }
  virtual void BuildUserInterface() {}
  virtual int Shutdown() { return 0; }
  virtual intptr_t HandleEvent(uint32_t /*message*/, uintptr_t /*wparam*/, intptr_t /*lparam*/) { return 0; }
  virtual int Run();
  virtual void Deactivated() {}
  virtual void Activated() {}
  // The audio engine reported block events (end of song, loop end, view paging).
  virtual void AudioEvents() {}
  // The machine is about to sleep (false) or woke (true).
  virtual void PowerChanged(bool /*awake*/) {}

  // Opens the window (running Init), creates the display, shows the splash and builds the interface.
  // False when the window cannot be made or Init fails.
  bool Create(Window& window);
  // Deletes the display.
  void Destroy();
  // Asks to close, as the window's close button does.
  void RequestExit();
  intptr_t WindowProcedure(const WindowMessage& message);

  static TProgram* Current() { return current_; }
  static intptr_t LastPointerPosition() { return lastPointer_; }

  // The screen in the device's own orientation, for the next display created.
  void SetScreenSize(int32_t width, int32_t height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  Window* GetWindow() const { return window_; }
  Display* GetDisplay() const { return display_.get(); }
  bool IsActive() const { return active_ != 0; }
  const KeyTable& Keys() const { return keys_; }

 protected:
  std::string title_ = "MyProgram";
  int frameRate_ = 20;
  int splashImage_ = 0;
  int icon_ = 0;
  int displayOptions_ = 0;
  int orientation_ = 0;  // 0 the device's own; 1 and 3 a quarter turn
  std::unique_ptr<Display> display_;
  KeyTable keys_ = KeyTableFor(0);
  int active_ = 0;
  uint32_t tickPeriod_ = 50;
  // The screen in the device's own orientation.
  int32_t screenWidth_ = 240;
  int32_t screenHeight_ = 320;
  // The picture the default splash shows; none leaves the splash out.
  const Surface* splashSurface_ = nullptr;

 private:
  Window* window_ = nullptr;
  static TProgram* current_;
  static intptr_t lastPointer_;
  static bool closeInProgress_;
};
