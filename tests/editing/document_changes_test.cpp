/*
 * Runs edits through DocumentChanges against an AudioEngine that is stopped, playing or recording,
 * and checks both the document and the engine's state afterwards. The fixture ties one document to
 * an engine on a null wave driver, so a real playback runs while parts and clip files change.
 * Part-list edits are expected to go on during playback, deleting a clip to stop it first, and a
 * recording, even a paused one, to refuse each change tried. Results are judged by comparing part
 * lists in order and by looking for the sample files in the pool folder.
 */
#include "editing/document_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "audio/audio_engine.h"
#include "foundation/op_result.h"
#include "platform/null_wave_driver.h"
#include "tests/editing/edit_fixture.h"
#include "tests/support/wait_until.h"

namespace {

struct AddedPart {
  int32_t track, start;
  uint32_t length;
};

// The same parts in the same order for every run: tracks, starts over the first ten seconds, lengths.
std::vector<AddedPart> PartsToAdd(int32_t count) {
  // A fixed seed gives the same sequence with every standard library, so a failure can be
  // repeated.
  std::mt19937 random(20);
  std::vector<AddedPart> parts;
  // The braces fix the order of the three draws: track, start, length. At 120 bpm a second is 960
  // ticks, so starts below 9600 fill ten seconds; a length of 0 can occur.
  for (int32_t i = 0; i < count; ++i)
    parts.push_back({static_cast<int32_t>(random() % 12), static_cast<int32_t>(random() % 9600),
                     static_cast<uint32_t>(random() % 2000)});
  return parts;
}

std::vector<PartRecord> PartsOf(const Arrangement& arrangement) {
  std::vector<PartRecord> parts;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i) parts.push_back(arrangement.Part(i));
  return parts;
}

// Order counts: the same parts listed in another order are different. Flags are compared too, so a
// changed selection also shows.
bool SameParts(const std::vector<PartRecord>& a, const std::vector<PartRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].track != b[i].track || a[i].clip != b[i].clip || a[i].start != b[i].start ||
        a[i].length != b[i].length || a[i].flags != b[i].flags)
      return false;
  }
  return true;
}

// The members are built in the order engine needs them: the driver, the engine on it, then the
// changes on the engine. The document and the progress come from the base class and outlive all
// three.
class DocumentChangesTest : public EditTest {
 protected:
  DocumentChangesTest() {
    doc.song.SetTempo(120);
    doc.song.SetFollowCursor(false);
    WriteClip(1, Ramp(44100));
    WriteClip(2, Ramp(44100));
  }
  // Stops the devices while the engine, driver and document still exist, also when an assertion
  // ended the test early.
  ~DocumentChangesTest() override { engine.StopDevices(); }

  void StartPlaying() {
    // A failed assertion leaves only this helper; the calling test would go on.
    ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 8}, CacheSettings{}));
    engine.EnableProcessing(true);
    engine.Play(0);
  }
  // Adds a part of 960 ticks, one second at 120 bpm. An AddPart result of 0 means that no part was
  // added, and is turned into an operation result for EditParts to return.
  int AddPart(int32_t track, int32_t clip, int32_t start) {
    return changes.EditParts([&](Arrangement& arrangement) {
      return arrangement.AddPart(track, clip, start, 960) > 0 ? kOpSuccess : kOpClipLimit;
    });
  }

  NullWaveDriver driver{8.0};
  AudioEngine engine{doc, driver};
  DocumentChanges changes{engine, progress};
};

TEST_F(DocumentChangesTest, PartsAddedWhilePlayingEndAsPartsAddedStopped) {
  const std::vector<AddedPart> toAdd = PartsToAdd(10000);
  Document stopped;
  // The reference list is filled directly, with no engine or DocumentChanges involved, from the
  // same parts in the same order.
  for (const AddedPart& part : toAdd) stopped.arrangement.AddPart(part.track, 1, part.start, part.length);

  StartPlaying();
  const int32_t tickBefore = engine.AudioTick();
  std::atomic<int32_t> refused = 0, loudest = 0;
  // Another thread than the test's, as the screens' thread is not the one that started the devices.
  std::thread editor([&] {
    for (const AddedPart& part : toAdd) {
      // Sampled before every addition and kept as a maximum, since a single reading could fall
      // where nothing sounds yet.
      loudest = std::max<int32_t>(loudest, engine.Mixer().MasterPeakLeft());
      const int result = changes.EditParts([&](Arrangement& arrangement) {
        return arrangement.AddPart(part.track, 1, part.start, part.length) > 0 ? kOpSuccess : kOpClipLimit;
      });
      if (result != kOpSuccess) ++refused;
    }
  });
  editor.join();
  // The render thread went on mixing the parts as they came, and goes on after.
  const int32_t tickAfterAdding = engine.AudioTick();
  EXPECT_GT(tickAfterAdding, tickBefore);
  EXPECT_GT(loudest, 0);
  EXPECT_TRUE(WaitUntil([&] { return engine.AudioTick() - tickAfterAdding >= 4 * 512; }));
  engine.Stop();

  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(SameParts(PartsOf(doc.arrangement), PartsOf(stopped.arrangement)));
  EXPECT_EQ(doc.arrangement.ProjectLength(), stopped.arrangement.ProjectLength());
}

