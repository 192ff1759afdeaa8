// The playback mixer's block: 512 frames with 12 streams read from the page cache, every track running three
// insert effects and every aux bus a reverb, each track sending to all three buses. Reports the mean, one
// in a thousand and the worst of 10 000 consecutive blocks, in wall time and in processor time (std::clock,
// microseconds): wall time also holds whatever the scheduler takes on a busy machine, and processor time
// that of every thread of the process. The deadline of a 512-frame block is 11.6 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/playback_mixer.h"
#include "effects/effect_types.h"
#include "foundation/xml_keys.h"
#include "platform/files.h"
#include "platform/null_wave_driver.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"

namespace {

constexpr int32_t kFrames = 512;
constexpr int32_t kBlocks = 10000;
constexpr int32_t kClipBlocks = 1000;  // the streams start over after this many blocks (outside the timing)

struct InsertChoice {
  int32_t type;
  std::vector<std::pair<const char*, int32_t>> settings;
};

// Each effect at its most expensive settings.
const InsertChoice kEqualizerWorst{
    6, {{"F1", 10}, {"F2", -10}, {"F3", 10}, {"F4", -10}, {"F5", 10}, {"F6", -10}, {"F7", 10}}};
const InsertChoice kReverbWorst{3,
                                {{"Delay", 250}, {"HallSize", 64}, {"LoPassFreq", 64}, {"HiPassFreq", 64}}};
const InsertChoice kPhaserWorst{4, {{"Rate", 64}, {"Feedback", 64}, {"Depth", 64}}};
const InsertChoice kPitchShiftWorst{7, {{"SemiTones", -48}}};

// A pool folder of twelve clips of different tones, removed afterwards.
class BenchPool {
 public:
  BenchPool() {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() / ("vantrel-engine-bench-" + std::to_string(random())))
                .string();
    std::filesystem::create_directories(path_);
    std::vector<int16_t> samples(static_cast<size_t>(kFrames) * kClipBlocks);
    for (int32_t clip = 1; clip <= 12; ++clip) {
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(12000 * std::sin(static_cast<double>(i) * clip * 0.01));
      FileHandle file = OpenSampleFile(PoolFilePath(path_, PoolFileKind::kSamples, clip), "wb", 0);
      WriteClipSamples(file.get(), samples.data(), samples.size());
      FinishSampleFile(std::move(file));
    }
  }
  ~BenchPool() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void Install(Document& doc, const std::vector<InsertChoice>& inserts) {
  const auto load = [](const InsertChoice& choice) {
    const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
    XmlSetInt(node, "ID", choice.type);
    XmlSetInt(node, "InputLevel", 48);
    XmlSetInt(node, "Mix", 32);
    for (const auto& [key, value] : choice.settings) XmlSetInt(node, key, value);
    return node;
  };
  for (int32_t track = 0; track < 12; ++track) {
    ChannelStrip& strip = doc.mixer.strips[static_cast<size_t>(track)];
    for (int32_t bus = 0; bus < 3; ++bus) strip.auxSendOn[bus] = 1;
    strip.pan = track * 5;
    for (size_t insert = 0; insert < inserts.size(); ++insert) {
      const auto slot = static_cast<int32_t>(insert);
      doc.effects.LoadEffect(TrackInsertSlot{track, slot}, load(inserts[insert]));
      doc.mixer.insertOn[track][slot] = 1;
    }
  }
  for (int32_t bus = 0; bus < 3; ++bus) doc.effects.LoadEffect(BusSlot{bus}, load(kReverbWorst));
}

void StartStreams(PlaybackMixer& mixer) {
  mixer.CloseStreams();
  for (int32_t track = 0; track < 12; ++track)
    mixer.StartStream(track + 1, track, 0, int64_t{2} * kFrames * kClipBlocks);
}

// Times kBlocks consecutive blocks of `mix`, each after `between(b)` (outside the timing), and reports the
// mean and the worst in wall and processor time.
template <typename Between, typename Mix>
void TimeBlocks(benchmark::State& state, Between between, Mix mix) {
  // At the priority of the device thread that runs the render callback (granted where the user may).
  SetCurrentThreadPriority(kDevicePriority);
  for (auto _ : state) {
    double total = 0, worst = 0, totalCpu = 0, worstCpu = 0;
    std::vector<double> cpuTimes;
    std::vector<double> wallTimes;
    cpuTimes.reserve(kBlocks);
    wallTimes.reserve(kBlocks);
    for (int32_t b = 0; b < kBlocks; ++b) {
      between(b);
      const std::clock_t cpuStart = std::clock();
      const auto start = std::chrono::steady_clock::now();
      mix();
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      const double cpu = static_cast<double>(std::clock() - cpuStart) * 1e6 / CLOCKS_PER_SEC;
      total += took.count();
      worst = std::max(worst, took.count());
      totalCpu += cpu;
      cpuTimes.push_back(cpu);
      wallTimes.push_back(took.count());
      worstCpu = std::max(worstCpu, cpu);
    }
    state.counters["mean_block_us"] = total / kBlocks;
    state.counters["worst_block_us"] = worst;
    state.counters["mean_block_cpu_us"] = totalCpu / kBlocks;
    state.counters["worst_block_cpu_us"] = worstCpu;
    // The worst blocks on a shared machine are mostly the machine's; one in a thousand shows the mixer's.
    // (Processor time is the process's: with the worker it holds both threads' time.)
    std::nth_element(cpuTimes.begin(), cpuTimes.begin() + kBlocks * 999 / 1000, cpuTimes.end());
    state.counters["p999_block_cpu_us"] = cpuTimes[kBlocks * 999 / 1000];
    std::nth_element(wallTimes.begin(), wallTimes.begin() + kBlocks * 999 / 1000, wallTimes.end());
    state.counters["p999_block_us"] = wallTimes[kBlocks * 999 / 1000];
  }
  SetCurrentThreadPriority(kThreadPriorityNormal);
}

void MixBlocks(benchmark::State& state, std::vector<InsertChoice> inserts, bool withWorker) {
  const BenchPool pool;
  Document doc;
  doc.pool.ChangeFolder(pool.Path(), false);
  Install(doc, inserts);
  PlaybackMixer mixer(doc);
  mixer.Prepare(CacheSettings::kDefaultRead, kFrames);
  mixer.SetPoolFolder(pool.Path());
  if (withWorker) mixer.StartWorker(kDevicePriority);  // as the engine starts it with the devices
  std::vector<int16_t> block(2 * kFrames);
  // Once through every clip, so the measured reads come from the page cache.
  StartStreams(mixer);
  for (int32_t b = 0; b < kClipBlocks; ++b) mixer.MixBlock(block.data(), 2 * kFrames);

  TimeBlocks(
      state,
      [&](int32_t b) {
        if (b % kClipBlocks == 0) StartStreams(mixer);
      },
      [&] {
        mixer.MixBlock(block.data(), 2 * kFrames);
        benchmark::DoNotOptimize(block.data());
      });
  state.counters["streams"] = mixer.ActiveStreams();
}

// The render callback as the output device calls it, with the transport playing the twelve clips as parts
// of the arrangement and looping over them: the song clock, the parts starting, the metronome's check and
// the loop reports. The owner's jump back runs between blocks, outside the timing.
void RenderBlocks(benchmark::State& state) {
  const BenchPool pool;
  Document doc;
  doc.pool.ChangeFolder(pool.Path(), false);
  Install(doc, {});
  const int32_t clipTicks = doc.song.SamplesToTicks(int64_t{kFrames} * kClipBlocks);
  for (int32_t track = 0; track < 12; ++track) doc.arrangement.AddPart(track, track + 1, 0, clipTicks);
  NullWaveDriver driver;
  AudioEngine engine(doc, driver);
  {
    std::lock_guard lock(doc.mixingLock);
    engine.Mixer().Prepare(CacheSettings::kDefaultRead, kFrames);
  }
  engine.Mixer().StartWorker(kDevicePriority);
  uint32_t rendered = 0;
  doc.song.SetDeviceCounter([&rendered] { return rendered; });
  doc.song.SetFollowCursor(false);
  doc.song.SetLoopPoints(0, clipTicks);
  engine.EnableProcessing(true);
  engine.Play(0);
  std::vector<uint8_t> block(4 * kFrames);
  const auto render = [&] {
    engine.Render(block.data(), 4 * kFrames);
    benchmark::DoNotOptimize(block.data());
    rendered += kFrames;
  };
  for (int32_t b = 0; b < kClipBlocks; ++b) {
    render();
    engine.ServiceTransport();
  }
  TimeBlocks(
      state, [&](int32_t) { engine.ServiceTransport(); }, render);
  state.counters["streams"] = engine.Mixer().ActiveStreams();
}

// The mixer's own work: streams, levels, sends and the aux reverbs, no inserts.
BENCHMARK_CAPTURE(MixBlocks, NoInserts, std::vector<InsertChoice>{}, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The costliest inserts per sample at their most expensive settings, without and with the pitch shifter
// (whose processor works in bursts and costs most of all at four octaves down); with the worker thread
// that takes a share of the tracks, as the engine runs them, and on the mixing thread alone.
BENCHMARK_CAPTURE(MixBlocks, EqualizerReverbPhaser,
                  std::vector<InsertChoice>{kEqualizerWorst, kReverbWorst, kPhaserWorst}, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixBlocks, EqualizerReverbPhaserOneThread,
                  std::vector<InsertChoice>{kEqualizerWorst, kReverbWorst, kPhaserWorst}, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixBlocks, PitchShiftEqualizerReverb,
                  std::vector<InsertChoice>{kPitchShiftWorst, kEqualizerWorst, kReverbWorst}, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same mixer work with the transport around it.
BENCHMARK(RenderBlocks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
