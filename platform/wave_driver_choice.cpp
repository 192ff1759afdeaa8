#include "platform/wave_driver_choice.h"

#include <charconv>
#include <ostream>
#include <string_view>

#include "platform/loopback_wave_driver.h"
#include "platform/silenced_stderr.h"

namespace {
constexpr std::string_view kLoopback = "loopback";
// A minute at 44 100 Hz: far beyond any real latency, and a delay line that is sure to fit in memory.
constexpr uint32_t kMaxLoopbackFrames = 60 * 44100;

// "loopback" or "loopback:N"; false for anything else.
bool ParseLoopback(std::string_view choice, uint32_t& frames) {
  if (choice.substr(0, kLoopback.size()) != kLoopback) return false;
  std::string_view rest = choice.substr(kLoopback.size());
  frames = 0;
  if (rest.empty()) return true;
  if (rest.front() != ':' || rest.size() == 1) return false;
  rest.remove_prefix(1);
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), frames);
  return error == std::errc() && end == rest.data() + rest.size() && frames <= kMaxLoopbackFrames;
}
}  // namespace

std::unique_ptr<WaveDriver> ChooseWaveDriver(const char* choice, WaveDriverFactory desktop,
                                             std::ostream& log) {
  const std::string_view name = choice && *choice ? choice : "sdl";
  if (name == "null") return std::make_unique<NullWaveDriver>();
  uint32_t frames = 0;
  if (ParseLoopback(name, frames)) return std::make_unique<LoopbackWaveDriver>(frames);
  if (name != "sdl") {
    log << "VANTREL_AUDIO=" << name << " is not a known driver (sdl, null, loopback[:frames]); using null\n";
    return std::make_unique<NullWaveDriver>();
  }
  std::string error;
  std::unique_ptr<WaveDriver> driver;
  if (desktop) {
    // The sound library tells of every device it fails to open on its own; the user gets our one line.
    const SilencedStderr quiet;
    driver = desktop(error);
  }
  if (driver) return driver;
  log << "No sound device opens (" << (error.empty() ? "no desktop driver" : error)
      << "); playing silently through the null driver\n";
  return std::make_unique<NullWaveDriver>();
}
