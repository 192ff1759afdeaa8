#pragma once
// A document over a temporary pool folder whose effect slots make counting effects, and the clips and
// parts that the mixer tests play.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "tests/support/temp_folder.h"

// Passes samples through doubled and remembers how it was called.
class CountingEffect : public Effect {
 public:
  CountingEffect() : Effect("Counting") {}
  int32_t ProcessSample(int32_t sample) override {
    ++sampleCalls;
    return 2 * sample;
  }
  void ProcessBlock(int16_t* samples, int32_t count) override {
    ++blockCalls;
    for (int32_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] / 2);
  }
  void SetParameter(int32_t parameterId, int32_t value) override {
    lastParameter = parameterId;
    lastValue = value;
  }

  int32_t sampleCalls = 0;
  int32_t blockCalls = 0;
  int32_t lastParameter = -1;
  int32_t lastValue = -1;
};

inline std::unique_ptr<Effect> MakeCountingEffect(int32_t type) {
  return type == 0 ? nullptr : std::make_unique<CountingEffect>();
}

class MixerFixture : public ::testing::Test {
 protected:
  MixerFixture() : doc(Document::SilentNotice(), MakeCountingEffect) {
    doc.pool.ChangeFolder(folder.path(), false);
  }

  // Clip `clip` holding `samples`.
  void WriteClip(int32_t clip, const std::vector<int16_t>& samples) const {
    FileHandle file = OpenSampleFile(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip), "wb", 0);
    ASSERT_TRUE(file);
    ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
    ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  }
  void WriteConstantClip(int32_t clip, int16_t value, size_t count) const {
    WriteClip(clip, std::vector<int16_t>(count, value));
  }
  // Sample i holds i (wrapping at 16 bits), so the output shows where a stream was.
  void WriteRampClip(int32_t clip, size_t count) const {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i);
    WriteClip(clip, samples);
  }

  CountingEffect* Insert(int32_t track, int32_t insert) {
    doc.mixer.insertOn[track][insert] = 1;
    return static_cast<CountingEffect*>(doc.effects.ReplaceEffect(TrackInsertSlot{track, insert}, 1));
  }
  CountingEffect* BusEffect(int32_t bus) {
    return static_cast<CountingEffect*>(doc.effects.ReplaceEffect(BusSlot{bus}, 1));
  }

  TempFolder folder;
  Document doc;
};
