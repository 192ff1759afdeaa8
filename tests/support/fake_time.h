#pragma once
#include <functional>

#include "platform/time_source.h"

// A clock that moves only when slept on; `onSleep` runs after every step, to inject input at set times.
class FakeTime final : public TimeSource {
 public:
  explicit FakeTime(uint32_t start = 1000) : now_(start) {}
  uint32_t Milliseconds() override { return now_; }
  void Sleep(int milliseconds) override {
    for (int i = 0; i < milliseconds; ++i) {
      ++now_;
      if (onSleep) onSleep(now_);
    }
  }
  void Advance(uint32_t milliseconds) { now_ += milliseconds; }

  std::function<void(uint32_t now)> onSleep;

 private:
  uint32_t now_;
};
