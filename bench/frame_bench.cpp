// Composing and presenting one full 800 x 450 frame: the per-paint cost of a whole-screen redraw.
#include <benchmark/benchmark.h>

#include "platform/headless_display.h"
#include "ui/blit.h"
#include "ui/lookup_tables.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"

namespace {

// Times a synthetic full-screen repaint: gradient, 200 keyed cells, 500 lines, then presentation.
// The lookup tables, display, back buffer and cell strip are made before the loop, so only drawing
// and presenting are timed.
constexpr int32_t kWidth = 800, kHeight = 450;
constexpr int32_t kCell = 30, kCells = 8;
constexpr Colour kKey = 0xF81F;

// A strip of button-like cells: a filled disc and a frame on the transparency key.
SurfacePtr MakeStrip() {
  SurfacePtr strip = CreateMemorySurface(kCell * kCells, kCell);
  FillSurface(*strip, kKey);
  for (int32_t i = 0; i < kCells; ++i) {
    const int32_t left = i * kCell;
    const Rect cell{left, 0, left + kCell, kCell};
    // Radii run from 4 to 11 around the centre of a 30-pixel cell, so no disc reaches its
    // neighbour.
    DrawCircle(*strip, left + kCell / 2, kCell / 2, 4 + i, static_cast<Colour>(0x0841 * (i + 4)), true, cell);
    DrawBevelFrame(*strip, left + 2, 2, left + kCell - 3, kCell - 3, 0xFFFF, 0x4208);
  }
  return strip;
}

void ComposeFrame(benchmark::State& state) {
  BuildLookupTables();
  HeadlessDisplay display(kWidth, kHeight);
  SurfacePtr frame = CreateMemorySurface(kWidth, kHeight);
  const SurfacePtr strip = MakeStrip();
  for (auto _ : state) {
    FillGradient(*frame, 0, 0, kWidth, kHeight, 0x001F, 0xC618, true);
    for (int32_t i = 0; i < 200; ++i) {
      // The moduli 770 and 420 keep whole cells on screen: i = 8 gives x = 776 % 770 = 6, y = 488
      // % 420 = 68.
      const int32_t x = (i * 97) % (kWidth - kCell), y = (i * 61) % (kHeight - kCell);
      Blit(*frame, x, y, kCell, kCell, *strip, (i % kCells) * kCell, 0, 0, kKey, BlitKeyed);
    }
    for (int32_t i = 0; i < 500; ++i) {
      // The unsigned product wraps and the cast keeps its low 16 bits as the colour.
      DrawLine(*frame, (i * 131) % kWidth, (i * 71) % kHeight, (i * 37 + 400) % kWidth,
               (i * 113 + 200) % kHeight, static_cast<Colour>(i * 2654435761u));
    }
    PresentSurface(display, *frame);
    // Keeps the compiler from dropping pixel writes that nothing reads back.
    benchmark::DoNotOptimize(frame->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
