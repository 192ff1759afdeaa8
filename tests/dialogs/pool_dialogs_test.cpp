// The audio pool dialog, the group chooser and the insert clip dialog on the headless screen, over a pool in
// a temporary folder: what each command leaves in the pool's files and the arrangement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "dialogs/audio_pool_dialog.h"
#include "dialogs/group_chooser.h"
#include "dialogs/insert_clip_dialog.h"
#include "dialogs/multi_file_chooser.h"
#include "editing/document_changes.h"
#include "platform/files.h"
#include "platform/null_wave_driver.h"
#include "platform/program_folder.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/editing/edit_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"
#include "ui/prompt_text.h"

namespace {

// Runs the three dialogs against real clip files in a temporary folder, which serves as both
// program folder and pool. A test writes its clips first, queues taps or script steps, then opens
// the dialog, which blocks until a step closes it. Results are read back from the sample files,
// the labels and groups, the arrangement's parts and the mixer's preview state. Anything visible
// only while a dialog is open, such as a running preview or a message, has to be captured inside a
// step.
constexpr int32_t kGeneral = 0, kDrums = 2;

class PoolDialogsTest : public HeadlessScreen {
 protected:
  // The program folder is set outside the fixture's own members, so TearDown has to put it back;
  // otherwise later tests would keep pointing at this test's temporary folder.
  void SetUp() override {
    HeadlessScreen::SetUp();
    SetProgramFolder(home.path());
    doc.pool.ChangeFolder(home.path(), false);
  }
  void TearDown() override {
    SetProgramFolder(ProgramFolderFromEnvironment());
    HeadlessScreen::TearDown();
  }

  // A clip of 4410 samples in the group, or a WAV file outside the pool at the given rate.
  void WriteWav(const std::string& path, int32_t rate = 44100) {
    {
      // The inner block ends the writing before the header is patched below: FinishSampleFile
      // takes over the handle, so the bytes read back are those of the finished file.
      FileHandle file = OpenSampleFile(path, "wb", 0);
      ASSERT_TRUE(file);
      const std::vector<int16_t> samples = Ramp(4410);
      ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
      ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
    }
    // Patches the WAV header in place: offset 24 holds the sample rate and offset 28 the bytes per
    // second. With one channel of 16-bit samples that is rate * 2, so 22050 gives 44100. The
    // samples themselves stay as they are.
    std::string bytes = ReadBytes(path);
    const uint32_t byteRate = static_cast<uint32_t>(rate) * 2;
    memcpy(bytes.data() + 24, &rate, 4);
    memcpy(bytes.data() + 28, &byteRate, 4);
    WriteBytes(path, bytes);
  }
  // The sample file comes first and the group is recorded for it afterwards. An ASSERT that fails
  // in here leaves just this helper, not the calling test.
  void AddClip(int32_t clip, int32_t group) {
    WriteWav(PoolFilePath(home.path(), PoolFileKind::kSamples, clip));
    ASSERT_TRUE(SetClipGroup(home.path(), clip, group, Document::SilentNotice()));
  }
  bool ClipExists(int32_t clip) { return PathExists(PoolFilePath(home.path(), PoolFileKind::kSamples, clip)); }

  void Enter() {
    Key(kMsgKeyDown, kKeyReturn);
    Key(kMsgKeyUp, kKeyReturn);
  }
  // Opens the combo whose box is at (x, y), moves its choice down `steps` rows and closes it.
  void ChooseInCombo(int32_t x, int32_t y, int steps) {
    // The first tap opens the list and the second, on the same spot, closes it with the new
    // choice. Steps count from the row chosen at that moment, not from the top.
    Tap(x + 10, y + 5);
    for (int i = 0; i < steps; ++i) Key(kMsgKeyDown, kKeyDown);
    Tap(x + 10, y + 5);
  }
  Rect PoolArea() { return CentredRect(display, 230, kPoolDialogHeight); }
  // The clip list's row `row`.
  void TapClipRow(int32_t row) {
    const Rect area = PoolArea();
    // The row height follows the font, and half of it is added to hit the middle of the row. Row 0
    // begins 65 below the dialog's top.
    const int32_t rowHeight = FontSmall.height + 4;
    Tap(area.left + 20, area.top + 64 + 1 + row * rowHeight + rowHeight / 2);
  }
  int32_t RunPool() { return AudioPoolDialog(&display, window, engine, changes); }

