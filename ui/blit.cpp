/*
 * Copies and combines rectangles of 16-bit pixels. Blit turns the mode into a row function, clips
 * the rectangle and its source position together, then runs that function over each remaining row.
 * BlitStretched uses the same row functions but first samples each source row into a buffer of
 * destination width. BlitMasked stands apart with its own loop and no clipping. GlyphClip and
 * TextBackground are shared state read while drawing, and the screen and glyph modes also read
 * CoverageTable, so BuildLookupTables has to run before them.
 */
#include "ui/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/blend.h"
#include "ui/lookup_tables.h"

const Rect* GlyphClip = nullptr;
Colour TextBackground = 0;

namespace {

// Combines n source pixels into n destination pixels.
using RowOp = void (*)(Colour* d, const Colour* s, int32_t n, int alpha, Colour key);

// The two rows must not overlap, as memcpy requires.
void CopyRow(Colour* d, const Colour* s, int32_t n, int, Colour) {
  std::memcpy(d, s, n * sizeof(Colour));
}

// Alpha is the destination's share: 0 gives the plain source, 32 leaves the destination as it was,
// and 8 mixes 24 parts of source with 8 of destination.
void BlendRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour) {
  const int a = std::clamp(alpha, 0, 32);
  for (int32_t i = 0; i < n; ++i) d[i] = Mix(s[i], 32 - a, d[i], a);
}

void KeyedRow(Colour* d, const Colour* s, int32_t n, int, Colour key) {
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] != key) d[i] = s[i];
  }
}

void KeyedBlendRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour key) {
  const int a = std::clamp(alpha, 0, 32);
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] != key) d[i] = Mix(s[i], 32 - a, d[i], a);
  }
}

// One 5-bit channel: the screen combination t = 1 - (1 - s)(1 - d), then d moved towards it by a / 255.
int ScreenChannel(int d, int s, int a) {
  const int t = 31 - CoverageTable[31 - s][31 - d];
  // Adding 128 and then u >> 8 divides by 255 with rounding, without a division. For t = 31, d =
  // 10, a = 128: u = 2816, and (2816 + 11) >> 8 = 11, giving 21. At a = 255 the result is exactly
  // t, at a = 0 exactly d.
  const int u = (t - d) * a + 128;
  return d + ((u + (u >> 8)) >> 8);
}

// Green is worked on its upper five bits, so its lowest bit comes out 0.
Colour Screen(Colour d, Colour s, int a) {
  // Green has six bits in the pixel, and shifting by 6 drops the lowest so that all three channels
  // can use the same 32-step table.
  const int red = ScreenChannel(d >> 11, s >> 11, a);
  const int green = ScreenChannel((d >> 6) & 31, (s >> 6) & 31, a);
  const int blue = ScreenChannel(d & 31, s & 31, a);
  return static_cast<Colour>(red << 11 | green << 6 | blue);
}

void ScreenRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour) {
  const int a = std::clamp(alpha, 0, 255);
  for (int32_t i = 0; i < n; ++i) d[i] = Screen(d[i], s[i], a);
}

void KeyedScreenRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour key) {
  const int a = std::clamp(alpha, 0, 255);
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] != key) d[i] = Screen(d[i], s[i], a);
  }
}

// The alpha of the glyph modes fades the glyph: 0 is full strength, 31 invisible.
int GlyphStrength(int alpha) {
  return 31 - std::clamp(alpha, 0, 31);
}

void GlyphRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour colour) {
  const uint8_t* coverage = CoverageTable[GlyphStrength(alpha)];
  for (int32_t i = 0; i < n; ++i) {
    // No coverage leaves the destination untouched, so the text is transparent between its
    // strokes.
    if (s[i] == 0) continue;
    // The row for this strength scales the coverage down, and what the glyph gives up goes to the
    // destination, the two weights adding up to 32. Masking with 31 keeps the index inside the
    // table row.
    const int w = coverage[s[i] & 31];
    d[i] = Mix(colour, w, d[i], 32 - w);
  }
}

