// The title picture and the banner: the program's mark (a waveform in a rounded square) and its name.
#include <cmath>
#include <string>
#include <vector>

#include "tools/interface_style.h"
#include "tools/pictures.h"
#include "ui/font.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

using namespace style;

namespace {

constexpr Colour kTeal = Rgb565(45, 212, 191);

// One capital of the name in strokes: points in units of the letter height, x from 0 to `width`.
struct Letter {
  float width;
  std::vector<std::vector<Vec>> strokes;
  bool bowl = false;  // R: the bowl's arc
};

// y grows downwards, 0 being the top of a capital and 1 its foot. The entry with a bowl leaves its
// two horizontal strokes open at x = 0.36, at heights 0 and 0.54, for the arc to join.
const Letter kName[] = {
    {0.78f, {{{0, 0}, {0.39f, 1}, {0.78f, 0}}}},
    {0.78f, {{{0, 1}, {0.39f, 0}, {0.78f, 1}}, {{0.17f, 0.64f}, {0.61f, 0.64f}}}},
    {0.7f, {{{0, 1}, {0, 0}, {0.7f, 1}, {0.7f, 0}}}},
    {0.7f, {{{0, 0}, {0.7f, 0}}, {{0.35f, 0}, {0.35f, 1}}}},
    {0.64f, {{{0, 1}, {0, 0}, {0.36f, 0}}, {{0.36f, 0.54f}, {0, 0.54f}}, {{0.34f, 0.54f}, {0.64f, 1}}}, true},
    {0.58f, {{{0.58f, 0}, {0, 0}, {0, 1}, {0.58f, 1}}, {{0, 0.5f}, {0.48f, 0.5f}}}},
    {0.56f, {{{0, 0}, {0, 1}, {0.56f, 1}}}},
};
constexpr float kLetterGap = 0.22f;

// Adds a gap after each letter and takes the last one off again. The widths sum to 4.74 and the
// six gaps to 1.32, so height 21 gives about 127.3 pixels. NameShape must advance by the same
// amounts, or centring and gradients no longer match the letters.
float NameWidth(float height) {
  float width = 0;
  for (const Letter& letter : kName) width += (letter.width + kLetterGap) * height;
  return width - kLetterGap * height;
}

// The name with its top-left corner at (x, y), capitals `height` high.
Shape NameShape(float x, float y, float height, float halfWidth) {
  // Starts from a shape that contains no point and joins the strokes to it one by one. Overlapping
  // strokes count as one area, so joints are not painted twice. The points are centre lines, and
  // the ink reaches beyond them by halfWidth.
  Shape name = [](float, float) { return false; };
  for (const Letter& letter : kName) {
    for (const std::vector<Vec>& stroke : letter.strokes) {
      std::vector<Vec> points;
      for (const Vec& p : stroke) points.push_back({x + p.x * height, y + p.y * height});
      name = Union(name, Polyline(points, halfWidth));
    }
    if (letter.bowl) {
      // The radius is half of 0.54, the height of the middle stroke, so the arc runs from the top
      // stroke to that one. At height 21 and half-width 1.9 the radius is 5.67 and the band lies
      // between 3.77 and 7.57.
      const float r = 0.27f * height;
      name = Union(name, ArcBand(x + 0.36f * height, y + r, r - halfWidth, r + halfWidth, 0, 180));
    }
    x += (letter.width + kLetterGap) * height;
  }
  return name;
}

void DrawCentred(Surface& surface, Font& font, int32_t y, const std::string& text, Colour colour) {
  DrawText(font, surface, (surface.width - TextWidth(font, text, false)) / 2, y, text, colour, 0);
}

}  // namespace

Shape MarkOutline(float x, float y, float size) {
  return RoundedRect(x, y, x + size, y + size, size * 0.22f);
}

