// Gain, normalize, DC offset, fades and reverse: values worked out by hand on small clips, saturation,
// and what a cancelled or failed run leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/edit_dialog_values.h"
#include "editing/level_ops.h"
#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

const std::vector<int16_t> kMixed = {-3, 3, 10000, -10000, 32767, -32768, 0, 99};

TEST_F(EditTest, GainTruncatesTowardZeroAndSaturates) {
  const struct {
    int32_t percent;
    std::vector<int16_t> expected;
  } kCases[] = {
      {50, {-1, 1, 5000, -5000, 16383, -16384, 0, 49}},
      {398, {-11, 11, 32767, -32768, 32767, -32768, 0, 394}},
      {-100, {3, -3, -10000, 10000, -32767, 32767, 0, -99}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    WriteClip(1, kMixed);
    ASSERT_EQ(ApplyGain(ctx, 1, {0, 8}, c.percent), kOpSuccess) << c.percent;
    EXPECT_EQ(ReadClip(1), c.expected) << c.percent;
  }
  EXPECT_EQ(progress.shown.front(), "Please Wait / Applying Gain...");
}

TEST_F(EditTest, NormalizeScalesThePeakToTheTarget) {
  EXPECT_EQ(NormalizeTarget(NormalizePercent(0)), 32767);
  EXPECT_EQ(NormalizeTarget(NormalizePercent(-24)), 16422);  // -6.00 dB
  EXPECT_EQ(NormalizeTarget(NormalizePercent(-240)), 32);    // -60.00 dB

  WriteClip(1, {16384, -16384, 100, -3});
  ASSERT_EQ(Normalize(ctx, 1, {0, 4}, 100.0f), kOpSuccess);
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{32767, -32767, 199, -5}));
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"Please Wait / Analysing audio...",
                                                      "Please Wait / Normalizing audio..."}));

  // -32768 is a peak of 32768 and comes out as -32767.
  WriteClip(1, {-32768, 16384, 5});
  EXPECT_EQ(FindPeak(ctx, 1, {0, 3}), 32768);
  ASSERT_EQ(Normalize(ctx, 1, {0, 3}, 100.0f), kOpSuccess);
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{-32767, 16383, 4}));

  // Only the range counts; a silent range stays as it is.
  WriteClip(1, {0, 0, 0, 1000, 2000});
  ASSERT_EQ(Normalize(ctx, 1, {3, 5}, NormalizePercent(-24)), kOpSuccess);
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{0, 0, 0, 8211, 16422}));
  ASSERT_EQ(Normalize(ctx, 1, {0, 3}, 100.0f), kOpSuccess);
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{0, 0, 0, 8211, 16422}));
}

TEST_F(EditTest, SearchesReportEmptyFailedAndCancelled) {
  WriteClip(1, Ramp(2000));
  EXPECT_EQ(FindPeak(ctx, 1, {500, 500}), kSearchFailed);
  EXPECT_EQ(FindPeak(ctx, 1, {3000, 4000}), kSearchFailed);  // wholly beyond the end
  EXPECT_EQ(FindPeak(ctx, 9, {0, 10}), kSearchFailed);       // no such clip
  EXPECT_EQ(FindDcOffset(ctx, 1, {500, 500}).status, kSearchFailed);
  progress.cancelAtCheck = 1;
  EXPECT_EQ(FindPeak(ctx, 1, {0, 2000}), kSearchCancelled);
  progress.checks = 0;
  EXPECT_EQ(FindDcOffset(ctx, 1, {0, 2000}).status, kSearchCancelled);
  progress.checks = 0;
  EXPECT_EQ(Normalize(ctx, 1, {0, 2000}, 50.0f), kOpAborted);
  EXPECT_EQ(ReadClip(1), Ramp(2000));
}

TEST_F(EditTest, DcOffsetIsTheMeanOfTheBlockMeans) {
  // A constant 100 is all offset.
  WriteClip(1, std::vector<int16_t>(1000, 100));
  ASSERT_EQ(RemoveDcOffset(ctx, 1, {0, 1000}), kOpSuccess);
  EXPECT_EQ(ReadClip(1), std::vector<int16_t>(1000, 0));
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"Detecting DC Offset / Analysing audio...",
                                                      "Removing DC Offset / Processing audio..."}));
  WriteClip(1, std::vector<int16_t>(1000, -100));
  const DcSearch constant = FindDcOffset(ctx, 1, {0, 1000});
  EXPECT_EQ(constant.status, 0);
  EXPECT_EQ(constant.offset, -100);

  // Blocks of 480: a full block of -7 and a short block of 40 samples of 1000 weigh alike, means and
  // offset truncated toward zero: (-7 + 1000) / 2 = 496; removal saturates.
  std::vector<int16_t> samples(480, -7);
  samples.insert(samples.end(), 40, 1000);
  samples[0] = -32768;  // block mean (-32768 - 7 x 479) / 480 = -75.25 -> -75
  WriteClip(1, samples);
  const DcSearch mixed = FindDcOffset(ctx, 1, {0, 520});
  EXPECT_EQ(mixed.offset, 462);  // (-75 + 1000) / 2 = 462.5
  ASSERT_EQ(RemoveDcOffset(ctx, 1, {0, 520}), kOpSuccess);
  const std::vector<int16_t> removed = ReadClip(1);
  EXPECT_EQ(removed[0], -32768);
  EXPECT_EQ(removed[1], -7 - 462);
  EXPECT_EQ(removed[519], 1000 - 462);
}

