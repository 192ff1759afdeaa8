// ProcessBlock of 512 samples for each effect, at its default settings and at its most expensive ones.
// "per_sample" is the time per processed sample. For the pitch shifter, whose processor works in bursts,
// also the mean and the worst of 10 000 consecutive blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>

#include "effects/effect_types.h"
#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kBlock = 512;

using Settings = std::initializer_list<std::pair<const char*, int32_t>>;

std::unique_ptr<Effect> MakeEffect(int32_t type, Settings settings) {
  std::unique_ptr<Effect> effect = CreateEffect(type);
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "InputLevel", 48);
  XmlSetInt(node, "Mix", 32);
  for (const auto& [key, value] : settings) XmlSetInt(node, key, value);
  effect->LoadSettings(node);
  effect->Init(kEffectSampleRate, type);
  return effect;
}

void FillSource(int16_t (&source)[kBlock]) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> sample(-20000, 20000);
  for (int16_t& s : source) s = static_cast<int16_t>(sample(random));
}

void ProcessBlocks(benchmark::State& state, int32_t type, Settings settings) {
  std::unique_ptr<Effect> effect = MakeEffect(type, settings);
  int16_t source[kBlock], block[kBlock];
  FillSource(source);
  for (auto _ : state) {
    std::memcpy(block, source, sizeof block);
    effect->ProcessBlock(block, kBlock);
    benchmark::DoNotOptimize(block);
  }
  state.counters["per_sample"] =
      benchmark::Counter(kBlock, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(ProcessBlocks, DelayDefault, 1,
                  Settings{{"Delay", 500}, {"Feedback", 32}, {"Brightness", 64}});
// Feedback on every sample and the output filter engaged.
BENCHMARK_CAPTURE(ProcessBlocks, DelayWorst, 1,
                  Settings{{"Delay", 1000}, {"Feedback", 64}, {"Brightness", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, ChorusDefault, 2, Settings{{"Width", 32}, {"Speed", 16}, {"Feedback", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, ChorusWorst, 2, Settings{{"Width", 64}, {"Speed", 64}, {"Feedback", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, PhaserDefault, 4, Settings{{"Rate", 32}, {"Feedback", 32}, {"Depth", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, PhaserWorst, 4, Settings{{"Rate", 64}, {"Feedback", 64}, {"Depth", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, ReverbDefault, 3,
                  Settings{{"Delay", 32}, {"HallSize", 32}, {"LoPassFreq", 32}, {"HiPassFreq", 32}});
// The longest combs spread the eight buffers over the most memory.
BENCHMARK_CAPTURE(ProcessBlocks, ReverbWorst, 3,
                  Settings{{"Delay", 250}, {"HallSize", 64}, {"LoPassFreq", 64}, {"HiPassFreq", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, TremoloDefault, 5, Settings{{"Speed", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, TremoloWorst, 5, Settings{{"Speed", 64}});
// Flat bands are skipped, so the default costs nothing; every band engaged is the most.
BENCHMARK_CAPTURE(ProcessBlocks, EqualizerDefault, 6, Settings{});
BENCHMARK_CAPTURE(ProcessBlocks, EqualizerWorst, 6,
                  Settings{
                      {"F1", 10}, {"F2", -10}, {"F3", 10}, {"F4", -10}, {"F5", 10}, {"F6", -10}, {"F7", 10}});
BENCHMARK_CAPTURE(ProcessBlocks, PitchShiftDefault, 7, Settings{{"SemiTones", 3}});
BENCHMARK_CAPTURE(ProcessBlocks, PitchShiftWorst, 7, Settings{{"SemiTones", -48}});
BENCHMARK_CAPTURE(ProcessBlocks, FilterDefault, 8,
                  Settings{{"Resonance", 32}, {"CutOff", 2600}, {"Type", 4}, {"Gain", 0}});
// Undamped, with the gain saturating the output.
BENCHMARK_CAPTURE(ProcessBlocks, FilterWorst, 8,
                  Settings{{"Resonance", 64}, {"CutOff", 5000}, {"Type", 2}, {"Gain", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, OverdriveDefault, 9, Settings{{"Level", 32}, {"Drive", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, OverdriveWorst, 9, Settings{{"Level", 64}, {"Drive", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, ToneDefault, 10, Settings{{"Bass", 32}, {"Middle", 32}, {"Treble", 32}});
BENCHMARK_CAPTURE(ProcessBlocks, ToneWorst, 10, Settings{{"Bass", 64}, {"Middle", 64}, {"Treble", 64}});
BENCHMARK_CAPTURE(ProcessBlocks, NoiseGateDefault, 11,
                  Settings{{"Threshold", 8}, {"Attack", 10}, {"Release", 250}});
// A threshold above most samples keeps the gate moving between its fades.
BENCHMARK_CAPTURE(ProcessBlocks, NoiseGateWorst, 11,
                  Settings{{"Threshold", 64}, {"Attack", 10}, {"Release", 100}});
BENCHMARK_CAPTURE(ProcessBlocks, CompressorDefault, 12,
                  Settings{{"Threshold", 48}, {"Attack", 10}, {"Release", 250}, {"Ratio", 6}});
// Every sample beyond the threshold is reduced.
BENCHMARK_CAPTURE(ProcessBlocks, CompressorWorst, 12,
                  Settings{{"Threshold", 0}, {"Attack", 1}, {"Release", 10}, {"Ratio", 10}});

// The processor does its work whenever a whole stretch of input has gathered, so blocks differ widely.
// Wall time per block includes whatever the scheduler takes on a busy machine; the processor time of the
// process (std::clock, in microseconds) is the block's own work.
void PitchShiftBlockTimes(benchmark::State& state, int32_t semiTones) {
  constexpr int32_t kBlocks = 10000;
  std::unique_ptr<Effect> effect = MakeEffect(7, Settings{{"SemiTones", semiTones}});
  int16_t source[kBlock], block[kBlock];
  FillSource(source);
  for (auto _ : state) {
    double total = 0, worst = 0, worstCpu = 0;
    for (int32_t b = 0; b < kBlocks; ++b) {
      std::memcpy(block, source, sizeof block);
      const std::clock_t cpuStart = std::clock();
      const auto start = std::chrono::steady_clock::now();
      effect->ProcessBlock(block, kBlock);
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      const double cpu = static_cast<double>(std::clock() - cpuStart) * 1e6 / CLOCKS_PER_SEC;
      benchmark::DoNotOptimize(block);
      total += took.count();
      worst = std::max(worst, took.count());
      worstCpu = std::max(worstCpu, cpu);
    }
    state.counters["mean_block_us"] = total / kBlocks;
    state.counters["worst_block_us"] = worst;
    state.counters["worst_block_cpu_us"] = worstCpu;
  }
}

BENCHMARK_CAPTURE(PitchShiftBlockTimes, Default, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PitchShiftBlockTimes, OctaveUp, 12)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PitchShiftBlockTimes, OctaveDown, -12)->Iterations(1)->Unit(benchmark::kMillisecond);
// The widest shift a stored block may ask for.
BENCHMARK_CAPTURE(PitchShiftBlockTimes, FourOctavesDown, -48)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
