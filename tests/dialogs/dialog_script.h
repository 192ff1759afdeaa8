#pragma once
// Input for dialogs that open other dialogs: each step runs once the program has been idle for a while
// after the step before, so what it posts reaches whichever dialog is open by then (a prompt, a chooser, a
// message box). A script whose steps are spent while a dialog still waits ends that dialog's wait (its
// desktop is detached, so its next fetch fails) instead of letting the test wait for ever.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/fake_time.h"
#include "ui/desktop.h"

class DialogScript {
 public:
  static constexpr uint32_t kIdleMs = 50;
  static constexpr uint32_t kGiveUpMs = 10000;

  explicit DialogScript(FakeTime& time) : time_(time) {
    time_.onSleep = [this](uint32_t now) { Tick(now); };
  }
  ~DialogScript() { time_.onSleep = nullptr; }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // The step runs after `idleMs` (of the fake clock) since the step before.
  DialogScript& Then(std::function<void()> step, uint32_t idleMs = kIdleMs) {
    steps_.push_back({std::move(step), idleMs});
    return *this;
  }
  bool Finished() const { return next_ == steps_.size(); }

 private:
  void Tick(uint32_t now) {
    if (!due_) due_ = now + (Finished() ? kGiveUpMs : steps_[next_].idleMs);
    if (now < *due_) return;
    due_.reset();
    if (!Finished()) {
      steps_[next_++].run();
      return;
    }
    ADD_FAILURE() << "a dialog was still open after the script's last step";
    if (TDesktop* open = CurrentDesktop()) open->Detach();
  }

  struct Step {
    std::function<void()> run;
    uint32_t idleMs;
  };
  FakeTime& time_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::optional<uint32_t> due_;
};
