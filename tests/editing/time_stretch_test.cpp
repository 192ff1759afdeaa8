// Time stretch: the dialog's values and texts, stretched lengths with the pitch kept, the head and tail
// kept bit for bit, and a clip, its parts and the clipboard left exactly as they were by every refused,
// cancelled or failed stretch.
#include "editing/time_stretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/time_stretch_values.h"
#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

std::vector<int16_t> Sine(int32_t n, double hz) {
  std::vector<int16_t> samples(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    samples[static_cast<size_t>(i)] =
        static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * i / SongPosition::kSampleRate));
  return samples;
}

// The frequency of a tone from its rising zero crossings over [from, to).
double Frequency(const std::vector<int16_t>& s, size_t from, size_t to) {
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  return crossings < 2
             ? 0
             : (crossings - 1) * double{SongPosition::kSampleRate} / static_cast<double>(last - first);
}

TEST(TimeStretchValues, LengthsAndDisplayTexts) {
  SongPosition song;  // 120 bpm, 4 beats per bar
  EXPECT_EQ(StretchPercent(0), 100);
  EXPECT_EQ(StretchPercent(-80), 50);
  EXPECT_EQ(StretchPercent(150), 200);
  EXPECT_EQ(StretchedLengthTicks(7680, 0), 7680);
  EXPECT_EQ(StretchedLengthTicks(7680, 50), 11520);
  EXPECT_EQ(StretchedLengthTicks(7681, -50), 3840);
  // Never 0 for a range that has a length, so the stretch cannot divide by it.
  EXPECT_EQ(StretchedLengthTicks(1, -50), 1);
  EXPECT_EQ(StretchedLengthTicks(0, 20), 0);
  EXPECT_EQ(StretchedLengthTicks(INT32_MAX, 100), INT32_MAX);

  const struct {
    StretchUnits units;
    int32_t length, slider;
    const char* text;
  } kCases[] = {
      {StretchUnits::kTime, 480, 0, "0.50 Secs (100%)"},     // the dialog's first text: one beat
      {StretchUnits::kTime, 480, 100, "1.00 Secs (200%)"},   //
      {StretchUnits::kTime, 481, -50, "0.25 Secs (50%)"},    // 250.52 ms truncated
      {StretchUnits::kTempo, 480, 100, "60.00 bpm (200%)"},  //
      {StretchUnits::kTempo, 480, -25, "160.00 bpm (75%)"},  //
      {StretchUnits::kTempo, 480, 20, "100.00 bpm (120%)"},  //
      {StretchUnits::kBeats, 7680, 50, "6.0.0 (150%)"},      // four bars of 4/4
      {StretchUnits::kBeats, 1000, 0, "0.2.40 (100%)"},      //
      {StretchUnits::kBeats, 7680, -50, "2.0.0 (50%)"},      //
  };
  for (const auto& c : kCases) EXPECT_EQ(StretchDisplayText(song, c.units, c.length, c.slider), c.text);
  song.SetBeatsPerBar(3);
  EXPECT_EQ(StretchDisplayText(song, StretchUnits::kBeats, 7680, 50), "8.0.0 (150%)");
}

TEST_F(EditTest, StretchChangesTheLengthAndKeepsThePitch) {
  doc.song.SetTempo(120);
  // One second of 440 Hz: 960 ticks at 120 bpm.
  const struct {
    int32_t slider;
    double samples;
  } kCases[] = {{100, 88200}, {-50, 22050}, {25, 55125}};
  int32_t clip = 1;
  for (const auto& c : kCases) {
    WriteClip(clip, Sine(44100, 440));
    const int32_t newLength = StretchedLengthTicks(960, c.slider);
    ASSERT_EQ(TimeStretch(ctx, clip, {0, 960}, newLength), kOpSuccess) << c.slider;
    const std::vector<int16_t> out = ReadClip(clip);
    EXPECT_NEAR(static_cast<double>(out.size()), c.samples, c.samples * 0.002) << c.slider;
    EXPECT_NEAR(Frequency(out, out.size() / 4, out.size() * 3 / 4), 440.0, 4.0) << c.slider;
    ++clip;
  }
  EXPECT_EQ(progress.shown.front(), "Time Stretching / processing audio...");
  EXPECT_EQ(progress.open, 0);
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(EditTest, StretchKeepsHeadAndTailAndUpdatesTheArrangement) {
  // One tick is one sample here, so the range [1000, 5000) is samples [1000, 5000).
  std::vector<int16_t> clip = Ramp(1000);
  const std::vector<int16_t> middle = Sine(4000, 300);
  const std::vector<int16_t> tail = Ramp(3000, -9000);
  clip.insert(clip.end(), middle.begin(), middle.end());
  clip.insert(clip.end(), tail.begin(), tail.end());
  WriteClip(1, clip);
  WriteClip(0, Ramp(10));
  AddPartOf(1, 0);
  AddPartOf(1, 90000, 4);

  WaveEditorState state{
      .clip = 1, .partStart = 0, .clipLength = 8000, .selectionStart = 5000, .selectionEnd = 1000};
  ASSERT_EQ(TimeStretchSelection(ctx, state, 6000), kOpSuccess);
  const std::vector<int16_t> out = ReadClip(1);
  ASSERT_GT(out.size(), 4000u);
  EXPECT_NEAR(static_cast<double>(out.size() - 4000), 6000.0, 12.0);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1000, clip.begin()));
  EXPECT_TRUE(std::equal(out.end() - 3000, out.end(), tail.begin()));
  // The stretched range is selected; every part of the clip has its new length; the clipboard was used up.
  EXPECT_EQ(state.selectionStart, 1000);
  EXPECT_EQ(state.selectionEnd, 7000);
  const auto ticks = static_cast<uint32_t>(doc.song.SamplesToTicks(static_cast<int64_t>(out.size())));
  EXPECT_EQ(doc.arrangement.Part(0).length, ticks);
  EXPECT_EQ(doc.arrangement.Part(1).length, ticks);
  EXPECT_FALSE(ClipboardExists());
  EXPECT_TRUE(PathExists(PoolFilePath(home.path(), PoolFileKind::kThumbnail, 1)));
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(EditTest, StretchOfTheWholeClipLeavesNoHeadOrTail) {
  doc.song.SetTempo(120);
  WriteClip(1, Sine(44100, 200));
  AddPartOf(1, 0);
  WaveEditorState state{.clip = 1, .partStart = 0, .clipLength = 960};
  ASSERT_EQ(TimeStretchSelection(ctx, state, 480), kOpSuccess);
  const std::vector<int16_t> out = ReadClip(1);
  EXPECT_NEAR(static_cast<double>(out.size()), 22050.0, 50.0);
  EXPECT_NEAR(Frequency(out, 1000, out.size() - 1000), 200.0, 2.0);
  EXPECT_EQ(state.selectionEnd, 480);
}

