/*
 * Merges messages from several threads and the window system into one stream for the main thread.
 * Posting threads fill a ring under the mutex and raise the wake signal; the audio event bypasses
 * both the ring and the mutex through an atomic flag. The reader clears the signal, pumps input,
 * takes whatever is ready, and sleeps only when nothing is.
 */
#include "platform/message_queue.h"

#include <algorithm>

bool MessageQueue::Post(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  {
    std::lock_guard lock(mutex_);
    if (count_ == kCapacity) return false;
    // Wraps past the end of the ring: with first_ at 250 and 10 messages waiting, the new one
    // lands in slot 4.
    ring_[(first_ + count_++) % kCapacity] = {message, wparam, lparam};
  }
  signal_.Raise();
  return true;
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    quitPosted_ = true;
    quitCode_ = exitCode;
  }
  signal_.Raise();
}

void MessageQueue::RaiseAudioEvent() {
  if (!audioEventRaised_.exchange(true)) signal_.Raise();
}

bool MessageQueue::TakeReady(WindowMessage& out) {
  if (audioEventRaised_.exchange(false)) {
    out = {kMsgAudioEvent, 0, 0};
    return true;
  }
  std::lock_guard lock(mutex_);
  if (count_ > 0) {
    out = ring_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return true;
  }
  if (quitPosted_) {
    quitPosted_ = false;
    out = {kMsgQuit, static_cast<uintptr_t>(quitCode_), 0};
    return true;
  }
  const uint32_t now = time_.Milliseconds();
  Timer* due = nullptr;  // the most overdue timer
  uint32_t overdue = 0;
  for (Timer& timer : timers_) {
    // Unsigned subtraction survives the wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t elapsed = now - timer.last;
    if (elapsed >= timer.period && (!due || elapsed - timer.period > overdue)) {
      due = &timer;
      overdue = elapsed - timer.period;
    }
  }
  if (!due) return false;
  // Restarts from now, not from the missed due time, so a 10 ms timer looked at after 35 ms fires
  // once.
  due->last = now;
  out = {kMsgTimer, due->id, 0};
  return true;
}

int MessageQueue::MillisecondsToNextTimer() {
  std::lock_guard lock(mutex_);
  const uint32_t now = time_.Milliseconds();
  // Caps the sleep at 100 ms even without timers; the callers loop and look again.
  int wait = 100;
  for (const Timer& timer : timers_) {
    const uint32_t elapsed = now - timer.last;
    wait = std::min<int>(wait, elapsed >= timer.period ? 0 : static_cast<int>(timer.period - elapsed));
  }
  return wait;
}

bool MessageQueue::Peek(WindowMessage& out) {
  // Cleared before looking, so a post after the look raises it again and the next wait ends at once.
  signal_.Clear();
  // Runs with the mutex free, since the input source posts into this queue and Post takes the
  // mutex.
  if (input_) input_->Pump(*this, 0);
  return TakeReady(out);
}

void MessageQueue::WaitForInput(int milliseconds) {
  if (input_) {
    input_->Pump(*this, milliseconds);
  } else {
    time_.WaitForSignal(signal_, milliseconds);
  }
}

int MessageQueue::Get(WindowMessage& out) {
  for (;;) {
    if (Peek(out)) return out.message == kMsgQuit ? 0 : 1;
    WaitForInput(MillisecondsToNextTimer());
  }
}

bool MessageQueue::Wait(WindowMessage& out, int milliseconds) {
  const uint32_t start = time_.Milliseconds();
  for (;;) {
    if (Peek(out)) return true;
    // Measured from the start, so wakes that bring no message don't stretch the wait: at 50 ms,
    // woken after 20, 30 are left.
    const int left = milliseconds - static_cast<int>(time_.Milliseconds() - start);
    if (left <= 0) return false;
    WaitForInput(std::min(left, MillisecondsToNextTimer()));
  }
}

void MessageQueue::SetTimer(uint32_t id, uint32_t periodMs) {
  std::lock_guard lock(mutex_);
  const uint32_t now = time_.Milliseconds();
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it != timers_.end()) {
    *it = {id, periodMs, now};
  } else {
    timers_.push_back({id, periodMs, now});
  }
}

void MessageQueue::KillTimer(uint32_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool MessageQueue::HasTimer(uint32_t id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}
