// Thumbs, list icons, the meter palette, ruler markers and the editing tools.
#include <algorithm>
#include <cmath>

#include "tools/interface_style.h"
#include "tools/pictures.h"

using namespace style;

namespace {

// An outline of the polygon's edges, for shapes drawn over light faces.
Shape Outline(const std::vector<Vec>& points, float halfWidth) {
  // The first point is repeated at the end so that the last edge is drawn too. The list must not
  // be empty, as front() needs an element.
  std::vector<Vec> closed = points;
  closed.push_back(points.front());
  return Polyline(closed, halfWidth);
}

// Hue 0..360, saturation and value 0..1.
Colour Hsv(float hue, float saturation, float value) {
  // The offsets 5, 3 and 1 select red, green and blue. For hue 0, k is 5 for red, which keeps the
  // full value, and 3 and 1 for green and blue, which both drop to value * (1 - saturation): a
  // red.
  const auto channel = [&](float n) {
    const float k = std::fmod(n + hue / 60.0f, 6.0f);
    const float v = value - value * saturation * std::max(0.0f, std::min({k, 4 - k, 1.0f}));
    return static_cast<uint8_t>(std::lround(v * 255));
  };
  return Rgb565(channel(5), channel(3), channel(1));
}

}  // namespace

SurfacePtr DrawListIcons() {
  SurfacePtr strip = CreateMemorySurface(32, 16);
  SurfacePtr folder = FilledSurface(16, 16, kWhite);
  const Shape back = Union(RoundedRect(1, 3, 7.5f, 6, 1), RoundedRect(1, 4.5f, 15, 14, 1.5f));
  Fill(*folder, back, Rgb565(180, 83, 9));
  Fill(*folder, RoundedRect(2, 4, 7, 6, 0.6f), Rgb565(245, 158, 11));
  // The front panel is painted over the lower part of the back, leaving the tab and a strip of the
  // back visible above it.
  Fill(*folder, RoundedRect(1, 6.5f, 15, 14, 1.2f), Rgb565(180, 83, 9));
  Fill(*folder, RoundedRect(2, 7.5f, 14, 13, 0.8f),
       VerticalGradient(7.5f, Rgb565(253, 224, 71), 13, Rgb565(245, 158, 11)));
  // Keying comes after all fills, since a later fill could paint over the key colour. The union
  // takes in the front panel, whose corners are less rounded than those of the back.
  KeyOutside(*folder, Union(back, RoundedRect(1, 6.5f, 15, 14, 1.2f)), kMagentaKey);
  PutCell(*strip, *folder, 0, 0);

  SurfacePtr audio = FilledSurface(16, 16, kWhite);
  // Edges on pixel centres, so the one-pixel outline and bars stay sharp.
  const std::vector<Vec> page{{2.5f, 1.5f}, {9.5f, 1.5f}, {13.5f, 5.5f}, {13.5f, 14.5f}, {2.5f, 14.5f}};
  Fill(*audio, Polygon(page), VerticalGradient(1, kWhite, 15, Rgb565(226, 230, 236)));
  Fill(*audio, Polygon({{9.5f, 1.5f}, {9.5f, 5.5f}, {13.5f, 5.5f}}), Rgb565(200, 206, 214));
  Fill(*audio, Outline(page, 0.5f), Rgb565(100, 108, 122));
  // Each value is half a bar's height, measured both ways from y = 10: the 4 gives a bar from 6 to
  // 14. The bars start at x = 5, 7, 9 and 11, leaving one-pixel gaps.
  const float heights[] = {2, 4, 3, 1};  // a waveform of four one-pixel bars
  for (int i = 0; i < 4; ++i) {
    const float x = 5.0f + 2 * i;
    Fill(*audio, RoundedRect(x, 10 - heights[i], x + 1, 10 + heights[i], 0), kAccentDeep);
  }
  KeyOutside(*audio, Polygon(page), kMagentaKey);
  PutCell(*strip, *audio, 1, 0);
  return strip;
}

