#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/wave_driver.h"

// Makes the desktop sound driver, or null with the reason in `error` when no device opens.
using WaveDriverFactory = std::unique_ptr<WaveDriver> (*)(std::string& error);

// The driver named by `choice` (the VANTREL_AUDIO value; empty or null means "sdl"): "sdl" through
// `desktop`, "null", or "loopback[:frames]". A desktop driver that cannot open, or a name that is not
// known, falls back to "null" with one line on `log`; what the desktop driver prints on stderr while it
// is made is dropped.
std::unique_ptr<WaveDriver> ChooseWaveDriver(const char* choice, WaveDriverFactory desktop,
                                             std::ostream& log);
