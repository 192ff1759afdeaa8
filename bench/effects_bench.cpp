// ProcessBlock of 512 samples for each effect, at its default settings and at its most expensive ones.
// "per_sample" is the time per processed sample.
#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>

#include "effects/effect_types.h"
#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kBlock = 512;

using Settings = std::initializer_list<std::pair<const char*, int32_t>>;

void ProcessBlocks(benchmark::State& state, int32_t type, Settings settings) {
  std::unique_ptr<Effect> effect = CreateEffect(type);
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "InputLevel", 48);
  XmlSetInt(node, "Mix", 32);
  for (const auto& [key, value] : settings) XmlSetInt(node, key, value);
  effect->LoadSettings(node);
  effect->Init(kEffectSampleRate, type);

  int16_t source[kBlock], block[kBlock];
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> sample(-20000, 20000);
  for (int16_t& s : source) s = static_cast<int16_t>(sample(random));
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

}  // namespace
