#include "audio/playback_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/thread_priority.h"
#include "tests/audio/mixer_fixture.h"

namespace {

constexpr int32_t kBlockFrames = 512;

class PlaybackMixerTest : public MixerFixture {
 protected:
  PlaybackMixerTest() {
    std::lock_guard lock(doc.mixingLock);
    mixer.Prepare(4096, kBlockFrames);
    mixer.SetPoolFolder(folder.path());
  }

  // The mixer runs under the mixing lock, as the render thread and the transport run it.
  template <typename Call>
  auto Locked(Call call) {
    std::lock_guard lock(doc.mixingLock);
    return call();
  }
  bool StartStream(int32_t clip, int32_t track, int64_t offset, int64_t endBytes) {
    return Locked([&] { return mixer.StartStream(clip, track, offset, endBytes); });
  }
  void CloseStreams() {
    Locked([&] { mixer.CloseStreams(); });
  }
  bool StartPreview(int32_t clip, int64_t first, int64_t count) {
    return Locked([&] { return mixer.StartPreview(clip, first, count); });
  }
  bool StopPreview() {
    return Locked([&] { return mixer.StopPreview(); });
  }

  // Unity volume, the whole signal to the left, so the left output is the track's sample.
  void Unity(int32_t track) {
    doc.mixer.strips[static_cast<size_t>(track)].volume = 64;
    doc.mixer.strips[static_cast<size_t>(track)].pan = 0;
    doc.mixer.strips[MixerState::kMasterStrip].volume = 64;
  }

  std::vector<int16_t> Mix(int32_t frames) {
    std::vector<int16_t> block(2 * static_cast<size_t>(frames), 0x5555);
    Locked([&] { mixer.MixBlock(block.data(), 2 * frames); });
    return block;
  }
  std::vector<int16_t> MixArrangement(int64_t position, int32_t frames) {
    std::vector<int16_t> block(2 * static_cast<size_t>(frames), 0x5555);
    Locked([&] { mixer.MixArrangement(position, block.data(), frames); });
    return block;
  }

