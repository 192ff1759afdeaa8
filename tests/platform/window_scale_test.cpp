#include "platform/window_scale.h"

#include <gtest/gtest.h>

TEST(WindowScale, TheLargestFactorThatFitsTheDesktopUnlessOneIsForced) {
  struct Case {
    int32_t screenWidth, screenHeight, usableWidth, usableHeight;
    const char* forced;
    int32_t scale;
  } cases[] = {
      {240, 320, 1920, 1040, nullptr, 3},  // a full-HD desktop under its panel: 720 x 960
      {240, 320, 3840, 2120, nullptr, 6},  // 4K: 1440 x 1920, not a postage stamp
      {240, 320, 1920, 1080, nullptr, 3},  // the same 4K desktop scaled by two, in its logical pixels
      {240, 320, 1366, 728, nullptr, 2},   // a small laptop
      {240, 320, 800, 560, nullptr, 1},    // the window never outgrows the desktop...
      {240, 320, 200, 200, nullptr, 1},    // ...but a desktop smaller than the screen still gets it whole
      {320, 240, 1920, 1040, nullptr, 4},  // landscape: the height decides
      {800, 450, 3840, 2120, nullptr, 4}, {240, 320, 1920, 1040, "5", 5},  // VANTREL_SCALE, even past the
                                                                           // desktop
      {240, 320, 1920, 1040, "16", 16},   {240, 320, 1920, 1040, "0", 3},  // out of range, or not a number:
                                                                           // the desktop decides
      {240, 320, 1920, 1040, "17", 3},    {240, 320, 1920, 1040, "2x", 3}, {240, 320, 1920, 1040, "", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowScale(c.screenWidth, c.screenHeight, c.usableWidth, c.usableHeight, c.forced), c.scale)
        << c.screenWidth << "x" << c.screenHeight << " on " << c.usableWidth << "x" << c.usableHeight << " "
        << (c.forced ? c.forced : "-");
}