TEST_F(DocumentChangesTest, WhileRecordingEveryChangeIsRefusedUntouched) {
  ASSERT_EQ(AddPart(0, 1, 0), kOpSuccess);
  ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 8}, CacheSettings{}));
  engine.EnableProcessing(true);
  doc.song.SetLatencyMs(0);
  ASSERT_EQ(engine.StartRecording(3, 0), kOpSuccess);
  // Taken after recording began, so whatever the start itself did to the list is not counted as a
  // change.
  const std::vector<PartRecord> before = PartsOf(doc.arrangement);

  // Shared by both callbacks below: it must stay false, which shows that a refusal comes before
  // the callback and not after it.
  bool ran = false;
  EXPECT_EQ(changes.EditParts([&](Arrangement&) {
    ran = true;
    return kOpSuccess;
  }),
            kOpRecordingBusy);
  EXPECT_EQ(changes.SetClipLength(1, 5), kOpRecordingBusy);
  EXPECT_EQ(changes.DeleteClip(1), kOpRecordingBusy);
  EXPECT_EQ(changes.Tidy(), kOpRecordingBusy);
  EXPECT_EQ(changes.DeleteAllClips(), kOpRecordingBusy);
  EXPECT_EQ(changes.InsertClip(2, 0, 0), kOpRecordingBusy);
  EXPECT_EQ(changes.ImportWav(SamplePath(2), 0).result, kOpRecordingBusy);
  EXPECT_EQ(changes.DivideSelected(100).result, kOpRecordingBusy);
  EXPECT_EQ(changes.EditClipAudio([&](EditContext&) {
    ran = true;
    return kOpSuccess;
  }),
            kOpRecordingBusy);
  engine.Pause();  // a paused recording still owns its part
  EXPECT_EQ(changes.DeleteClip(1), kOpRecordingBusy);
  EXPECT_FALSE(ran);
  EXPECT_EQ(engine.GetState(), AudioEngine::kPaused);
  EXPECT_TRUE(SameParts(PartsOf(doc.arrangement), before));
  EXPECT_TRUE(PathExists(SamplePath(1)));
  EXPECT_FALSE(PathExists(SamplePath(4)));  // no import: clip 3 is the take

  engine.Stop();
  // The same deletion that was refused above now succeeds, so only the recording stood in its way.
  EXPECT_EQ(changes.DeleteClip(1), kOpSuccess);
  EXPECT_FALSE(PathExists(SamplePath(1)));
}

TEST_F(DocumentChangesTest, ClipFileChangesStopThePlaybackThatReadsTheFiles) {
  ASSERT_EQ(AddPart(0, 1, 0), kOpSuccess);
  ASSERT_EQ(AddPart(1, 2, 0), kOpSuccess);
  StartPlaying();
  // Sound at the master shows that the clips are really being read before the edits begin.
  ASSERT_TRUE(WaitUntil([&] { return engine.Mixer().MasterPeakLeft() > 0; }));

  ASSERT_EQ(changes.SetClipLength(2, 480), kOpSuccess);  // a part-list change plays on
  EXPECT_EQ(engine.GetState(), AudioEngine::kPlaying);
  EXPECT_EQ(doc.arrangement.Part(1).length, 480u);

  EXPECT_EQ(changes.DeleteClip(1), kOpSuccess);
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_FALSE(doc.song.Playing());
  // No stream may remain on a deleted file, so the mixer has to have let go of them all, clip 2's
  // included.
  EXPECT_EQ(engine.Mixer().ActiveStreams(), 0);
  EXPECT_FALSE(PathExists(SamplePath(1)));
  // Clip 1's part went with its clip, so the part of clip 2 moves from index 1 to 0.
  ASSERT_EQ(doc.arrangement.PartCount(), 1);
  EXPECT_EQ(doc.arrangement.Part(0).clip, 2u);
}

TEST_F(DocumentChangesTest, AnInsertedClipIsOnePartOfItsLengthSelectedAlone) {
  ASSERT_EQ(AddPart(0, 1, 0), kOpSuccess);
  // Gives the insertion an existing selection to clear.
  doc.arrangement.SelectAll();
  ASSERT_FALSE(doc.pool.HasThumbnail(2));
  ASSERT_EQ(changes.InsertClip(2, 5, 1920), kOpSuccess);
  ASSERT_EQ(doc.arrangement.PartCount(), 2);
  const PartRecord& inserted = doc.arrangement.Part(1);
  EXPECT_EQ(inserted.clip, 2u);
  EXPECT_EQ(inserted.track, 5u);
  EXPECT_EQ(inserted.start, 1920);
  // 44 100 samples are one second, so 960 ticks at this tempo.
  EXPECT_EQ(inserted.length, static_cast<uint32_t>(doc.song.SamplesToTicks(44100)));
  EXPECT_TRUE(inserted.Selected());
  EXPECT_FALSE(doc.arrangement.Part(0).Selected());
  EXPECT_TRUE(doc.pool.HasThumbnail(2));

  // Fills the arrangement until AddPart returns 0, so the insertion below meets the part limit.
  while (doc.arrangement.AddPart(0, 1, 0, 10) != 0) {
  }
  EXPECT_EQ(changes.InsertClip(2, 5, 0), kOpClipLimit);
}

}  // namespace
