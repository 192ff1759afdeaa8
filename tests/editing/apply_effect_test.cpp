// Apply effect: the range run through a freshly started effect and nothing else changed, and the session
// the Apply Effect dialog drives: the preview slot, the preview through the mixer, bypass, apply, cancel.
#include "editing/apply_effect.h"

#include <gtest/gtest.h>

#include <mutex>

#include "audio/playback_mixer.h"
#include "effects/effect_types.h"
#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

constexpr int32_t kDelayType = 1;
constexpr int32_t kDelayMsControl = 2, kFeedbackControl = 3, kBrightnessControl = 4;

std::vector<int16_t> Noise(int32_t n) {
  std::vector<int16_t> samples(static_cast<size_t>(n));
  uint32_t state = 12345;
  for (auto& s : samples) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<int16_t>(static_cast<int32_t>(state >> 16) - 32768) / 2;
  }
  return samples;
}

// A short wet echo with feedback, so that whatever the delay line holds shows in the output.
void SetUpEcho(Effect& effect) {
  effect.ApplyControl(kDelayMsControl, 5);
  effect.ApplyControl(kFeedbackControl, 32);
  effect.ApplyControl(kBrightnessControl, 64);
  effect.ApplyControl(kMixFaderId, 48);
  effect.ApplyControl(kInputFaderId, 64);
}

// The samples through a new, set-up effect, one beat block (480 samples here) at a time.
std::vector<int16_t> ThroughFreshEcho(std::vector<int16_t> samples) {
  std::unique_ptr<Effect> effect = CreateEffect(kDelayType);
  SetUpEcho(*effect);
  EXPECT_EQ(effect->Init(kEffectSampleRate, kDelayType), 1);
  for (size_t at = 0; at < samples.size(); at += 480)
    effect->ProcessBlock(samples.data() + at,
                         static_cast<int32_t>(std::min<size_t>(480, samples.size() - at)));
  return samples;
}

class ApplyEffectTest : public EditTest {
 protected:
  ApplyEffectTest() {
    std::lock_guard mixing(doc.mixingLock);
    mixer.Prepare(4096, 512);
    mixer.SetPoolFolder(home.path());
  }

  // The left channel of one mixed block.
  std::vector<int16_t> MixLeft(int32_t frames) {
    std::vector<int16_t> block(2 * static_cast<size_t>(frames), 0);
    std::lock_guard mixing(doc.mixingLock);
    mixer.MixBlock(block.data(), 2 * frames);
    std::vector<int16_t> left(static_cast<size_t>(frames));
    for (size_t i = 0; i < left.size(); ++i) left[i] = block[2 * i];
    return left;
  }

  static std::vector<int16_t> Slice(const std::vector<int16_t>& s, size_t from, size_t count) {
    return {s.begin() + static_cast<std::ptrdiff_t>(from),
            s.begin() + static_cast<std::ptrdiff_t>(from + count)};
  }

  PlaybackMixer mixer{doc};
};

TEST_F(ApplyEffectTest, DelayWithoutMixAtFullInputLeavesTheAudio) {
  const std::vector<int16_t> audio = Noise(3000);
  WriteClip(1, audio);
  std::unique_ptr<Effect> delay = CreateEffect(kDelayType);
  SetUpEcho(*delay);
  delay->ApplyControl(kMixFaderId, 0);
  ASSERT_EQ(ApplyEffect(ctx, 1, {0, 3000}, delay.get()), kOpSuccess);
  EXPECT_EQ(ReadClip(1), audio);
  EXPECT_EQ(progress.shown, std::vector<std::string>{"Applying Effect / Please wait..."});
}

TEST_F(ApplyEffectTest, NothingToApplyChangesNothing) {
  const std::vector<int16_t> audio = Noise(1000);
  WriteClip(1, audio);
  std::unique_ptr<Effect> delay = CreateEffect(kDelayType);
  SetUpEcho(*delay);
  EXPECT_EQ(ApplyEffect(ctx, 1, {1000, 2000}, delay.get()), kOpSuccess);  // empty once cut back
  EXPECT_EQ(ApplyEffect(ctx, 1, {0, 1000}, nullptr), kOpNoSelection);
  EXPECT_EQ(ApplyEffect(ctx, 0, {0, 1000}, delay.get()), kOpNoSelection);
  EXPECT_EQ(ReadClip(1), audio);
  EXPECT_TRUE(progress.shown.empty());
}