SurfacePtr DrawFlatSliderThumb() {
  SurfacePtr thumb = FilledSurface(25, 9, kLightMatte);
  DrawRoundedFace(*thumb, 0, 0, 25, 9, 3.5f, kLightRaised);
  // The mark is centred on the thumb: 11.5 to 13.5 lies around 12.5, half of 25.
  Fill(*thumb, RoundedRect(11.5f, 2, 13.5f, 7, 0.8f), kAccentDeep);
  KeyOutside(*thumb, RoundedRect(0, 0, 25, 9, 3.5f), kMagentaKey);
  return thumb;
}

SurfacePtr DrawSliderThumb() {
  SurfacePtr thumb = FilledSurface(9, 17, kLightMatte);
  DrawRoundedFace(*thumb, 0, 0, 9, 17, 2.5f, kLightRaised);
  Fill(*thumb, RoundedRect(3.5f, 3, 5.5f, 14, 0.8f), kAccentDeep);
  // The same rectangle and radius as the face, so that only the corners outside it become
  // transparent.
  KeyOutside(*thumb, RoundedRect(0, 0, 9, 17, 2.5f), kMagentaKey);
  return thumb;
}

// A fader cap with a double line across its middle.
SurfacePtr DrawFaderThumb() {
  SurfacePtr thumb = FilledSurface(20, 11, kLightMatte);
  DrawRoundedFace(*thumb, 0, 0, 20, 11, 2.5f, kLightRaised);
  // Lines at 4.5 and 6.5 with half-width 0.5 fill pixel rows 4 and 6 exactly, on either side of
  // row 5, the middle of the 11.
  Fill(*thumb, Capsule({3, 4.5f}, {17, 4.5f}, 0.5f), Rgb565(60, 66, 78));
  Fill(*thumb, Capsule({3, 6.5f}, {17, 6.5f}, 0.5f), Rgb565(60, 66, 78));
  KeyOutside(*thumb, RoundedRect(0, 0, 20, 11, 2.5f), kMagentaKey);
  return thumb;
}

// Green through yellow and orange to red; most of the scale stays green, the top steps warn.
SurfacePtr DrawMeterPalette() {
  SurfacePtr palette = CreateMemorySurface(16, 1);
  for (int i = 0; i < 16; ++i) {
    const float t = static_cast<float>(i) / 15;
    // The hue falls from 135 (green) at step 0 to 0 (red) at step 15. The power delays the change:
    // step 8 is still near hue 101, while step 12 is already near 52.
    palette->Row(0)[i] = Hsv(135 * (1 - std::pow(t, 2.2f)), 0.85f, 0.98f);
  }
  return palette;
}

// Black is transparent here: a triangle, a flag and a loop tag.
SurfacePtr DrawMarkers() {
  SurfacePtr strip = CreateMemorySurface(21, 9);
  // A dark grey rather than 0, because pure black inside the tag would count as transparent.
  const Colour outline = Rgb565(24, 26, 30);

  SurfacePtr triangle = CreateMemorySurface(7, 9);
  const std::vector<Vec> points{{0.2f, 1}, {6.8f, 1}, {3.5f, 7.5f}};
  Fill(*triangle, Polygon(points), kAmber);
  KeyOutside(*triangle, Polygon(points), 0);
  PutCell(*strip, *triangle, 0, 0);

  SurfacePtr flag = CreateMemorySurface(7, 9);
  const Shape pole = RoundedRect(0.5f, 0, 2, 9, 0.5f);
  const Shape pennant = Polygon({{2, 0.5f}, {7, 2.8f}, {2, 5.2f}});
  Fill(*flag, pole, kIcon);
  Fill(*flag, pennant, kGreen);
  KeyOutside(*flag, Union(pole, pennant), 0);
  PutCell(*strip, *flag, 1, 0);

  SurfacePtr tag = CreateMemorySurface(7, 9);
  // The tag fills its whole 7 by 9 cell, so keying clears only its rounded corners.
  const Shape body = RoundedRect(0, 0, 7, 9, 1.5f);
  Fill(*tag, body, kAccent);
  Fill(*tag, Polyline({{2.5f, 2}, {2.5f, 6.8f}, {5, 6.8f}}, 0.6f), outline);
  KeyOutside(*tag, body, 0);
  PutCell(*strip, *tag, 2, 0);
  return strip;
}