// The old destination pixel is never read: text colour is mixed with TextBackground, and pixels
// without coverage are painted as well, so new text fully replaces old text in its cell.
void GlyphOnBackgroundRow(Colour* d, const Colour* s, int32_t n, int alpha, Colour colour) {
  const int strength = GlyphStrength(alpha);
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] == 0) {
      d[i] = TextBackground;
    } else {
      const int w = CoverageTable[s[i] & 31][strength];
      d[i] = Mix(TextBackground, 32 - w, colour, w);
    }
  }
}

// Null for modes that draw nothing; the stretched blit has no background glyph mode.
RowOp RowOpFor(int mode, bool stretched) {
  // A new mode needs its case here, because the callers return without drawing when they get null.
  switch (mode) {
    case BlitCopy:
      return CopyRow;
    case BlitBlend:
      return BlendRow;
    case BlitKeyed:
      return KeyedRow;
    case BlitKeyedBlend:
      return KeyedBlendRow;
    case BlitScreen:
      return ScreenRow;
    case BlitKeyedScreen:
      return KeyedScreenRow;
    case BlitGlyph:
      return GlyphRow;
    case BlitGlyphOnBackground:
      return stretched ? nullptr : GlyphOnBackgroundRow;
    default:
      return nullptr;
  }
}

// A destination rectangle and the source position its top-left pixel takes; 64-bit while clipping so that
// no sum can overflow.
struct Area {
  int64_t x, y, width, height, sourceX, sourceY;
};

// Narrows [position, position + length) to [low, high), moving `paired` by what is cut from the front.
void ClipAxis(int64_t& position, int64_t& length, int64_t& paired, int64_t low, int64_t high) {
  // Cutting [-5, 15) to [0, 10) first shortens the length to 15, then takes 5 off the front:
  // position 0, length 10, paired moved on by 5. The length only ever shrinks, and an interval
  // wholly outside ends at zero or below, so IsEmpty must be asked before the result is used.
  if (position + length > high) length = high - position;
  if (position < low) {
    length -= low - position;
    paired += low - position;
    position = low;
  }
}

void ClipToRect(Area& area, const Rect& rect) {
  ClipAxis(area.x, area.width, area.sourceX, rect.left, rect.right);
  ClipAxis(area.y, area.height, area.sourceY, rect.top, rect.bottom);
}

void ClipToSource(Area& area, const Surface& source) {
  // The same cut with the roles exchanged: a source position of -3 removes 3 columns and moves the
  // destination right by 3. The right edge stays put, so the area remains inside the rectangle it
  // was clipped to before.
  ClipAxis(area.sourceX, area.width, area.x, 0, source.width);
  ClipAxis(area.sourceY, area.height, area.y, 0, source.height);
}

Rect Bounds(const Surface& surface) {
  return {0, 0, surface.width, surface.height};
}

bool IsEmpty(const Area& area) {
  return area.width <= 0 || area.height <= 0;
}

// Expects an area already clipped and not empty; only then do the row numbers fit 32 bits and the
// pointers stay inside both surfaces.
void CombineRows(Surface& destination, const Surface& source, const Area& area, RowOp op, int alpha,
                 Colour key) {
  const auto n = static_cast<int32_t>(area.width);
  for (int64_t r = 0; r < area.height; ++r) {
    op(destination.Row(static_cast<int32_t>(area.y + r)) + area.x,
       source.Row(static_cast<int32_t>(area.sourceY + r)) + area.sourceX, n, alpha, key);
  }
}

}  // namespace

void Blit(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height, const Surface& source,
          int32_t sourceX, int32_t sourceY, int alpha, Colour keyOrColour, int mode) {
  const RowOp op = RowOpFor(mode, false);
  if (!op) return;
  Area area{x, y, width, height, sourceX, sourceY};
  // Applies to all modes, not only to the glyph ones, for as long as the pointer is set.
  if (GlyphClip) ClipToRect(area, *GlyphClip);
  ClipToRect(area, Bounds(destination));
  ClipToSource(area, source);
  if (!IsEmpty(area)) CombineRows(destination, source, area, op, alpha, keyOrColour);
}