TEST_F(ApplyEffectTest, SessionPreviewsBypassesAndAppliesFromEmptyDelayLines) {
  const std::vector<int16_t> audio = Noise(4000);
  WriteClip(1, audio);
  doc.mixer.previewBypass = 1;
  {
    ApplyEffectSession session(ctx, mixer, 1, {1000, 3000}, kDelayType);
    ASSERT_NE(session.PreviewEffect(), nullptr);
    EXPECT_EQ(session.PreviewEffect(), doc.effects.Preview());
    EXPECT_EQ(session.PreviewEffect()->TypeNumber(), kDelayType);
    EXPECT_EQ(doc.mixer.previewBypass, 0);
    SetUpEcho(*session.PreviewEffect());

    // The range is heard through the effect, then dry while bypassed.
    const std::vector<int16_t> wet = ThroughFreshEcho(Slice(audio, 1000, 2000));
    ASSERT_TRUE(session.Preview());
    EXPECT_EQ(MixLeft(512), Slice(wet, 0, 512));
    session.SetBypass(true);
    EXPECT_EQ(MixLeft(512), Slice(audio, 1512, 512));
    session.SetBypass(false);
    EXPECT_TRUE(mixer.PreviewActive());

    // Applying stops the preview and starts the effect afresh: the preview's echoes do not reach the clip.
    ASSERT_EQ(session.Apply(), kOpSuccess);
    EXPECT_FALSE(mixer.PreviewActive());
    const std::vector<int16_t> out = ReadClip(1);
    EXPECT_EQ(Slice(out, 0, 1000), Slice(audio, 0, 1000));
    EXPECT_EQ(Slice(out, 1000, 2000), wet);
    EXPECT_EQ(Slice(out, 3000, 1000), Slice(audio, 3000, 1000));
  }
  EXPECT_EQ(doc.effects.Preview(), nullptr);
}

TEST_F(ApplyEffectTest, EffectsCommandAppliesOnlyWhenTheDialogSaysApply) {
  const std::vector<int16_t> audio = Noise(2000);
  WriteClip(1, audio);
  AddPartOf(1, 0);
  const WaveEditorState state{.clip = 1, .partStart = 0, .clipLength = 2000};

  bool previewed = false;
  const int cancelled = ApplyEffectToSelection(ctx, mixer, state, kDelayType, [&](ApplyEffectSession& s) {
    previewed = s.Preview();
    return false;
  });
  EXPECT_EQ(cancelled, kOpAborted);
  EXPECT_TRUE(previewed);
  EXPECT_FALSE(mixer.PreviewActive());
  EXPECT_EQ(doc.effects.Preview(), nullptr);
  EXPECT_EQ(ReadClip(1), audio);

  // Without a selection the whole clip: dry only, at half the input level.
  const int applied = ApplyEffectToSelection(ctx, mixer, state, kDelayType, [](ApplyEffectSession& s) {
    s.PreviewEffect()->ApplyControl(kMixFaderId, 0);
    s.PreviewEffect()->ApplyControl(kInputFaderId, 32);
    return true;
  });
  ASSERT_EQ(applied, kOpSuccess);
  std::vector<int16_t> halved = audio;
  for (int16_t& s : halved) s = static_cast<int16_t>((s * 32) >> 6);
  EXPECT_EQ(ReadClip(1), halved);
  EXPECT_EQ(doc.effects.Preview(), nullptr);
  EXPECT_EQ(ApplyEffectToSelection(ctx, mixer, WaveEditorState{}, kDelayType,
                                   [](ApplyEffectSession&) {
                                     ADD_FAILURE() << "no dialog without a clip";
                                     return true;
                                   }),
            kOpNoSelection);
}

}  // namespace