  PlaybackMixer mixer{doc};
};

TEST_F(PlaybackMixerTest, VolumePanAndMasterInSixtyFourths) {
  const struct {
    int16_t sample;
    int32_t volume, pan, master;
    int16_t left, right;
  } kCases[] = {
      {1000, 64, 32, 64, 500, 500}, {-1001, 64, 32, 64, -500, -501}, {32767, 48, 32, 48, 9216, 9215},
      {1000, 64, 0, 64, 1000, 0},   {1000, 64, 64, 64, 0, 1000},     {-32768, 64, 0, 64, -32768, 0},
      {1000, 0, 32, 64, 0, 0},
  };
  int32_t clip = 1;
  for (const auto& c : kCases) {
    WriteConstantClip(clip, c.sample, 1000);
    doc.mixer.strips[3].volume = c.volume;
    doc.mixer.strips[3].pan = c.pan;
    doc.mixer.strips[MixerState::kMasterStrip].volume = c.master;
    ASSERT_TRUE(StartStream(clip, 3, 0, 2000));
    const std::vector<int16_t> block = Mix(64);
    EXPECT_EQ(block[0], c.left) << c.sample << " pan " << c.pan;
    EXPECT_EQ(block[1], c.right) << c.sample << " pan " << c.pan;
    EXPECT_EQ(block[126], c.left);
    CloseStreams();
    ++clip;
  }
}

TEST_F(PlaybackMixerTest, SumsSaturateOnTheTrackAndAtTheOutput) {
  WriteConstantClip(1, 30000, 1000);
  WriteConstantClip(2, -30000, 1000);
  Unity(0);
  Unity(1);
  // Two parts on one track add up in its channel, held to 16 bits before the fader halves them.
  doc.mixer.strips[0].volume = 32;
  ASSERT_TRUE(StartStream(1, 0, 0, 2000));
  ASSERT_TRUE(StartStream(1, 0, 0, 2000));
  EXPECT_EQ(Mix(8)[0], 16383);
  CloseStreams();

  // Two tracks add up beyond 16 bits and the output saturates.
  doc.mixer.strips[0].volume = 64;
  for (const auto& [clip, expected] : {std::pair{1, 32767}, std::pair{2, -32768}}) {
    ASSERT_TRUE(StartStream(clip, 0, 0, 2000));
    ASSERT_TRUE(StartStream(clip, 1, 0, 2000));
    EXPECT_EQ(Mix(8)[0], expected);
    CloseStreams();
  }
}

TEST_F(PlaybackMixerTest, TwelveStreamsAtMostAndMissingClipsNeverStart) {
  WriteConstantClip(1, 100, 1000);
  for (int32_t n = 0; n < PlaybackMixer::kStreamSlots; ++n) EXPECT_TRUE(StartStream(1, n % 12, 0, 2000));
  EXPECT_FALSE(StartStream(1, 0, 0, 2000));
  EXPECT_EQ(mixer.ActiveStreams(), 12);
  CloseStreams();
  EXPECT_FALSE(StartStream(7, 0, 0, 2000));
  EXPECT_FALSE(StartStream(1, 12, 0, 2000));
  EXPECT_EQ(mixer.ActiveStreams(), 0);
}

TEST_F(PlaybackMixerTest, SoloWinsOverMuteAndRecordingCanSilenceEverything) {
  const int16_t kValues[] = {1, 10, 100};
  for (int32_t track = 0; track < 3; ++track) {
    WriteConstantClip(track + 1, kValues[track], 1000);
    Unity(track);
  }
  const struct {
    int32_t solo, mute, recording, muteDuringRecord;
    int16_t left;
  } kCases[] = {
      {0, 0, 0, 0, 111},    {0, 0b100, 0, 0, 11}, {0b100, 0b100, 0, 0, 100}, {0b100, 0, 0, 0, 100},
      {0b011, 0, 0, 0, 11}, {0b100, 0, 1, 1, 0},  {0, 0, 1, 0, 111},         {0, 0, 0, 1, 111},
  };
  for (const auto& c : kCases) {
    doc.mixer.soloMask = c.solo;
    doc.mixer.muteMask = c.mute;
    mixer.recording = c.recording;
    mixer.muteDuringRecord = c.muteDuringRecord;
    for (int32_t track = 0; track < 3; ++track) ASSERT_TRUE(StartStream(track + 1, track, 0, 2000));
    EXPECT_EQ(Mix(16)[0], c.left) << "solo " << c.solo << " mute " << c.mute << " rec " << c.recording;
    CloseStreams();
  }
}

TEST_F(PlaybackMixerTest, SilentStreamsKeepTheirPlaceAndCloseAtTheirEnd) {
  WriteRampClip(1, 1000);
  Unity(0);
  ASSERT_TRUE(StartStream(1, 0, 0, 2 * 1000));
  doc.mixer.SetMute(0, true);
  EXPECT_EQ(Mix(100)[0], 0);
  doc.mixer.SetMute(0, false);
  EXPECT_EQ(Mix(100)[0], 100);
  CloseStreams();

  // A silent stream is dropped once it passes the part's end; an audible one plays to its file's end.
  ASSERT_TRUE(StartStream(1, 0, 0, 2 * 150));
  doc.mixer.SetMute(0, true);
  Mix(100);
  EXPECT_EQ(mixer.ActiveStreams(), 1);
  Mix(100);
  EXPECT_EQ(mixer.ActiveStreams(), 0);

  doc.mixer.SetMute(0, false);
  ASSERT_TRUE(StartStream(1, 0, 900, 2 * 50));
  const std::vector<int16_t> block = Mix(150);
  EXPECT_EQ(block[2 * 99], 999);
  EXPECT_EQ(block[2 * 100], 0);  // the clip ended
  EXPECT_EQ(mixer.ActiveStreams(), 0);
}

TEST_F(PlaybackMixerTest, PartsStartAtTheExactFrameOfTheirStart) {
  // At 120 bpm, tick 96 is sample 4410 and tick 192 sample 8820.
  WriteConstantClip(1, 1000, 20000);
  WriteConstantClip(2, 2000, 20000);
  Unity(0);
  Unity(1);
  doc.arrangement.AddPart(0, 1, 96, 0);
  doc.arrangement.AddPart(1, 2, 192, 0);
  doc.arrangement.StartScanAt(0);
  const std::vector<int16_t> block = MixArrangement(4000, 5000);
  EXPECT_EQ(block[2 * 409], 0);
  EXPECT_EQ(block[2 * 410], 1000);
  EXPECT_EQ(block[2 * 4819], 1000);
  EXPECT_EQ(block[2 * 4820], 3000);
  EXPECT_EQ(doc.arrangement.PlayScanPart(), 2);
}

TEST_F(PlaybackMixerTest, PartsAlreadyReachedStartWithTheirOffset) {
  WriteRampClip(1, 5000);
  Unity(0);
  doc.arrangement.AddPart(0, 1, 0, 0);
  doc.arrangement.StartScanAt(0);
  // A part at sample 0 is not started inside a block that reaches it (a count-in's last block) ...
  EXPECT_EQ(MixArrangement(-100, 200)[2 * 150], 0);
  EXPECT_EQ(mixer.ActiveStreams(), 0);
  // ... but by the next, with that block's offset into the clip.
  EXPECT_EQ(MixArrangement(100, 200)[0], 100);
}

TEST_F(PlaybackMixerTest, PartsThatAreOverLeaveTheSlotsToPartsStartingNow) {
  // Twelve parts end at tick 480 (sample 22050), where a part on track 0 begins; playback starts there.
  WriteConstantClip(1, 1000, 22050);
  WriteConstantClip(2, 2000, 22050);
  Unity(0);
  for (int32_t track = 0; track < 12; ++track) doc.arrangement.AddPart(track, 1, 0, 480);
  doc.arrangement.AddPart(0, 2, 480, 480);
  doc.arrangement.StartScanAt(480);
  EXPECT_EQ(MixArrangement(22050, 64)[0], 2000);
  EXPECT_EQ(mixer.ActiveStreams(), 1);
}

TEST_F(PlaybackMixerTest, TheClipBeingRecordedAndMissingClipsAreSkipped) {
  WriteConstantClip(1, 1000, 5000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  doc.arrangement.AddPart(1, 9, 0, 0);  // no such clip
  doc.arrangement.StartScanAt(0);
  mixer.recording = 1;
  mixer.recordingClip = 1;
  MixArrangement(0, 64);
  EXPECT_EQ(mixer.ActiveStreams(), 0);
  EXPECT_EQ(doc.arrangement.PlayScanPart(), 2);
}

TEST_F(PlaybackMixerTest, MetersShowTheFrameMixedALatencyAgo) {
  WriteConstantClip(1, 64, 100000);
  Unity(0);
  // 47 ms hold four 512-frame buffers: a ring of five frames shows the block mixed two blocks before.
  const struct {
    int32_t latency;
    int32_t lag;
  } kCases[] = {{47, 2}, {0, 0}, {200, 15}};
  for (const auto& c : kCases) {
    mixer.Meters().SetDelay(c.latency, kBlockFrames);
    for (int32_t n = 0; n < 20; ++n) Mix(64);  // the master peak of the previous case decays away
    ASSERT_TRUE(StartStream(1, 0, 0, 200000));
    for (int32_t n = 0; n < 30; ++n) {
      doc.mixer.strips[0].volume = n + 1;  // the block's peak is n + 1
      Mix(64);
      const MeterRing::Frame shown = mixer.Meters().Display();
      if (n < c.lag) continue;
      EXPECT_EQ(shown[0], n + 1 - c.lag) << "latency " << c.latency << " block " << n;
      EXPECT_EQ(shown[MeterRing::kMasterValue], n + 1 - c.lag);
    }
    CloseStreams();
  }
}

TEST_F(PlaybackMixerTest, AuxReturnsThatAreOffAreNeverCalled) {
  WriteConstantClip(1, 1000, 5000);
  Unity(0);
  doc.mixer.strips[0].auxSendOn[0] = 1;
  doc.mixer.strips[0].auxSend[0] = 64;
  CountingEffect* bus = BusEffect(0);
  const struct {
    int32_t level, on;
    int32_t calls;
    int16_t left;
  } kCases[] = {{0, 1, 0, 1000}, {32, 0, 0, 1000}, {32, 1, 16, 2000}};
  for (const auto& c : kCases) {
    doc.mixer.auxReturn[0] = c.level;
    doc.mixer.auxReturnOn[0] = c.on;
    bus->sampleCalls = 0;
    ASSERT_TRUE(StartStream(1, 0, 0, 10000));
    const std::vector<int16_t> block = Mix(16);
    EXPECT_EQ(bus->sampleCalls, c.calls);
    // The return (twice the send, at half level) goes to both sides at full width.
    EXPECT_EQ(block[0], c.left);
    EXPECT_EQ(block[1], c.left - 1000);
    CloseStreams();
  }
}

TEST_F(PlaybackMixerTest, InsertsRunOnEveryTrackThatHasThemSwitchedOn) {
  WriteConstantClip(1, 1000, 5000);
  Unity(0);
  CountingEffect* played = Insert(0, 1);
  CountingEffect* idle = Insert(7, 2);
  CountingEffect* off = Insert(4, 0);
  doc.mixer.insertOn[4][0] = 0;
  ASSERT_TRUE(StartStream(1, 0, 0, 10000));
  EXPECT_EQ(Mix(16)[0], 500);  // the insert halved the track
  EXPECT_EQ(played->blockCalls, 1);
  EXPECT_EQ(idle->blockCalls, 1);  // its tails still run without a stream
  EXPECT_EQ(off->blockCalls, 0);
}

TEST_F(PlaybackMixerTest, ControllerEventsReachTheMixerAndTheEffects) {
  CountingEffect* bus = BusEffect(1);
  CountingEffect* insert = Insert(2, 0);
  ControllerList& lanes = doc.arrangement.Controllers();
  const auto target = [](int32_t type, int32_t parameter) {
    return static_cast<uint8_t>(type | parameter << 4);
  };
  lanes.Set(target(1, 0), 2, 0, 16);   // volume
  lanes.Set(target(2, 0), 2, 0, 3);    // pan
  lanes.Set(target(3, 5), 2, 0, 40);   // send to bus 1
  lanes.Set(target(4, 2), 2, 0, 7);    // parameter 2 of bus 2's effect
  lanes.Set(target(6, 3), 2, 0, 9);    // parameter 3 of the track's first insert
  lanes.Set(target(10, 0), 2, 0, 50);  // return level of bus 2
  lanes.Set(target(1, 0), 2, 480, 60);
  doc.arrangement.StartScanAt(0);

  MixArrangement(0, 64);
  const ChannelStrip& strip = doc.mixer.strips[2];
  EXPECT_EQ(strip.volume, 16);
  EXPECT_EQ(strip.pan, 3);
  EXPECT_EQ(strip.auxSend[0], 40);
  EXPECT_EQ(std::pair(bus->lastParameter, bus->lastValue), std::pair(2, 7));
  EXPECT_EQ(std::pair(insert->lastParameter, insert->lastValue), std::pair(3, 9));
  EXPECT_EQ(doc.mixer.auxReturn[1], 50);

  // Tick 480 is sample 22050: not yet, then due.
  MixArrangement(22000, 64);
  EXPECT_EQ(strip.volume, 16);
  MixArrangement(22050, 64);
  EXPECT_EQ(strip.volume, 60);
}

TEST_F(PlaybackMixerTest, ControllersWaitForTheCountInToEnd) {
  doc.arrangement.Controllers().Set(1, 0, 0, 10);
  doc.arrangement.StartScanAt(0);
  doc.song.SetCountInBars(1);
  doc.song.Start(0);
  MixArrangement(-1000, 64);
  EXPECT_EQ(doc.mixer.strips[0].volume, MixerState::kDefaultVolume);
  MixArrangement(0, 64);
  EXPECT_EQ(doc.mixer.strips[0].volume, 10);
}

TEST_F(PlaybackMixerTest, PreviewPlaysOverTheMixUntilItsEnd) {
  WriteRampClip(1, 1000);
  doc.mixer.strips[MixerState::kMasterStrip].volume = 0;  // the preview ignores every fader
  // A whole-clip preview from sample 100: the end lies beyond 32 bits and the file's end stops it.
  ASSERT_TRUE(StartPreview(1, 100, 2147483647));
  std::vector<int16_t> block = Mix(64);
  EXPECT_EQ(block[0], 100);
  EXPECT_EQ(block[1], 100);
  EXPECT_EQ(block[2 * 63 + 1], 163);
  for (int n = 0; n < 14; ++n) Mix(64);
  EXPECT_FALSE(mixer.PreviewActive());

  // A counted preview stops at its count, through the preview effect unless it is bypassed.
  doc.effects.ReplaceEffect(PreviewSlot{}, 1);
  for (const auto& [bypass, first] : {std::pair{0, 50}, std::pair{1, 100}}) {
    doc.mixer.previewBypass = bypass;
    ASSERT_TRUE(StartPreview(1, 100, 50));
    block = Mix(64);
    EXPECT_EQ(block[0], first);
    EXPECT_EQ(block[2 * 49], bypass ? 149 : 74);
    EXPECT_EQ(block[2 * 50], 0);
    EXPECT_FALSE(mixer.PreviewActive());
    EXPECT_FALSE(StopPreview());
  }
  EXPECT_FALSE(StartPreview(5, 0, 10));
}

}  // namespace

// The worker takes tracks and buses of a block with effects; what it mixes must be what one thread mixes,
// sample for sample, across blocks of every length (real, stateful effects on every track and bus, two
// streams on one track).
TEST(PlaybackMixerWorker, MixesWhatOneThreadMixes) {
  TempFolder folder;
  constexpr size_t kClipFrames = 30000;
  for (int32_t clip = 1; clip <= 13; ++clip) {
    std::vector<int16_t> samples(kClipFrames);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>(((i * (40 + 7 * clip)) % 2000) * 12 - 12000);
    FileHandle file = OpenSampleFile(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip), "wb", 0);
    ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
    ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  }
  const auto mix = [&](bool worker) {
    Document doc;
    doc.pool.ChangeFolder(folder.path(), false);
    constexpr int32_t kInserts[] = {6, 3, 2};  // equaliser, reverb, chorus
    for (int32_t track = 0; track < MixerState::kTracks; ++track) {
      ChannelStrip& strip = doc.mixer.strips[static_cast<size_t>(track)];
      strip.pan = track * 5;
      for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus) {
        strip.auxSendOn[bus] = 1;
        strip.auxSend[bus] = 20 + 10 * bus;
      }
      for (int32_t insert = 0; insert < 3; ++insert) {
        doc.effects.ReplaceEffect(TrackInsertSlot{track, insert}, kInserts[(track + insert) % 3]);
        doc.mixer.insertOn[track][insert] = 1;
      }
    }
    for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus) {
      doc.effects.ReplaceEffect(BusSlot{bus}, bus == 1 ? 1 : 3);  // reverbs and a delay
      doc.mixer.auxReturn[bus] = 40;
      doc.mixer.auxReturnOn[bus] = 1;
    }
    PlaybackMixer mixer(doc);
    std::vector<int16_t> out;
    std::lock_guard lock(doc.mixingLock);
    mixer.Prepare(4096, 1024);
    mixer.SetPoolFolder(folder.path());
    if (worker) mixer.StartWorker(kThreadPriorityNormal);
    // Eleven tracks play (the twelfth runs its effects' tails), one of them two clips.
    for (int32_t track = 0; track < 11; ++track)
      EXPECT_TRUE(mixer.StartStream(track + 1, track, 0, 2 * int64_t{kClipFrames}));
    EXPECT_TRUE(mixer.StartStream(13, 3, 0, 2 * int64_t{kClipFrames}));
    for (const int32_t frames : {512, 1024, 17, 300, 512, 1, 1000, 512, 512, 64}) {
      std::vector<int16_t> block(2 * static_cast<size_t>(frames));
      mixer.MixBlock(block.data(), 2 * frames);
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  };
  const std::vector<int16_t> alone = mix(false);
  EXPECT_NE(std::count(alone.begin(), alone.end(), 0), static_cast<ptrdiff_t>(alone.size()));
  EXPECT_EQ(mix(true), alone);
}
