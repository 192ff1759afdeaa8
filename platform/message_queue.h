#pragma once
// Threads: Post, PostQuit and RaiseAudioEvent from any thread; the rest by the thread that runs the window
// (the main thread).
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/time_source.h"
#include "platform/wake_signal.h"
#include "platform/window_messages.h"

class MessageQueue;

// The window system's side of the queue: it turns its own input events into queued messages.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Moves pending input into the queue; when there is none, waits up to waitMs for some, or until the
  // queue's wake signal is raised.
  virtual void Pump(MessageQueue& queue, int waitMs) = 0;
};

// The program window's message queue: the audio event when raised, posted and input messages in order,
// then the quit message, then timer messages that are due (one per timer, never piled up).
class MessageQueue {
 public:
  // Posted messages waiting beyond this many are dropped.
  static constexpr size_t kCapacity = 256;

  explicit MessageQueue(TimeSource& time, InputSource* input = nullptr) : time_(time), input_(input) {}

  // False when the queue is full and the message was dropped. Never allocates.
  bool Post(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
  void PostQuit(int exitCode);
  // For a real-time thread: no lock, no allocation, and a system call only when the message was not
  // pending already. kMsgAudioEvent becomes pending once, however often it is raised before it is taken.
  void RaiseAudioEvent();

  // Takes the next message without waiting; false when there is none.
  bool Peek(WindowMessage& out);
  // Waits for the next message: 1, or 0 when it is the quit message.
  int Get(WindowMessage& out);
  // Waits at most `milliseconds` for the next message; false when none came.
  bool Wait(WindowMessage& out, int milliseconds);

  void SetTimer(uint32_t id, uint32_t periodMs);
  void KillTimer(uint32_t id);
  bool HasTimer(uint32_t id) const;

  // What the window system waits on besides its own input.
  WakeSignal& Signal() { return signal_; }

 private:
  struct Timer {
    uint32_t id;
    uint32_t period;
    uint32_t last;
  };
  bool TakeReady(WindowMessage& out);
  int MillisecondsToNextTimer();
  // Waits up to `milliseconds` for input or a wake.
  void WaitForInput(int milliseconds);

  TimeSource& time_;
  InputSource* input_;
  WakeSignal signal_;
  std::atomic<bool> audioEventRaised_{false};
  mutable std::mutex mutex_;
  std::array<WindowMessage, kCapacity> ring_;
  size_t first_ = 0;
  size_t count_ = 0;
  bool quitPosted_ = false;
  int quitCode_ = 0;
  std::vector<Timer> timers_;
};