TEST_F(EditTest, DcSearchSumsDoNotOverflowAtSlowTempi) {
  doc.song.SetTempo(1);  // one block of 2 646 000 samples
  WriteClip(1, std::vector<int16_t>(70000, 32767));
  EXPECT_EQ(FindDcOffset(ctx, 1, {0, 480}).offset, 32767);
  ASSERT_EQ(RemoveDcOffset(ctx, 1, {0, 480}), kOpSuccess);
  EXPECT_EQ(ReadClip(1), std::vector<int16_t>(70000, 0));
}

TEST_F(EditTest, FadeShapes) {
  const struct {
    FadeMode mode;
    TickRange range;
    std::vector<int16_t> expected;
  } kCases[] = {
      {FadeMode::kFadeIn, {1, 5}, {1000, 0, 250, 500, 750, 1000}},
      {FadeMode::kFadeOut, {1, 5}, {1000, 1000, 750, 500, 250, 1000}},
      {FadeMode::kSilence, {1, 5}, {1000, 0, 0, 0, 0, 1000}},
      // The shape spans the whole range; the samples beyond the clip are not made.
      {FadeMode::kFadeIn, {2, 10}, {1000, 1000, 0, 125, 250, 375}},
      {FadeMode::kFadeOut, {2, 10}, {1000, 1000, 1000, 875, 750, 625}},
  };
  for (const auto& c : kCases) {
    WriteClip(1, std::vector<int16_t>(6, 1000));
    ASSERT_EQ(Fade(ctx, 1, c.range, c.mode), kOpSuccess);
    EXPECT_EQ(ReadClip(1), c.expected) << static_cast<int>(c.mode) << " " << c.range.start;
  }
  EXPECT_TRUE(progress.shown.empty());  // no progress display

  // Over several blocks: exact at the ends and in the middle, with negative samples truncated toward 0.
  WriteClip(1, std::vector<int16_t>(2000, -3001));
  ASSERT_EQ(Fade(ctx, 1, {0, 2000}, FadeMode::kFadeIn), kOpSuccess);
  std::vector<int16_t> in = ReadClip(1);
  EXPECT_EQ(in[0], 0);
  EXPECT_EQ(in[1000], -1500);
  EXPECT_EQ(in[1999], -2999);
  WriteClip(1, std::vector<int16_t>(2000, -3001));
  ASSERT_EQ(Fade(ctx, 1, {0, 2000}, FadeMode::kFadeOut), kOpSuccess);
  std::vector<int16_t> out = ReadClip(1);
  EXPECT_EQ(out[0], -3001);
  EXPECT_EQ(out[1000], -1500);
  EXPECT_EQ(out[1999], -1);
}

TEST_F(EditTest, ReverseUsesTheClipboardAndDeletesIt) {
  WriteClip(1, {1, 2, 3, 4});
  WriteClip(0, Ramp(7));
  ASSERT_EQ(Reverse(ctx, 1, {0, 4}), kOpSuccess);
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{4, 3, 2, 1}));
  EXPECT_FALSE(ClipboardExists());

  // Across blocks of 480, inside a longer clip.
  WriteClip(1, Ramp(3000));
  ASSERT_EQ(Reverse(ctx, 1, {100, 2100}), kOpSuccess);
  std::vector<int16_t> expected = Ramp(3000);
  std::reverse(expected.begin() + 100, expected.begin() + 2100);
  EXPECT_EQ(ReadClip(1), expected);
  EXPECT_EQ(progress.shown.back(), "Please Wait / Reversing audio...");
}

TEST_F(EditTest, ACancelledOrFailedReversePutsTheRangeBack) {
  WriteClip(1, Ramp(3000));
  progress.cancelAtCheck = 1;
  EXPECT_EQ(Reverse(ctx, 1, {100, 2100}), kOpAborted);
  EXPECT_EQ(ReadClip(1), Ramp(3000));
  EXPECT_FALSE(ClipboardExists());

  progress.cancelAtCheck = 0;
  // The copy takes 5 writes; the third write of the reverse fails half-way.
  FailFileWriteAfter(5 + 2);
  EXPECT_EQ(Reverse(ctx, 1, {100, 2100}), kOpWriteError);
  EXPECT_EQ(ReadClip(1), Ramp(3000));
  EXPECT_FALSE(ClipboardExists());
}

TEST_F(EditTest, AFailedWriteInTheBlockLoopOrAFadeIsReported) {
  WriteClip(1, Ramp(2000));
  FailFileWriteAfter(1);
  EXPECT_EQ(ApplyGain(ctx, 1, {0, 2000}, 0), kOpWriteError);
  const std::vector<int16_t> gained = ReadClip(1);
  EXPECT_EQ(gained[479], 0);      // the first block is done
  EXPECT_EQ(gained[1500], 1501);  // the loop stopped at the failure
  FailFileWriteAfter(0);
  EXPECT_EQ(Fade(ctx, 1, {0, 2000}, FadeMode::kSilence), kOpWriteError);
}

}  // namespace
