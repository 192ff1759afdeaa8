/*
 * Builds small RIFF images in memory and checks what SoundFX makes of them, then checks tones that
 * it computes. A WaveImage call appends bytes, so the order of the chained calls is the order of
 * the chunks. PCM loaded without a copy points into the image's vector, which must then stay alive
 * and unchanged while the sound is in use. A refused load or tone must leave no samples behind.
 */
#include "audio/sound_fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/resources.h"
#include "tests/audio/wave_image.h"

namespace {

std::vector<int16_t> Samples(const SoundFX& sound) {
  return {sound.Samples16().begin(), sound.Samples16().end()};
}

// An adaptive-PCM format chunk with the usual seven coefficient pairs.
WaveImage AdpcmImage(int blockAlign, int samplesPerBlock) {
  WaveImage image;
  // The last argument is the number of format bytes after the basic 16: three 16-bit fields make 6
  // and seven pairs of 16-bit values make 28. The 32 written first counts what follows it, 2 + 2 +
  // 28.
  image.Format(2, 1, 22050, 4, blockAlign, 6 + 7 * 4).U16(32).U16(samplesPerBlock).U16(7);
  const int16_t coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                      {240, 0}, {460, -208}, {392, -232}};
  for (const auto& pair : coefficients)
    image.U16(static_cast<uint16_t>(pair[0])).U16(static_cast<uint16_t>(pair[1]));
  return image;
}

}  // namespace

TEST(SoundFXWave, SixteenBitPcmIsUsedInPlaceUnlessCopied) {
  WaveImage image;
  image.Format(1, 1, 22050, 16).Samples16({100, -200, 32767});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, false));
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{100, -200, 32767}));
  EXPECT_EQ(sound.SampleRate(), 22050);
  EXPECT_FALSE(sound.IsEightBit());
  EXPECT_FALSE(sound.OwnsSamples());
  // The samples start after 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data chunk
  // header, which makes 44. An equal address shows that nothing was copied.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(sound.Samples16().data()), image.bytes.data() + 44);

  ASSERT_TRUE(sound.LoadWave(image.bytes, true));
  image.bytes.assign(image.bytes.size(), 0);  // the copy no longer depends on the image
  EXPECT_TRUE(sound.OwnsSamples());
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{100, -200, 32767}));
}

TEST(SoundFXWave, EightBitPcmKeepsItsBytes) {
  WaveImage image;
  image.Format(1, 1, 8000, 8, 1).Chunk("data", {0, 128, 255});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, false));
  EXPECT_TRUE(sound.IsEightBit());
  EXPECT_EQ(sound.SampleCount(), 3);
  EXPECT_TRUE(sound.Samples16().empty());
  EXPECT_EQ(sound.Samples8()[2], 255);
}

TEST(SoundFXWave, DataIsFoundPastOtherChunksIncludingPaddedOnes) {
  WaveImage image;
  // The three-byte LIST chunk needs a pad byte because RIFF chunks start at even offsets, while
  // its size field still says 3. A reader that skipped just 3 bytes would look for the next header
  // one byte too early.
  image.Format(1, 1, 44100, 16)
      .Chunk("LIST", {1, 2, 3})
      .Bytes({0})
      .Chunk("fact", {9, 9, 9, 9})
      .Samples16({7, 8});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, true));
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{7, 8}));
}

TEST(SoundFXWave, DataShorterThanItsSizeIsCutToTheImage) {
  WaveImage image;
  // The chunk claims 1000 bytes but 5 follow: two samples and half of a third, which is dropped.
  image.Format(1, 1, 44100, 16).Text("data").U32(1000).U16(5).U16(6).Bytes({1});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, false));
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{5, 6}));
}

