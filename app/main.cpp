/*
 * Starts the program with SDL's window system and wave driver, both passed to RunVantrel as
 * factories.
 */
#include "app/startup.h"
#include "platform/sdl/sdl_wave_driver.h"
#include "platform/sdl/sdl_window_system.h"

namespace {
std::unique_ptr<WindowSystem> MakeDesktopWindow(std::string& error) {
  return SdlWindowSystem::Create(error);
}
}  // namespace

int main(int argc, char** argv) {
  return RunVantrel(argc, argv, MakeDesktopWindow, SdlWaveDriver::Create);
}
