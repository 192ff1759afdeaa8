#pragma once
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/message_queue.h"

// The program's one top-level window and the display drawn into it.
class WindowSystem : public InputSource {
 public:
  // Opens the window with its title; false when it cannot be made.
  virtual bool Open(const std::string& title) = 0;
  // A display of width x height screen pixels for the window (replacing any earlier one), or null.
  virtual std::unique_ptr<Display> CreateDisplay(int32_t width, int32_t height) = 0;
  // While captured, pen input keeps coming when it leaves the window.
  virtual void CapturePen(bool capture) = 0;
  virtual void Raise() = 0;
  virtual void Beep() = 0;
  // True when someone looks at the window and can answer questions on it.
  virtual bool Interactive() const = 0;
};

// A window that exists in memory only: displays are HeadlessDisplay and input comes only from posts.
class HeadlessWindowSystem final : public WindowSystem {
 public:
  explicit HeadlessWindowSystem(TimeSource& time = SystemTime()) : time_(time) {}

  bool Open(const std::string& title) override;
  std::unique_ptr<Display> CreateDisplay(int32_t width, int32_t height) override;
  void CapturePen(bool capture) override { penCaptured_ = capture; }
  void Raise() override { ++raises_; }
  void Beep() override {}
  // False unless a test plays the person at the screen, answering its questions with posted keys.
  bool Interactive() const override { return interactive_; }
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  // Input comes only from posts: waits for the queue's wake signal on the window's clock.
  void Pump(MessageQueue& queue, int waitMs) override;

  const std::string& Title() const { return title_; }
  bool PenCaptured() const { return penCaptured_; }
  int Raises() const { return raises_; }

 private:
  TimeSource& time_;
  std::string title_;
  bool penCaptured_ = false;
  bool interactive_ = false;
  int raises_ = 0;
};

// The window handle that widgets and the shell talk to: its queue, timers and pen capture.
class Window {
 public:
  Window(WindowSystem& system, TimeSource& time) : system_(system), time_(time), queue_(time, &system) {}

  WindowSystem& System() { return system_; }
  TimeSource& Time() { return time_; }
  MessageQueue& Queue() { return queue_; }
  void Post(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0) {
    queue_.Post(message, wparam, lparam);
  }
  void SetTimer(uint32_t id, uint32_t periodMs) { queue_.SetTimer(id, periodMs); }
  void KillTimer(uint32_t id) { queue_.KillTimer(id); }
  void CapturePen(bool capture) { system_.CapturePen(capture); }

 private:
  WindowSystem& system_;
  TimeSource& time_;
  MessageQueue queue_;
};
