// One mixer-panel frame composed into the back buffer at a desktop's 800 x 450: thirteen strips with every
// meter lit, so every segment and every control is drawn. The tick leaves 50 ms per frame and the audio
// threads share the machine, so a frame should stay far below that.
#include <benchmark/benchmark.h>

#include "app/main_screen.h"
#include "bench/bench_program.h"

namespace {

void MixerFrame(benchmark::State& state) {
  BenchProgram program(800, 450);
  if (!program.Ready()) {
    state.SkipWithError("no program folder or window");
    return;
  }
  Vantrel& app = program.App();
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
}
BENCHMARK(MixerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
