/*
 * Picks the whole-number window scale, from a valid forced value or else from the space available.
 */
#include "platform/window_scale.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int32_t kLargestScale = 16;
constexpr int32_t kTitleBarHeight = 40;  // what the window manager's frame takes above the window
}  // namespace

int32_t WindowScale(int32_t screenWidth, int32_t screenHeight, int32_t usableWidth, int32_t usableHeight,
                    const char* forced) {
  if (forced) {
    char* end = nullptr;
    const long scale = std::strtol(forced, &end, 10);
    if (end != forced && *end == '\0' && scale >= 1 && scale <= kLargestScale)
      return static_cast<int32_t>(scale);
  }
  // A 240x320 screen in 1920x1040 gives min(8, 1000 / 320 = 3) = 3. The inner max prevents
  // division by zero.
  const int32_t scale = std::min(usableWidth / std::max(screenWidth, 1),
                                 (usableHeight - kTitleBarHeight) / std::max(screenHeight, 1));
  return std::clamp(scale, 1, kLargestScale);
}