// Predictor 0 (256, 0) starting at delta 16: each sample is the last plus nibble × delta, and small deltas
// stay at 16. Predictor 1 (512, -256) predicts 2 × s1 - s2; nibble 7 scales delta by 614/256.
TEST(SoundFXWave, AdpcmDecodesEachBlockIncludingAShortLastOne) {
  // A 9-byte block is a 7-byte header and 2 bytes of nibbles. The header's two samples come out
  // first, s2 before s1, and the 4 nibbles bring the block to 6 samples. The 8-byte last block has
  // 2 nibbles and gives 4.
  WaveImage image = AdpcmImage(9, 6);
  image.Text("data")
      .U32(9 + 8)
      // block 1: predictor 0, delta 16, s1 100, s2 50; nibbles 1, -1 (F), 2, 0
      .Bytes({0, 16, 0, 100, 0, 50, 0, 0x1F, 0x20})
      // block 2, short: predictor 1, delta 100, s1 10, s2 4; nibbles 7, -8 (8)
      .Bytes({1, 100, 0, 10, 0, 4, 0, 0x78});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, false));
  // Decoded samples need storage of their own, so the sound owns them although no copy was asked
  // for.
  EXPECT_TRUE(sound.OwnsSamples());
  EXPECT_EQ(sound.SampleRate(), 22050);
  // Block 2: 2*10-4 + 7*100 = 716 (delta 239); 2*716-10 - 8*239 = -490.
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{50, 100, 116, 100, 132, 132, 4, 10, 716, -490}));
}

TEST(SoundFXWave, AdpcmSaturatesAtTheSampleRange) {
  // With 3 samples per block one nibble is used, and the low half of the last byte is filler.
  // 68000 is cut to 32767 and -64000 to -32768.
  WaveImage image = AdpcmImage(8, 3);
  image.Text("data")
      .U32(16)
      // predictor 1 from 32000 and 0 predicts 64000, plus 1 × 4000
      .Bytes({1, 0xA0, 0x0F, 0x00, 0x7D, 0, 0, 0x10})
      // predictor 0 from -32000, plus -8 × 4000
      .Bytes({0, 0xA0, 0x0F, 0x00, 0x83, 0, 0, 0x80});
  SoundFX sound;
  ASSERT_TRUE(sound.LoadWave(image.bytes, false));
  EXPECT_EQ(Samples(sound), (std::vector<int16_t>{0, 32000, 32767, 0, -32000, -32768}));
}

TEST(SoundFXWave, UnreadableImagesAreRefusedAndLeaveTheSoundEmpty) {
  WaveImage pcm;
  pcm.Format(1, 1, 44100, 16).Samples16({1, 2});
  WaveImage stereo;
  stereo.Format(1, 2, 44100, 16, 4).Samples16({1, 2});
  WaveImage bits24;
  bits24.Format(1, 1, 44100, 24, 3).Samples16({1, 2});
  WaveImage listFirst;
  listFirst.Chunk("LIST", {0, 0}).Format(1, 1, 44100, 16).Samples16({1, 2});
  WaveImage noData;
  noData.Format(1, 1, 44100, 16).Chunk("LIST", {0, 0});
  WaveImage fourBitPcm;
  fourBitPcm.Format(1, 1, 44100, 4).Samples16({1, 2});
  WaveImage sixPairs;
  // The chunk has room for seven pairs, so the count of 6 is what must cause the refusal.
  sixPairs.Format(2, 1, 44100, 4, 9, 6 + 7 * 4).U16(32).U16(6).U16(6);
  for (int i = 0; i < 7; ++i) sixPairs.U32(0);
  sixPairs.Chunk("data", {0, 16, 0, 0, 0, 0, 0, 0, 0});
  WaveImage badPredictor = AdpcmImage(9, 6);
  badPredictor.Chunk("data", {7, 16, 0, 0, 0, 0, 0, 0, 0});
  WaveImage hugeFormat;
  // Added to the body's offset of 20 in 32 bits, this size would wrap to 4 and seem to fit.
  hugeFormat.Text("fmt ").U32(0xFFFFFFF0u).U16(1).U16(1);
  std::vector<uint8_t> truncated(pcm.bytes.begin(), pcm.bytes.begin() + 30);
  std::vector<uint8_t> notRiff = pcm.bytes;
  notRiff[0] = 'X';

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", notRiff},
      {"truncated format", truncated},
      {"stereo", stereo.bytes},
      {"24-bit", bits24.bytes},
      {"format not at byte 12", listFirst.bytes},
      {"no data", noData.bytes},
      {"4-bit PCM", fourBitPcm.bytes},
      {"six coefficient pairs", sixPairs.bytes},
      {"predictor 7", badPredictor.bytes},
      {"format size past the end", hugeFormat.bytes},
  };
  for (const auto& test : cases) {
    SoundFX sound;
    // A good sound is loaded first, so the zeros below show that a refusal also clears the earlier
    // samples and rate.
    ASSERT_TRUE(sound.LoadWave(pcm.bytes, true));
    EXPECT_FALSE(sound.LoadWave(test.bytes, false)) << test.name;
    EXPECT_EQ(sound.SampleCount(), 0) << test.name;
    EXPECT_EQ(sound.SampleRate(), 0) << test.name;
  }
}

