// One wave-editor frame composed into the back buffer at a desktop's 800 x 450: a 10-minute clip at the
// widest zoom (32 pixels a beat), half of it selected. The tick leaves 50 ms per frame and the audio
// threads share the machine, so a frame should stay far below that.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/main_screen.h"
#include "app/wave_editor_page.h"
#include "bench/bench_program.h"
#include "editing/new_clip.h"
#include "pool/thumbnail_file.h"

namespace {

void WaveEditorFrame(benchmark::State& state) {
  BenchProgram program(800, 450);
  if (!program.Ready()) {
    state.SkipWithError("no program folder or window");
    return;
  }
  Vantrel& app = program.App();
  NewClip clip;
  if (clip.Create(app.Pool(), 0) != 0) {
    state.SkipWithError("no clip");
    return;
  }
  std::vector<int16_t> block(44100);
  for (int32_t second = 0; second < 600; ++second) {
    for (size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<int16_t>(12000 * std::sin(0.05 * static_cast<double>(i)) * (second % 7 + 1) / 7);
    clip.Write(block.data(), block.size());
  }
  clip.Finish();
  clip.Keep();
  CreateThumbnail(app.Pool().Folder(), clip.Number(), Document::SilentNotice());
  const int32_t length = app.Song().SamplesToTicks(44100LL * 600);
  app.Doc().arrangement.AddPart(0, clip.Number(), 0, length);
  MainScreen& screen = *app.Screen();
  auto& editor = static_cast<WaveEditorPage&>(screen.PageAt(MainScreen::kEditorPage));
  app.EditorPosition().SetBeatSize(32);
  editor.LoadClip(clip.Number());
  screen.ShowPage(MainScreen::kEditorPage);
  app.EditorPosition().SetViewStart(length / 3);
  screen.Draw();  // the preview is made once; the frames then draw it
  for (auto _ : state) screen.Draw();
}
BENCHMARK(WaveEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
