#pragma once
#include <cstdint>

#include "platform/surface.h"
#include "ui/primitives.h"

// How Blit combines each source pixel s with the destination pixel d (a = alpha, k = key or colour).
enum BlitMode {
  BlitCopy = 0,                // d = s
  BlitBlend = 1,               // d = mix(s * (32 - a) + d * a), a 0..32
  BlitKeyed = 2,               // d = s where s != k
  BlitKeyedBlend = 3,          // BlitBlend where s != k
  BlitScreen = 4,              // d = screen(d, s) faded in by a out of 255
  BlitKeyedScreen = 6,         // BlitScreen where s != k
  BlitGlyph = 8,               // s is a 5-bit coverage; d moves towards colour k, a 0..31 fades the glyph
  BlitGlyphOnBackground = 24,  // BlitGlyph over TextBackground; the whole cell is painted
};

// While set, Blit clips against this rectangle (and the destination) instead of the destination alone. Set it
// with ScopedGlyphClip, so that it is never left behind for the next drawing.
extern const Rect* GlyphClip;
// The background that BlitGlyphOnBackground paints under glyphs; keeps its value between calls.
extern Colour TextBackground;

// Combines the width x height block of `source` at (sourceX, sourceY) into `destination` at (x, y).
// Unknown modes draw nothing. The block is clipped to both surfaces.
void Blit(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height, const Surface& source,
          int32_t sourceX, int32_t sourceY, int alpha, Colour keyOrColour, int mode);
// A plain copy clipped to both surfaces (GlyphClip does not apply).
void BlitOpaque(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                const Surface& source, int32_t sourceX, int32_t sourceY);
// The whole source scaled (nearest neighbour) to width x height at (x, y), clipped to the destination.
// Modes 0-4, 6 and 8 as in Blit; others draw nothing.
void BlitStretched(Surface& destination, const Surface& source, int32_t x, int32_t y, int32_t width,
                   int32_t height, int alpha, Colour keyOrColour, int mode);
// Unclipped. Each mask pixel m weights the source: 0 keeps d, 1..30 give mix(s * (m + 1) + d * (31 - m)),
// 31 and above copy s.
void BlitMasked(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                const Surface& source, int32_t sourceX, int32_t sourceY, int32_t maskX, int32_t maskY,
                const Surface& mask);

// Sets GlyphClip to its own copy of `clip` for as long as it lives, then puts back whatever was set before.
class ScopedGlyphClip {
 public:
  explicit ScopedGlyphClip(const Rect& clip) : clip_(clip), previous_(GlyphClip) { GlyphClip = &clip_; }
  ~ScopedGlyphClip() { GlyphClip = previous_; }
  ScopedGlyphClip(const ScopedGlyphClip&) = delete;
  ScopedGlyphClip& operator=(const ScopedGlyphClip&) = delete;

 private:
  const Rect clip_;
  const Rect* previous_;
};
