// One track-view frame composed into the back buffer: 12 tracks, 400 parts with their previews, markers
// and a loop range, at the device's 240 x 320 and a desktop's 800 x 450. The tick leaves 50 ms per frame
// and the audio threads share the machine, so a frame should stay far below that.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "editing/new_clip.h"
#include "foundation/preferences.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "pool/thumbnail_file.h"

namespace {

constexpr int32_t kClips = 8;
constexpr int32_t kParts = 400;

// A program folder in /tmp with eight clips of one to eight seconds, each with its thumbnail.
std::string MakeProgramFolder() {
  char folder[] = "/tmp/vantrel-bench-XXXXXX";
  if (!mkdtemp(folder)) return {};
  SetProgramFolder(folder);
  Document doc;
  doc.pool.ChangeFolder(std::string(folder) + "/Data", true);
  for (int32_t c = 1; c <= kClips; ++c) {
    NewClip clip;
    if (clip.Create(doc.pool, 0) != 0) return {};
    std::vector<int16_t> samples(static_cast<size_t>(44100 * c));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    clip.Write(samples.data(), samples.size());
    clip.Finish();
    clip.Keep();
    CreateThumbnail(doc.pool.Folder(), clip.Number(), Document::SilentNotice());
  }
  return folder;
}

void TrackViewFrame(benchmark::State& state) {
  static const std::string folder = MakeProgramFolder();
  HeadlessWindowSystem system;
  Window window(system, SystemTime());
  Vantrel app(BufferSettings{});
  app.SetScreenOverride(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  if (folder.empty() || !app.Create(window)) {
    state.SkipWithError("no program folder or window");
    return;
  }
  Document& doc = app.Doc();
  doc.pool.ChangeFolder(folder + "/Data", false);
  // Parts of every clip on every track, side by side over the first bars, a few of them selected.
  for (int32_t i = 0; i < kParts; ++i) {
    const int32_t clip = 1 + i % kClips;
    doc.arrangement.AddPart(i % 12, clip, (i / 12) * 480, static_cast<uint32_t>(960 * clip));
  }
  for (int32_t tick = 0; tick < 40 * 1920; tick += 1920) doc.markers.Toggle(tick);
  app.Song().SetLoopPoints(1920, 7680);
  app.Song().Locate(3000);
  MainScreen& screen = *app.Screen();
  screen.Draw();  // the previews are made once; the frames then draw them
  for (auto _ : state) screen.Draw();
  app.Shutdown();
}
BENCHMARK(TrackViewFrame)->Args({240, 320})->Args({800, 450})->Unit(benchmark::kMicrosecond);

}  // namespace
