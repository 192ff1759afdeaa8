/*
 * Checks palette conversion to 16-bit colours and the per-track colour choice, which starts at
 * entry 0, changes through Set and goes back on Reset.
 */
#include "project/track_colours.h"

#include <gtest/gtest.h>

namespace {

// Each bright channel is 5/4 of the base one, rounded down and capped at 255 before packing: 6B is
// 107, giving 133 or 85, while F7 is 247, giving 308 and so FF.
TEST(TrackColoursTest, PaletteEntriesConvertToRgb565WithACappedBrightVariant) {
  const struct {
    int32_t index;
    uint16_t colour, bright;
  } kCases[] = {{0, 0x6390, 0x7C74},    // 60 70 84; bright 78 8C A5
                {4, 0xFFAD, 0xFFF0},    // FF F7 6B; bright FF FF 85
                {16, 0xE34E, 0xFC31}};  // E7 6B 73; bright FF 85 8F
  for (const auto& c : kCases) {
    EXPECT_EQ(TrackColours::PaletteColour(c.index), c.colour) << c.index;
    EXPECT_EQ(TrackColours::BrightPaletteColour(c.index), c.bright) << c.index;
  }
}

TEST(TrackColoursTest, SetStoresIndexAndColoursAndResetReturnsToTheFirst) {
  TrackColours colours;
  for (int32_t track = 0; track < TrackColours::kEntries; ++track) {
    EXPECT_EQ(colours.Index(track), 0);
    EXPECT_EQ(colours.Colour(track), 0x6390);
  }
  EXPECT_TRUE(colours.Set(12, 4));
  EXPECT_EQ(colours.Index(12), 4);
  EXPECT_EQ(colours.Colour(12), 0xFFAD);
  EXPECT_EQ(colours.Bright(12), 0xFFF0);
  EXPECT_FALSE(colours.Set(13, 1));
  EXPECT_FALSE(colours.Set(0, 17));
  EXPECT_FALSE(colours.Set(-1, 1));
  EXPECT_FALSE(colours.Set(0, -1));
  // The refused calls above leave the entry as it was.
  EXPECT_EQ(colours.Index(0), 0);
  colours.Reset();
  EXPECT_EQ(colours.Index(12), 0);
  EXPECT_EQ(colours.Bright(12), 0x7C74);
}

}  // namespace