void BlitOpaque(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                const Surface& source, int32_t sourceX, int32_t sourceY) {
  Area area{x, y, width, height, sourceX, sourceY};
  ClipToRect(area, Bounds(destination));
  ClipToSource(area, source);
  if (IsEmpty(area)) return;
  // Full-width rows on both sides are one contiguous block.
  if (area.width == destination.width && area.width == source.width && destination.pitch == source.pitch &&
      destination.OwnsWholeRows() && source.OwnsWholeRows()) {
    // Copies by pitch, including any bytes between the last pixel and the end of a row, hence the
    // condition that both surfaces own their whole rows.
    std::memcpy(destination.Row(static_cast<int32_t>(area.y)), source.Row(static_cast<int32_t>(area.sourceY)),
                area.height * destination.pitch);
    return;
  }
  CombineRows(destination, source, area, CopyRow, 0, 0);
}

void BlitStretched(Surface& destination, const Surface& source, int32_t x, int32_t y, int32_t width,
                   int32_t height, int alpha, Colour keyOrColour, int mode) {
  const RowOp op = RowOpFor(mode, true);
  if (!op || width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return;
  // 16.16 steps through the source for the whole (unclipped) rectangle.
  const uint64_t stepX = (uint64_t{static_cast<uint32_t>(source.width)} << 16) / static_cast<uint32_t>(width);
  // Steps are rounded down, which keeps the last sample inside the source: 100 rows stretched to
  // 300 give a step of 21845, and row 299 reads source row 99.
  const uint64_t stepY =
      (uint64_t{static_cast<uint32_t>(source.height)} << 16) / static_cast<uint32_t>(height);
  // sourceX/Y here count the rectangle's columns and rows cut off by clipping, so sampling stays in step.
  Area area{x, y, width, height, 0, 0};
  ClipToRect(area, Bounds(destination));
  if (IsEmpty(area)) return;
  // Must follow the empty test, since a negative width would convert to an enormous size.
  std::vector<Colour> sampled(static_cast<size_t>(area.width));
  uint64_t rowPosition = static_cast<uint64_t>(area.sourceY) * stepY;
  for (int64_t r = 0; r < area.height; ++r, rowPosition += stepY) {
    const Colour* sourceRow = source.Row(static_cast<int32_t>(rowPosition >> 16));
    // Starts as many steps in as columns were cut off. With 10 columns cut and a step of 21845 the
    // first sample is source column 3, as it would be without clipping.
    uint64_t columnPosition = static_cast<uint64_t>(area.sourceX) * stepX;
    for (Colour& pixel : sampled) {
      pixel = sourceRow[columnPosition >> 16];
      columnPosition += stepX;
    }
    op(destination.Row(static_cast<int32_t>(area.y + r)) + area.x, sampled.data(),
       static_cast<int32_t>(area.width), alpha, keyOrColour);
  }
}

void BlitMasked(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                const Surface& source, int32_t sourceX, int32_t sourceY, int32_t maskX, int32_t maskY,
                const Surface& mask) {
  for (int32_t r = 0; r < height; ++r) {
    Colour* d = destination.Row(y + r) + x;
    const Colour* s = source.Row(sourceY + r) + sourceX;
    const Colour* m = mask.Row(maskY + r) + maskX;
    for (int32_t i = 0; i < width; ++i) {
      const Colour level = m[i];
      if (level == 0) continue;
      // The weights add up to 32: level 16 takes 17 parts source and 15 destination. Levels above
      // 31 would make the second weight negative, so they take the copying branch.
      d[i] = level >= 31 ? s[i] : Mix(s[i], level + 1, d[i], 31 - level);
    }
  }
}
