/*
 * Turns a peak into either a bar or the end point of a needle. Both limit peaks to 32767 and
 * handle zero before taking a logarithm. The bar's colours come from the scale that the caller
 * gets from LoadMeterScale and passes in.
 */
#include "app/level_meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/images.h"

namespace {
constexpr int32_t kMeterPalette = 165;
constexpr Colour kUnlit = 0x2104;
constexpr double kNeedleLength = 35.0;

// Halves each 5-6-5 channel; the mask drops the bits that the shift pushes into the neighbouring
// channel.
Colour Darker(Colour colour) {
  return static_cast<Colour>((colour >> 1) & 0x7BEF);
}
}  // namespace

MeterScale LoadMeterScale() {
  MeterScale scale;
  const SurfacePtr picture = LoadImageResource(kMeterPalette, kBitmapResource);
  for (int32_t i = 0; i < 16; ++i) {
    if (picture && picture->width >= 16) {
      scale[static_cast<size_t>(i)] = GetPixel(*picture, i, 0);
    } else {
      // Both ramps are capped at their channel's maximum: column 0 gives red 0 and green 63,
      // column 8 red 31 and green 56, column 15 red 31 and green 0.
      const int32_t red = std::min(31, i * 4);
      const int32_t green = std::min(63, (15 - i) * 8);
      scale[static_cast<size_t>(i)] = static_cast<Colour>(red << 11 | green << 5);
    }
  }
  return scale;
}

double MeterShare(int32_t peak) {
  if (peak <= 0) return 0.0;
  // Each factor of ten in the peak costs a fifth of the bar: 3277 gives about 0.8.
  return std::clamp(1.0 + 0.2 * std::log10(std::min(peak, 32767) / 32767.0), 0.0, 1.0);
}

void DrawLevelMeter(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t peak,
                    const MeterScale& scale) {
  if (width <= 0 || height <= 0) return;
  FillRect(surface, x, y, x + width - 1, y + height - 1, kUnlit);
  const auto lit = static_cast<int32_t>(MeterShare(peak) * width);
  for (int32_t i = 0; i < lit; ++i) {
    // Since i stays below width, the index stays within 0 to 15 for bars of any width.
    const Colour colour = scale[static_cast<size_t>(i * 16 / width)];
    DrawVLine(surface, x + i, y, height - 1, i % 3 == 2 ? Darker(colour) : colour);
  }
}

Point NeedleEnd(int32_t centreX, int32_t centreY, int32_t peak) {
  // The level is held as a positive distance below full scale. Silence counts as 96, which the
  // clamp below turns into the rest position at 225 degrees.
  const double decibels = peak > 0 ? -20.0 * std::log10(std::min(peak, 32767) / 32767.0) : 96.0;
  const double degrees = 225.0 + std::clamp((86.0 - decibels) * 0.9375, 0.0, 90.0);
  const double radians = degrees * std::numbers::pi / 180.0;
  return {centreX + static_cast<int32_t>(std::lround(kNeedleLength * std::cos(radians))),
          centreY + static_cast<int32_t>(std::lround(kNeedleLength * std::sin(radians)))};
}
