// What the Gain, Normalize and Insert Space dialogs show and hand over.
#include "editing/edit_dialog_values.h"

#include <gtest/gtest.h>

#include "project/song_position.h"

namespace {

// A step is 1 dB and slider 12 is 0 dB: slider 6 gives 10^(-6/20) = 0.5012, shown as 50.1%. The
// percentage handed over is cut down, not rounded (199.5 gives 199), and 99 is held at the value
// for 24.
TEST(EditDialogValues, GainPercentagesAndText) {
  const struct {
    int32_t slider;
    int32_t percent;
    const char* text;
  } kCases[] = {
      {0, 25, "-12dB  (25.1%)"},  {6, 50, "-6dB  (50.1%)"},    {12, 100, "0dB  (100.0%)"},
      {18, 199, "6dB  (199.5%)"}, {24, 398, "12dB  (398.1%)"}, {99, 398, "12dB  (398.1%)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(GainPercent(c.slider), c.percent) << c.slider;
    EXPECT_EQ(GainValueText(c.slider), c.text) << c.slider;
  }
}

// A step is a quarter of a decibel: -24 is -6 dB, a factor of 0.501187.
TEST(EditDialogValues, NormalizePercentagesAndText) {
  EXPECT_FLOAT_EQ(NormalizePercent(0), 100.0f);
  EXPECT_NEAR(NormalizePercent(-24), 50.1187f, 1e-3);
  EXPECT_EQ(NormalizeValueText(0), "0.00dB  (100.00%)");
  EXPECT_EQ(NormalizeValueText(-24), "-6.00dB  (50.12%)");
  EXPECT_EQ(NormalizeValueText(-240), "-60.00dB  (0.10%)");
  EXPECT_EQ(NormalizeValueText(-1), "-0.25dB  (97.16%)");
}

// With kBars the value counts beats: 9 beats at 4 to the bar read as 2 bars 1 beat. A beat is 480
// ticks at every tempo, so 60 seconds at 90 bpm are 90 beats, 43 200 ticks.
TEST(EditDialogValues, InsertSpaceLengths) {
  SongPosition song;
  EXPECT_EQ(InsertSpaceText(SpaceUnits::kSeconds, 5, 4), "5 Secs");
  EXPECT_EQ(InsertSpaceText(SpaceUnits::kBars, 9, 4), "2 Bars 1 Beats");
  EXPECT_EQ(InsertSpaceText(SpaceUnits::kBars, 60, 3), "20 Bars 0 Beats");
  EXPECT_EQ(InsertSpaceTicks(song, SpaceUnits::kSeconds, 2), 1920);
  EXPECT_EQ(InsertSpaceTicks(song, SpaceUnits::kBars, 2), 960);
  EXPECT_EQ(InsertSpaceTicks(song, SpaceUnits::kBars, 0), 0);
  song.SetTempo(90);
  EXPECT_EQ(InsertSpaceTicks(song, SpaceUnits::kSeconds, 60), 43200);
  EXPECT_EQ(song.TicksToSamples(InsertSpaceTicks(song, SpaceUnits::kBars, 2)), 58800);
}

}  // namespace
