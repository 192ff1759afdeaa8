#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/time_source.h"
#include "platform/window_messages.h"

class MessageQueue;

// The window system's side of the queue: it turns its own input events into queued messages.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Moves pending input into the queue; when there is none, waits up to waitMs for some (or for Wake).
  virtual void Pump(MessageQueue& queue, int waitMs) = 0;
  // Ends a Pump wait early; called from any thread after a post.
  virtual void Wake() = 0;
};

// The program window's message queue: posted and input messages in order, then the quit message,
// then timer messages that are due (one per timer, never piled up).
class MessageQueue {
 public:
  explicit MessageQueue(TimeSource& time, InputSource* input = nullptr) : time_(time), input_(input) {}

  // Safe from any thread.
  void Post(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
  void PostQuit(int exitCode);

  // Takes the next message without waiting; false when there is none.
  bool Peek(WindowMessage& out);
  // Waits for the next message: 1, or 0 when it is the quit message.
  int Get(WindowMessage& out);

  void SetTimer(uint32_t id, uint32_t periodMs);
  void KillTimer(uint32_t id);
  bool HasTimer(uint32_t id) const;

 private:
  struct Timer {
    uint32_t id;
    uint32_t period;
    uint32_t last;
  };
  bool TakeReady(WindowMessage& out);
  int MillisecondsToNextTimer();

  TimeSource& time_;
  InputSource* input_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<WindowMessage> messages_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
  std::vector<Timer> timers_;
};