// What a stretch that does nothing, is refused, cancelled or fails must leave: the clip's bytes, its
// parts, the user's clipboard, no new file, the progress display closed.
class StretchLeavesAll : public EditTest {
 protected:
  StretchLeavesAll() {
    std::vector<int16_t> clip = Ramp(5000);
    const std::vector<int16_t> middle = Sine(30000, 500);
    clip.insert(clip.end(), middle.begin(), middle.end());
    WriteClip(1, Join(clip, Ramp(5000, 700)));
    WriteClip(0, Ramp(77, 3));
    AddPartOf(1, 100, 2);
    clipBytes = ReadBytes(SamplePath(1));
    clipboardBytes = ReadBytes(SamplePath(0));
    partLength = doc.arrangement.Part(0).length;
  }

  static std::vector<int16_t> Join(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  void ExpectUntouched(const std::string& why) {
    EXPECT_EQ(ReadBytes(SamplePath(1)), clipBytes) << why;
    EXPECT_EQ(ReadBytes(SamplePath(0)), clipboardBytes) << why;
    EXPECT_EQ(doc.arrangement.Part(0).length, partLength) << why;
    EXPECT_TRUE(TemporaryFiles().empty()) << why;
    EXPECT_EQ(progress.open, 0) << why;
  }

  std::string clipBytes, clipboardBytes;
  uint32_t partLength = 0;
};

TEST_F(StretchLeavesAll, WhenNothingIsToBeDoneOrTheLengthsAreRefused) {
  EXPECT_EQ(TimeStretch(ctx, 1, {5000, 35000}, 30000), kOpSuccess);   // the same length
  EXPECT_EQ(TimeStretch(ctx, 1, {50000, 60000}, 20000), kOpSuccess);  // wholly beyond the clip
  EXPECT_EQ(TimeStretch(ctx, 1, {5000, 35000}, 0), kOpNoSelection);
  EXPECT_EQ(TimeStretch(ctx, 1, {5000, 35000}, -5), kOpNoSelection);
  EXPECT_EQ(TimeStretch(ctx, 1, {700, 700}, 10), kOpNoSelection);
  EXPECT_EQ(TimeStretch(ctx, 0, {0, 100}, 200), kOpNoSelection);
  EXPECT_EQ(TimeStretch(ctx, 9, {0, 100}, 200), kOpOpenError);
  EXPECT_TRUE(progress.shown.empty());
  ExpectUntouched("refused");
}

TEST_F(StretchLeavesAll, WhenCancelled) {
  for (const int check : {1, 3}) {
    progress.cancelAtCheck = check;
    progress.checks = 0;
    EXPECT_EQ(TimeStretch(ctx, 1, {5000, 35000}, 45000), kOpAborted);
    ExpectUntouched("cancelled at poll " + std::to_string(check));
  }
}

TEST_F(StretchLeavesAll, WhenAWriteFails) {
  // Failing each write in turn reaches the head, the stretched range and the tail, until the stretch
  // gets through.
  int failed = 0;
  for (;; ++failed) {
    ASSERT_LT(failed, 200);
    FailFileWriteAfter(failed);
    const int result = TimeStretch(ctx, 1, {5000, 35000}, 36000);
    FailFileWriteAfter(-1);
    if (result == kOpSuccess) break;
    ASSERT_EQ(result, kOpWriteError) << "write " << failed;
    ExpectUntouched("write " + std::to_string(failed) + " failed");
  }
  EXPECT_GT(failed, 8);
  EXPECT_FALSE(ClipboardExists());
  const std::vector<int16_t> out = ReadClip(1);
  ASSERT_GT(out.size(), 10000u);
  EXPECT_NEAR(static_cast<double>(out.size()), 46000.0, 100.0);
  // The range ends a few samples into the tail (ticks are a little longer than samples at this tempo).
  EXPECT_EQ(std::vector<int16_t>(out.end() - 4900, out.end()), Ramp(4900, 800));
}

}  // namespace
