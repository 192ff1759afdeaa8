#include "platform/power_watcher.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <deque>

namespace {

constexpr int kWaitMilliseconds = 1000;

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

  std::optional<PowerEvent> Wait(int timeoutMs) override {
    for (;;) {
      if (!pending_.empty()) {
        const PowerEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      const int processed = sd_bus_process(bus_, nullptr);
      if (processed < 0) return std::nullopt;
      if (processed > 0) continue;
      if (sd_bus_wait(bus_, static_cast<uint64_t>(timeoutMs) * 1000) <= 0) {
        sd_bus_process(bus_, nullptr);
        if (pending_.empty()) return std::nullopt;
      }
    }
  }

  void Handled(PowerEvent event) override {
    // The sleep may proceed once the program is ready; after the wake a new delay is asked for.
    if (event == PowerEvent::kSleep) ReleaseDelay();
    if (event == PowerEvent::kWake) TakeDelay();
  }

 private:
  static int OnSignal(sd_bus_message* message, void* self, sd_bus_error*) {
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) < 0) return 0;
    static_cast<LogindPowerEvents*>(self)->pending_.push_back(sleeping ? PowerEvent::kSleep
                                                                       : PowerEvent::kWake);
    return 0;
  }

  // A delay lock: the manager waits (up to its own limit) until it is closed before sleeping.
  void TakeDelay() {
    if (delay_ >= 0) return;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(bus_, "org.freedesktop.login1", "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", "Inhibit", nullptr, &reply, "ssss", "sleep",
                           "Vantrel", "Finishing a recording", "delay") >= 0) {
      int fd = -1;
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
    keepRunning_ = true;
    thread_ = std::thread([this] { Run(); });
  }
}

PowerWatcher::~PowerWatcher() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PowerWatcher::Run() {
  while (!stop_.load()) {
    const std::optional<PowerEvent> event = source_->Wait(kWaitMilliseconds);
    if (!event) continue;
    onEvent_(*event);
    source_->Handled(*event);
  }
  keepRunning_ = false;
}
