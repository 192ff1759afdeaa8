/*
 * Passes sleep and wake signals from the system bus to a callback on a watcher thread. The source
 * waits for the next event, the callback reacts, and only then is the source told that the event
 * was handled, which lets go of the lock that delays the sleep. After a wake the lock is taken
 * again for the next sleep. A raised stop signal or a failed bus ends the loop.
 */
#include "platform/power_watcher.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>

#include "platform/clock.h"

namespace {

class LogindPowerEvents final : public PowerEventSource {
 public:
  ~LogindPowerEvents() override {
    ReleaseDelay();
    sd_bus_slot_unref(slot_);
    sd_bus_flush_close_unref(bus_);
  }

  bool Open() {
    if (sd_bus_open_system(&bus_) < 0) return false;
    if (sd_bus_match_signal(bus_, &slot_, "org.freedesktop.login1", "/org/freedesktop/login1",
                            "org.freedesktop.login1.Manager", "PrepareForSleep", &LogindPowerEvents::OnSignal,
                            this) < 0)
      return false;
    TakeDelay();
    return true;
  }

  std::optional<PowerEvent> Wait(WakeSignal& stop) override {
    for (;;) {
      if (!pending_.empty()) {
        const PowerEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      // Called until it returns 0 before polling: messages the bus has already read in would not
      // make its descriptor readable again.
      const int processed = sd_bus_process(bus_, nullptr);
      if (processed < 0) return std::nullopt;
      if (processed > 0) continue;
      // The bus's own descriptor and deadline, beside the stop signal.
      pollfd watched[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0},
                           {stop.Fd(), POLLIN, 0}};
      // An interrupted poll leaves both revents at zero, so the loop simply goes round.
      if (poll(watched, 2, MillisecondsToDeadline()) < 0 && errno != EINTR) return std::nullopt;
      if (watched[1].revents & POLLIN) return std::nullopt;
    }
  }

  void Handled(PowerEvent event) override {
    // The sleep may proceed once the program is ready; after the wake a new delay is asked for.
    if (event == PowerEvent::kSleep) ReleaseDelay();
    if (event == PowerEvent::kWake) TakeDelay();
  }

 private:
  // Called from within sd_bus_process, so on the watcher thread, and pending_ needs no lock.
  static int OnSignal(sd_bus_message* message, void* self, sd_bus_error*) {
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) < 0) return 0;
    static_cast<LogindPowerEvents*>(self)->pending_.push_back(sleeping ? PowerEvent::kSleep
                                                                       : PowerEvent::kWake);
    return 0;
  }

  // Until the bus's next deadline (on the monotonic clock, as MicrosecondClock); -1 (no limit) when it has
  // none.
  int MillisecondsToDeadline() {
    uint64_t deadline = 0;
    if (sd_bus_get_timeout(bus_, &deadline) < 0 || deadline == UINT64_MAX) return -1;
    const auto now = static_cast<uint64_t>(MicrosecondClock());
    if (deadline <= now) return 0;
    // Rounds up, so that poll does not wake just short of the deadline and spin: 1500 microseconds
    // become 2 ms.
    return static_cast<int>(std::min<uint64_t>((deadline - now + 999) / 1000, INT32_MAX));
  }

  // A delay lock: the manager waits (up to its own limit) until it is closed before sleeping.
  void TakeDelay() {
    if (delay_ >= 0) return;
    sd_bus_message* reply = nullptr;
    // If the call fails, delay_ stays -1: events still arrive, but nothing holds the sleep back.
    if (sd_bus_call_method(bus_, "org.freedesktop.login1", "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", "Inhibit", nullptr, &reply, "ssss", "sleep",
                           "Vantrel", "Finishing a recording", "delay") >= 0) {
      int fd = -1;
      // The reply owns its descriptor and closes it when freed, so the lock lives on only in a
      // duplicate.
      if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) delay_ = dup(fd);
    }
    sd_bus_message_unref(reply);
  }
  void ReleaseDelay() {
    if (delay_ >= 0) close(delay_);
    delay_ = -1;
  }

  sd_bus* bus_ = nullptr;
  sd_bus_slot* slot_ = nullptr;
  int delay_ = -1;
  std::deque<PowerEvent> pending_;
};

}  // namespace

std::unique_ptr<PowerEventSource> OpenSystemPowerEvents() {
  auto source = std::make_unique<LogindPowerEvents>();
  if (!source->Open()) return nullptr;
  return source;
}

PowerWatcher::PowerWatcher(std::unique_ptr<PowerEventSource> source, std::function<void(PowerEvent)> onEvent)
    : source_(std::move(source)), onEvent_(std::move(onEvent)) {
  if (source_) {
    // Set before the thread starts, or a thread that ends at once could have its false
    // overwritten.
    keepRunning_ = true;
    thread_ = std::thread([this] { Run(); });
  }
}

PowerWatcher::~PowerWatcher() {
  stop_.Raise();
  if (thread_.joinable()) thread_.join();
}

void PowerWatcher::Run() {
  for (;;) {
    const std::optional<PowerEvent> event = source_->Wait(stop_);
    if (!event) break;
    onEvent_(*event);
    source_->Handled(*event);
  }
  keepRunning_ = false;
}
