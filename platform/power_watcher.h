#pragma once
// Sleep and wake of the machine. The watcher thread hands each event to the program, which stops the
// transport and the audio devices before a sleep and starts the devices again after it.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/wake_signal.h"

enum class PowerEvent { kSleep, kWake };

class PowerEventSource {
 public:
  virtual ~PowerEventSource() = default;
  // The next event, or nothing once `stop` is raised (or the source failed).
  virtual std::optional<PowerEvent> Wait(WakeSignal& stop) = 0;
  // Called once the program has finished reacting to an event: a sleep may go ahead from here.
  virtual void Handled(PowerEvent /*event*/) {}
};

// The login manager's sleep signal on the system bus, holding a delay lock so that the program gets to
// finish its recording before the machine sleeps. Null when the bus or the manager cannot be reached.
std::unique_ptr<PowerEventSource> OpenSystemPowerEvents();

// A thread that waits for power events and hands each to `onEvent`, which returns once the program has
// reacted. Without a source the watcher ends at once. Destruction wakes the thread and ends it.
class PowerWatcher {
 public:
  PowerWatcher(std::unique_ptr<PowerEventSource> source, std::function<void(PowerEvent)> onEvent);
  ~PowerWatcher();
  PowerWatcher(const PowerWatcher&) = delete;
  PowerWatcher& operator=(const PowerWatcher&) = delete;

  // True while the thread receives events.
  bool KeepRunning() const { return keepRunning_.load(); }

 private:
  void Run();

  std::unique_ptr<PowerEventSource> source_;
  std::function<void(PowerEvent)> onEvent_;
  std::atomic<bool> keepRunning_{false};
  WakeSignal stop_;  // raised by the destructor: wakes the thread to end
  std::thread thread_;
};
