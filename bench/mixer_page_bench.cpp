// One mixer-panel frame composed into the back buffer at a desktop's 800 x 450: thirteen strips with every
// meter lit, so every segment and every control is drawn. The tick leaves 50 ms per frame and the audio
// threads share the machine, so a frame should stay far below that.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "foundation/preferences.h"
#include "platform/program_folder.h"

namespace {

void MixerFrame(benchmark::State& state) {
  char folder[] = "/tmp/vantrel-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no program folder");
    return;
  }
  SetProgramFolder(folder);
  HeadlessWindowSystem system;
  Window window(system, SystemTime());
  Vantrel app(BufferSettings{});
  app.SetScreenOverride(800, 450);
  if (!app.Create(window)) {
    state.SkipWithError("no window");
    return;
  }
  MeterRing& meters = app.Engine().Mixer().Meters();
  MeterRing::Frame loud;
  loud.fill(32767);
  meters.SetDelay(0, 512);
  meters.Store(loud);
  meters.Advance();
  MainScreen& screen = *app.Screen();
  screen.ShowPage(MainScreen::kMixerPage);
  screen.Draw();
  for (auto _ : state) screen.Draw();
  state.counters["strips"] = screen.Layout().visibleStrips;
  app.Shutdown();
  std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(MixerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
