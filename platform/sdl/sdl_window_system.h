#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/window_system.h"

// The program window on the desktop: the screen is shown scaled by a whole factor, and mouse and
// keyboard events become the program's pen, key and character messages.
class SdlWindowSystem final : public WindowSystem {
 public:
  // Null (with the reason in `error`) when there is no video device to open.
  static std::unique_ptr<SdlWindowSystem> Create(std::string& error);
  ~SdlWindowSystem() override;

  bool Open(const std::string& title) override;
  std::unique_ptr<Display> CreateDisplay(int32_t width, int32_t height) override;
  void CapturePen(bool capture) override;
  void Raise() override;
  void Beep() override {}
  bool Interactive() const override { return true; }
  // Waits on the display connection and the queue's wake signal together.
  void Pump(MessageQueue& queue, int waitMs) override;

  // Where the screen sits in the window: used to present frames and to map the mouse.
  void PresentTexture(SDL_Texture* texture, int32_t width, int32_t height);

 private:
  SdlWindowSystem() = default;
  void Translate(const SDL_Event& event, MessageQueue& queue);
  intptr_t ScreenPoint(int windowX, int windowY) const;
  void WaitForInput(WakeSignal& signal, int waitMs);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int displayFd_ = -1;  // the X11 connection, when the window lives on one
  int32_t screenWidth_ = 240;
  int32_t screenHeight_ = 320;
  bool penDown_ = false;
};
