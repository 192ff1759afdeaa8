// Editing at scale: controller lanes drawn with the pencil (thousands of events set in any order), playback
// advancing through them, and moving or quantizing a large selection of parts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "project/arrangement.h"
#include "project/controllers.h"

namespace {

constexpr int32_t kEvents = 10000;
constexpr uint8_t kVolume = 17;  // "Mixer Volume"
constexpr uint8_t kPan = 18;

// Distinct 60-tick steps in random order.
std::vector<int32_t> RandomSteps(int32_t count) {
  std::vector<int32_t> ticks(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) ticks[i] = i * ControllerList::kTickStep;
  std::shuffle(ticks.begin(), ticks.end(), std::mt19937(7));
  return ticks;
}

void FillEvents(ControllerList& list, const std::vector<int32_t>& ticks) {
  for (size_t i = 0; i < ticks.size(); ++i) list.Set(kVolume, static_cast<int32_t>(i % 12), ticks[i], 32);
}

// Builds a 10 000-event list from scratch; "per_set" is the mean time of one Set.
void BM_SetEventsInRandomOrder(benchmark::State& state) {
  const std::vector<int32_t> ticks = RandomSteps(kEvents);
  for (auto _ : state) {
    ControllerList list;
    FillEvents(list, ticks);
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["per_set"] = benchmark::Counter(
      kEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetEventsInRandomOrder)->Unit(benchmark::kMillisecond);

// One new event set into a list that already holds 10 000, then deleted again to keep the size.
void BM_SetOneIntoTenThousand(benchmark::State& state) {
  ControllerList list;
  FillEvents(list, RandomSteps(kEvents));
  const std::vector<int32_t> ticks = RandomSteps(kEvents);
  size_t next = 0;
  for (auto _ : state) {
    const int32_t tick = ticks[next++ % ticks.size()];
    list.Set(kPan, 0, tick, 1);
    list.Delete(kPan, 0, tick);
  }
}
BENCHMARK(BM_SetOneIntoTenThousand);

// Playback through 10 000 events in blocks of 11 ticks (512 frames at 120 bpm).
void BM_AdvanceThroughEvents(benchmark::State& state) {
  ControllerList list;
  FillEvents(list, RandomSteps(kEvents));
  constexpr int32_t kBlockTicks = 11;
  const int32_t end = kEvents * ControllerList::kTickStep;
  ControllerEvent due[64];
  for (auto _ : state) {
    list.StartScanAt(0);
    int32_t played = 0;
    for (int32_t tick = 0; tick < end; tick += kBlockTicks) played += list.Advance(tick, due);
    benchmark::DoNotOptimize(played);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AdvanceThroughEvents)->Unit(benchmark::kMicrosecond);

// 999 selected parts among state.range(0) parts at random places.
void AddParts(Arrangement& arrangement, int32_t count) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> start(0, 2000000), length(10, 5000), track(0, 11);
  for (int32_t i = 0; i < count; ++i) {
    arrangement.AddPart(track(random), i, start(random), static_cast<uint32_t>(length(random)));
  }
  for (int64_t i = 0; i < 999; ++i) arrangement.SelectPartOfClip(static_cast<int32_t>(i * count / 999));
}

void BM_MoveSelectedParts(benchmark::State& state) {
  Arrangement arrangement;
  AddParts(arrangement, static_cast<int32_t>(state.range(0)));
  int32_t offset = 480;
  for (auto _ : state) {
    arrangement.MoveSelected(offset, 0);
    offset = -offset;
  }
}
BENCHMARK(BM_MoveSelectedParts)->Arg(999)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_QuantizeSelectedParts(benchmark::State& state) {
  Arrangement arrangement;
  AddParts(arrangement, static_cast<int32_t>(state.range(0)));
  int32_t grid = 480;
  for (auto _ : state) {
    arrangement.SetGrid(grid);
    benchmark::DoNotOptimize(arrangement.QuantizeSelected());
    grid = grid == 480 ? 320 : 480;
  }
}
BENCHMARK(BM_QuantizeSelectedParts)->Arg(999)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