void DrawMark(Surface& surface, float x, float y, float size) {
  const float radius = size * 0.22f;
  Fill(surface, MarkOutline(x, y, size), HorizontalGradient(x, kAccentDeep, x + size, kTeal));
  // Covers all but a 1.5-pixel rim of the fill before it, which is what remains visible as the
  // coloured outline.
  Fill(surface, RoundedRect(x + 1.5f, y + 1.5f, x + size - 1.5f, y + size - 1.5f, radius - 1),
       VerticalGradient(y, Rgb565(36, 42, 54), y + size, Rgb565(18, 21, 27)));
  const float heights[] = {0.18f, 0.36f, 0.62f, 0.8f, 0.5f, 0.3f, 0.14f};
  const float step = size * 0.1f, half = size * 0.5f;
  for (int i = 0; i < 7; ++i) {
    // Bar 3 stands on the centre line and the others lie a tenth of the size apart. In a mark of
    // 44 the tallest bar reaches 0.8 * 44 * 0.34, about 12 pixels, above and below the middle.
    const float bx = x + half + (i - 3) * step;
    const float h = heights[i] * size * 0.34f;
    Fill(surface, Capsule({bx, y + half - h}, {bx, y + half + h}, size * 0.032f),
         VerticalGradient(y + half - size * 0.3f, kTeal, y + half + size * 0.3f, kAccent));
  }
}

SurfacePtr DrawTitle() {
  SurfacePtr title = CreateMemorySurface(220, 160);
  Fill(*title, RoundedRect(0, 0, 220, 160, 0),
       VerticalGradient(0, Rgb565(30, 35, 44), 160, Rgb565(12, 14, 18)));
  // Three faint tracks of waveform across the lower half.
  const Colour tracks[] = {kAccent, kTeal, kAmber};
  for (int t = 0; t < 3; ++t) {
    const float mid = 112 + t * 14;
    for (int i = 0; i < 54; ++i) {
      // The bars run from x = 3 to 215, which leaves a small edge on both sides of the 220 pixels.
      const float x = 3 + i * 4;
      // The product of sine and cosine stays within 1, so h is between 1 and 5.5. With the rounded
      // ends a track reaches at most 6.4 pixels from its middle, and tracks 14 apart do not touch.
      const float h = 1 + 4.5f * std::fabs(std::sin(i * (0.45f + t * 0.17f)) * std::cos(i * 0.13f + t));
      Fill(*title, Capsule({x, mid - h}, {x, mid + h}, 0.9f), Blend(Rgb565(22, 26, 32), tracks[t], 0.35f));
    }
  }
  // Centred: (220 - 44) / 2 = 88. Mark and text come after the tracks because the lowest track can
  // reach past y = 145, where the last text line begins.
  DrawMark(*title, 88, 12, 44);
  constexpr float kHeight = 21;
  const float x = (220 - NameWidth(kHeight)) / 2;
  Fill(*title, NameShape(x, 68, kHeight, 1.9f),
       HorizontalGradient(x, kWhite, x + NameWidth(kHeight), kAccent));
  DrawCentred(*title, FontMedium, 94, "Multitrack recorder and editor", kIconDim);
  DrawCentred(*title, FontSmall, 145, "Version 1.3", kIconDim);
  return title;
}

SurfacePtr DrawBanner() {
  SurfacePtr banner = CreateMemorySurface(168, 55);
  Fill(*banner, RoundedRect(0, 0, 168, 55, 0),
       VerticalGradient(0, Rgb565(30, 35, 44), 55, Rgb565(16, 19, 24)));
  // The mark is centred in height, (55 - 37) / 2 = 9, and ends at x = 44, clear of the name at 53.
  // The name is about 103 pixels wide and so ends near 156 of 168.
  DrawMark(*banner, 7, 9, 37);
  constexpr float kHeight = 17;
  const float x = 53;
  Fill(*banner, NameShape(x, 12, kHeight, 1.6f),
       HorizontalGradient(x, kWhite, x + NameWidth(kHeight), kAccent));
  DrawText(FontSmall, *banner, 54, 36, "Multitrack recorder", kIconDim, 0);
  return banner;
}