TEST(SoundFXWave, ProgramClickIsShortMonoSixteenBit) {
  SoundFX sound;
  ASSERT_TRUE(sound.LoadResource(nullptr, 150));
  EXPECT_EQ(sound.SampleCount(), 3252);
  EXPECT_EQ(sound.SampleRate(), 44100);
  EXPECT_FALSE(sound.IsEightBit());
  EXPECT_FALSE(sound.LoadResource(nullptr, 151));
  EXPECT_EQ(sound.SampleCount(), 0);
}

// Amplitude a(i) = (N × 32000 - i × 32000) / N falls from 32000; the period is 44100 / f samples.
TEST(SoundFXTone, SquareFollowsTheSineSignUnderAFallingAmplitude) {
  SoundFX sound;
  ASSERT_TRUE(sound.MakeTone(SoundFX::kSquare, 2048, 500.0f));
  EXPECT_EQ(sound.SampleCount(), 2048);
  EXPECT_EQ(sound.SampleRate(), 44100);
  EXPECT_TRUE(sound.OwnsSamples());
  const auto samples = sound.Samples16();
  EXPECT_EQ(samples[0], -32000);  // sin 0 is not above 0
  // 32000 - 32000 / 2048 is 31984.375 and loses its fraction. Index 45 gives 31296.875 and so
  // -31296: the cut is toward zero.
  EXPECT_EQ(samples[1], 31984);
  EXPECT_EQ(samples[44], 31312);  // still the first half period (44.1 samples)
  EXPECT_EQ(samples[45], -31296);
  EXPECT_EQ(samples[89], 30609);  // the second period
  EXPECT_EQ(samples[2047], 15);
}

TEST(SoundFXTone, SineAndRampShapes) {
  SoundFX sine;
  ASSERT_TRUE(sine.MakeTone(SoundFX::kSine, 1000, 1000.0f));
  EXPECT_EQ(sine.Samples16()[0], 0);
  EXPECT_NEAR(sine.Samples16()[11], 31648 * std::sin(2 * std::numbers::pi * 11 / 44.1), 1.0);
  EXPECT_LT(sine.Samples16()[33], -30000);

  SoundFX ramp;
  ASSERT_TRUE(ramp.MakeTone(SoundFX::kRamp, 1000, 1000.0f));
  EXPECT_EQ(ramp.Samples16()[0], 32000);
  EXPECT_NEAR(ramp.Samples16()[1], 31968 * (1 - 2 / 44.1), 1.0);
  EXPECT_LT(ramp.Samples16()[44], -30000);  // just above -1
  // The ramp restarts at 1 and does not carry over the part of a sample left from the 44.1-sample
  // period. The amplitude here is 30560; carrying 0.9 of a sample would give 0.959 × 30560, about
  // 29313, and fail.
  EXPECT_GT(ramp.Samples16()[45], 30000);   // back to 1
}

TEST(SoundFXTone, UnusableRequestsMakeNoSound) {
  // NaN needs its own case because ordered comparisons with it are false, so a test for "zero or
  // less" would let it through.
  const struct {
    SoundFX::Waveform waveform;
    int32_t count;
    float frequency;
  } cases[] = {{SoundFX::kSquare, 0, 500.0f},
               {SoundFX::kSquare, -5, 500.0f},
               {SoundFX::kSquare, SoundFX::kMaxToneSamples + 1, 500.0f},
               {static_cast<SoundFX::Waveform>(1), 100, 500.0f},
               {SoundFX::kSine, 100, 0.0f},
               {SoundFX::kSine, 100, std::numeric_limits<float>::quiet_NaN()}};
  for (const auto& test : cases) {
    SoundFX sound;
    EXPECT_FALSE(sound.MakeTone(test.waveform, test.count, test.frequency));
    EXPECT_EQ(sound.SampleCount(), 0);
  }
}
