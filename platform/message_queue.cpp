#include "platform/message_queue.h"

#include <algorithm>
#include <chrono>

void MessageQueue::Post(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back({message, wparam, lparam});
  }
  posted_.notify_one();
  if (input_) input_->Wake();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    quitPosted_ = true;
    quitCode_ = exitCode;
  }
  posted_.notify_one();
  if (input_) input_->Wake();
}

bool MessageQueue::TakeReady(WindowMessage& out) {
  std::lock_guard lock(mutex_);
  if (!messages_.empty()) {
    out = messages_.front();
    messages_.pop_front();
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
    const uint32_t elapsed = now - timer.last;
    if (elapsed >= timer.period && (!due || elapsed - timer.period > overdue)) {
      due = &timer;
      overdue = elapsed - timer.period;
    }
  }
  if (!due) return false;
  due->last = now;
  out = {kMsgTimer, due->id, 0};
  return true;
}

int MessageQueue::MillisecondsToNextTimer() {
  std::lock_guard lock(mutex_);
  const uint32_t now = time_.Milliseconds();
  int wait = 100;
  for (const Timer& timer : timers_) {
    const uint32_t elapsed = now - timer.last;
    wait = std::min<int>(wait, elapsed >= timer.period ? 0 : static_cast<int>(timer.period - elapsed));
  }
  return wait;
}

bool MessageQueue::Peek(WindowMessage& out) {
  if (input_) input_->Pump(*this, 0);
  return TakeReady(out);
}

int MessageQueue::Get(WindowMessage& out) {
  for (;;) {
    if (Peek(out)) return out.message == kMsgQuit ? 0 : 1;
    const int wait = MillisecondsToNextTimer();
    if (input_) {
      input_->Pump(*this, wait);
    } else {
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, std::chrono::milliseconds(wait),
                       [this] { return !messages_.empty() || quitPosted_; });
    }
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