  // Declaration order matters: the engine takes the document and driver, and the changes take the
  // engine and progress. Destruction runs in reverse, so the folder goes last.
  TempFolder home;
  Document doc;
  ScriptedProgress progress;
  NullWaveDriver driver{8.0};
  AudioEngine engine{doc, driver};
  DocumentChanges changes{engine, progress};
};

// With the filter on drums the rows are clips 2, 3 and 4. Row 0 is deleted twice, which removes 2
// and then 3. Had the filter fallen back to all groups after the first deletion, row 0 would have
// been clip 1.
TEST_F(PoolDialogsTest, TheGroupFilterOutlivesADelete) {
  AddClip(1, kGeneral);
  for (int32_t clip : {2, 3, 4}) AddClip(clip, kDrums);
  const Rect area = PoolArea();
  DialogScript script(time);
  script.Then([&] { ChooseInCombo(area.left + 10, area.top + 42, 3); })  // All, General, Bass, Drums
      .Then([&] {
        TapClipRow(0);
        TapWidget(kPoolDelete);
      })
      .Then([&] { Enter(); })  // Yes: clip 2 goes
      .Then([&] {
        TapClipRow(0);  // still the drums: clip 3, not clip 1
        TapWidget(kPoolDelete);
      })
      .Then([&] { Enter(); })
      .Then([&] { TapWidget(kPoolDone); });
  EXPECT_EQ(RunPool(), 1);
  EXPECT_TRUE(ClipExists(1));
  EXPECT_FALSE(ClipExists(2));
  EXPECT_FALSE(ClipExists(3));
  EXPECT_TRUE(ClipExists(4));
}

// a.wav has the usual rate and becomes clip 1, b.wav at 22050 is refused, and c.wav, though as
// good as a.wav, is never reached.
TEST_F(PoolDialogsTest, AnImportStopsAtTheFirstFailingFileWithOneMessage) {
  WriteWav(home / "a.wav");
  WriteWav(home / "b.wav", 22050);
  WriteWav(home / "c.wav");
  SurfacePtr withMessage;
  DialogScript script(time);
  script.Then([&] { TapWidget(kPoolImport); })
      .Then([&] {
        TapWidget(kMultiChooserSelectAll);
        TapWidget(kMultiChooserOk);
      })
      .Then([&] { ChooseInCombo(20, CentredRect(display, kGroupChooserWidth, kGroupChooserHeight).top + 45, 2); })
      .Then([&] { TapWidget(kGroupChooserOk); })
      .Then([&] { window.Post(kMsgSnapshot); })
      .Then([&] {
        // Copied because the next snapshot replaces this one. Enter then dismisses the message,
        // and the two pictures are compared after the dialog has closed.
        withMessage = CloneSurface(Snapshot(), 0, 0);
        Enter();
      })
      .Then([&] { window.Post(kMsgSnapshot); })
      .Then([&] { TapWidget(kPoolDone); });
  EXPECT_EQ(RunPool(), 1);
  ASSERT_NE(withMessage, nullptr);
  EXPECT_GT(CountDifferingPixels(*withMessage, Snapshot()), 2000);  // the message about b.wav, then gone
  EXPECT_TRUE(ClipExists(1));
  EXPECT_FALSE(ClipExists(2));  // neither b.wav nor c.wav became a clip
  EXPECT_EQ(ReadClipGroup(home.path(), 1), kDrums);
  EXPECT_EQ(ReadClipLabel(home.path(), 1, 31), "a.wav");
}

TEST_F(PoolDialogsTest, LabelAndFileInWriteTheClipsFilesAndTidyKeepsWhatPartsUse) {
  for (int32_t clip : {1, 2, 3}) AddClip(clip, kGeneral);
  // Gives clip 2 a part, which is what spares it from "Tidy" while the unused clips 1 and 3 go.
  ASSERT_GT(doc.arrangement.AddPart(0, 2, 0, 960), 0);
  const Rect chooser = CentredRect(display, kGroupChooserWidth, kGroupChooserHeight);
  DialogScript script(time);
  script.Then([&] {
          TapClipRow(1);
          TapWidget(kPoolLabel);
        })
      .Then([&] {
        // A keypad key's widget id is its character code, so the label is typed by tapping ids.
        for (char c : std::string("kick")) TapWidget(static_cast<uint16_t>(c));
        TapWidget(kPromptOk);
      })
      .Then([&] { TapWidget(kPoolFileIn); })  // the labelled clip is still the one chosen
      .Then([&] {
        // Two steps lead from General past Bass to Drums; the pool's filter needs three because
        // its list starts with All.
        ChooseInCombo(chooser.left + 10, chooser.top + 45, 2);
        TapWidget(kGroupChooserOk);
      })
      .Then([&] { TapWidget(kPoolTidy); })
      .Then([&] { Enter(); })
      .Then([&] { TapWidget(kPoolDone); });
  EXPECT_EQ(RunPool(), 1);
  EXPECT_EQ(ReadClipLabel(home.path(), 2, 31), "kick");
  EXPECT_EQ(ReadClipGroup(home.path(), 2), kDrums);
  EXPECT_FALSE(ClipExists(1));
  EXPECT_TRUE(ClipExists(2));
  EXPECT_FALSE(ClipExists(3));
  EXPECT_EQ(doc.arrangement.PartCount(), 1);
}

TEST_F(PoolDialogsTest, DeleteAllEmptiesThePoolAndTheArrangementAndDoneEndsThePreview) {
  for (int32_t clip : {1, 2}) AddClip(clip, kGeneral);
  // Clip 2 is in use, so "Delete All" must take its part out of the arrangement along with the
  // files.
  ASSERT_GT(doc.arrangement.AddPart(0, 2, 0, 960), 0);
  bool previewing = false;
  DialogScript script(time);
  script.Then([&] { TapWidget(kPoolPreview); })  // clip 1, chosen when the dialog opens
      .Then([&] {
        // Sampled before anything is deleted, since the preview has to be over by the time the
        // dialog returns.
        previewing = engine.Mixer().PreviewActive();
        TapWidget(kPoolDeleteAll);
      })
      .Then([&] { Enter(); })
      .Then([&] { TapWidget(kPoolDone); });
  EXPECT_EQ(RunPool(), 1);
  EXPECT_TRUE(previewing);
  EXPECT_FALSE(engine.Mixer().PreviewActive());
  EXPECT_FALSE(ClipExists(1));
  EXPECT_FALSE(ClipExists(2));
  EXPECT_EQ(doc.arrangement.PartCount(), 0);
}

TEST_F(PoolDialogsTest, InsertWaitsForAClipAndEveryWayOutEndsThePreview) {
  AddClip(1, kGeneral);
  AddClip(2, kDrums);
  const Rect area = CentredRect(display, kInsertClipWidth, kInsertClipHeight);
  bool previewing = false;
  DialogScript script(time);
  script.Then([&] { TapWidget(kInsertClipInsert); })  // nothing chosen: the dialog stays
      .Then([&] { ChooseInCombo(area.left + 10, area.top + 40, 3); })  // the drums only
      .Then([&] {
        // The filter leaves clip 2 as the single drum clip, so one step down selects it, and the
        // dialog returns its number, 2.
        ChooseInCombo(area.left + 10, area.top + 75, 1);
        TapWidget(kInsertClipPreview);
      })
      .Then([&] {
        previewing = engine.Mixer().PreviewActive();
        TapWidget(kInsertClipInsert);
      });
  EXPECT_EQ(InsertClipDialog(&display, window, engine), 2);
  EXPECT_TRUE(previewing);
  EXPECT_FALSE(engine.Mixer().PreviewActive());
  // Shows that the first "Insert" did not close the dialog: the steps after it could not all have
  // run otherwise.
  EXPECT_TRUE(script.Finished());

  TapWidget(kInsertClipCancel);
  EXPECT_EQ(InsertClipDialog(&display, window, engine), 0);
}

}  // namespace
