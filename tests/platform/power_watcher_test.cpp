/*
 * Feeds a PowerWatcher from a scripted event source and checks that each event goes to the
 * callback before the source is told it was handled. The callback and the source write to one
 * shared log, so the order of its lines is the order of the calls. A second test gives the watcher
 * no source and expects it not to run.
 */
#include "platform/power_watcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/wait_until.h"

namespace {

// Events a test hands over, and what the watcher did with them, in order.
struct Script {
  // Guards both the waiting events and the log, which the test and the watcher's side use at the
  // same time.
  std::mutex lock;
  std::deque<PowerEvent> waiting;
  std::vector<std::string> log;

  void Add(const std::string& line) {
    std::lock_guard guard(lock);
    log.push_back(line);
  }
  // Returns a copy, so the caller can compare it without holding the lock.
  std::vector<std::string> Log() {
    std::lock_guard guard(lock);
    return log;
  }
};

class ScriptedSource : public PowerEventSource {
 public:
  explicit ScriptedSource(Script& script) : script_(script) {}
  std::optional<PowerEvent> Wait(WakeSignal& stop) override {
    for (;;) {
      {
        // The guard ends with this block, before the wait on stop, so the test can add events
        // while the source is waiting.
        std::lock_guard guard(script_.lock);
        if (!script_.waiting.empty()) {
          const PowerEvent event = script_.waiting.front();
          script_.waiting.pop_front();
          return event;
        }
      }
      if (stop.Wait(5)) return std::nullopt;  // a short look, then the script again
    }
  }
  void Handled(PowerEvent event) override {
    script_.Add(event == PowerEvent::kSleep ? "sleep done" : "wake done");
  }

 private:
  Script& script_;
};

TEST(PowerWatcher, HandsEachEventOverThenLetsTheSourceGoOn) {
  Script script;
  {
    PowerWatcher watcher(std::make_unique<ScriptedSource>(script), [&script](PowerEvent event) {
      script.Add(event == PowerEvent::kSleep ? "sleep" : "wake");
    });
    EXPECT_TRUE(watcher.KeepRunning());
    {
      // Both events are put in at once, so the wake is already waiting while the sleep is handled;
      // "sleep done" must still come before "wake".
      std::lock_guard guard(script.lock);
      script.waiting = {PowerEvent::kSleep, PowerEvent::kWake};
    }
    // Two events with two lines each, one from the callback and one from Handled, make four.
    ASSERT_TRUE(WaitUntil([&] { return script.Log().size() == 4; }));
  }
  EXPECT_EQ(script.Log(), (std::vector<std::string>{"sleep", "sleep done", "wake", "wake done"}));
}

TEST(PowerWatcher, WithoutASourceThereIsNoThread) {
  bool called = false;
  PowerWatcher watcher(nullptr, [&called](PowerEvent) { called = true; });
  EXPECT_FALSE(watcher.KeepRunning());
  EXPECT_FALSE(called);
}

}  // namespace