// Pointer, pencil and eraser, drawn over a light button face.
SurfacePtr DrawEditTools() {
  SurfacePtr strip = CreateMemorySurface(45, 15);
  const Colour ink = Rgb565(36, 40, 48);

  SurfacePtr pointer = FilledSurface(15, 15, kLightMatte);
  const std::vector<Vec> arrow{{4, 1.5f},   {4, 12.5f},   {6.6f, 10}, {8.5f, 13.8f},
                               {10.4f, 13}, {8.5f, 9.3f}, {12, 9.3f}};
  Fill(*pointer, Polygon(arrow), kWhite);
  Fill(*pointer, Outline(arrow, 0.55f), ink);
  // The stroke runs along the polygon's edge and lies half outside it, so the outline has to be
  // part of the kept shape or its outer half would be cut off. The eraser below does the same.
  KeyOutside(*pointer, Union(Polygon(arrow), Outline(arrow, 0.55f)), kMagentaKey);
  PutCell(*strip, *pointer, 0, 0);

  SurfacePtr pencil = FilledSurface(15, 15, kLightMatte);
  // The body, pink end and yellow streak share one diagonal, where x + y = 15. Moving one of them
  // means moving the others along that line.
  const Shape body = Capsule({5, 10}, {11.2f, 3.8f}, 2);
  const Shape tip = Polygon({{1.8f, 13.2f}, {2.8f, 9.2f}, {5.8f, 12.2f}});
  Fill(*pencil, body, Rgb565(245, 158, 11));
  Fill(*pencil, Capsule({10.2f, 4.8f}, {11.8f, 3.2f}, 2), Rgb565(244, 114, 182));
  Fill(*pencil, Capsule({5.6f, 9.4f}, {10.2f, 4.8f}, 0.5f), Rgb565(253, 224, 71));
  Fill(*pencil, tip, Rgb565(253, 230, 190));
  // The ink point shares the corner (1.8, 13.2) with the wooden tip and must be painted after it.
  Fill(*pencil, Polygon({{1.8f, 13.2f}, {2.3f, 11.2f}, {3.8f, 12.7f}}), ink);
  // One long capsule, from the start of the body to the far end of the pink part, covers both.
  KeyOutside(*pencil, Union(Capsule({5, 10}, {11.8f, 3.2f}, 2), tip), kMagentaKey);
  PutCell(*strip, *pencil, 1, 0);

  SurfacePtr eraser = FilledSurface(15, 15, kLightMatte);
  const std::vector<Vec> block{{1.5f, 9.5f}, {8.5f, 2.5f}, {13.5f, 7.5f}, {6.5f, 14.5f}};
  // The sleeve is half of the block: (5, 6) and (10, 11) are the midpoints of the block's long
  // sides. It goes over the pink, and the ink outline goes over both.
  const std::vector<Vec> sleeve{{1.5f, 9.5f}, {5, 6}, {10, 11}, {6.5f, 14.5f}};
  Fill(*eraser, Polygon(block), Rgb565(244, 114, 182));
  Fill(*eraser, Polygon(sleeve), Rgb565(96, 165, 250));
  Fill(*eraser, Outline(block, 0.5f), ink);
  KeyOutside(*eraser, Union(Polygon(block), Outline(block, 0.5f)), kMagentaKey);
  PutCell(*strip, *eraser, 2, 0);
  return strip;
}
