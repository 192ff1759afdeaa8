// The pool's menu commands on the main screen: the File menu's audio pool and pool folder, the track view's
// Edit menu inserting a clip from the pool.
#include "app/pool_commands.h"

#include <gtest/gtest.h>

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "platform/files.h"
#include "pool/pool_names.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"

namespace {

class PoolCommandsTest : public MainScreenFixture {
 protected:
  void PostTap(int32_t x, int32_t y) {
    window.Post(kMsgPenDown, 0, PackWords(x, y));
    window.Post(kMsgPenUp, 0, PackWords(x, y));
  }
  void PostEnter() {
    window.Post(kMsgKeyDown, kKeyReturn);
    window.Post(kMsgKeyUp, kKeyReturn);
  }
  bool ClipExists(int32_t clip) {
    return PathExists(PoolFilePath(app->Pool().Folder(), PoolFileKind::kSamples, clip));
  }
  // Menu items and dialog buttons on the 240 x 320 screen.
  static constexpr int32_t kFileButtonX = 15, kEditButtonX = 43, kMenuButtonY = 9;
};

TEST_F(PoolCommandsTest, TheFileMenuOpensTheAudioPool) {
  Open();
  const int32_t first = MakeClip(1);
  MakeClip(1);
  DialogScript script(time);
  script.Then([&] { PostTap(40, 154); })  // "Audio Pool..."
      .Then([&] { PostTap(200, 113); })     // "Delete" on the first clip, chosen when the dialog opens
      .Then([&] { PostEnter(); })           // "Yes"
      .Then([&] { PostTap(200, 251); });    // "Done"
  Tap(kFileButtonX, kMenuButtonY);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(ClipExists(first));
  EXPECT_TRUE(ClipExists(first + 1));
}

TEST_F(PoolCommandsTest, InsertClipFromPoolPutsThePartOnTheRecordTrackAtThePlayPosition) {
  Open();
  MakeClip(1);
  const int32_t second = MakeClip(2);
  Tap(10, RowY(2));            // record on track 3
  Tap(X(1000), RowY(5));       // the play position, snapped to the beat: 960
  DialogScript script(time);
  script.Then([&] { PostTap(80, 100); })  // "Insert Clip from Pool..."
      .Then([&] {
        PostTap(30, 165);  // the clip chooser opens
        PostTap(50, 198);  // its second clip
      })
      .Then([&] { PostTap(135, 215); });  // "Insert"
  Tap(kEditButtonX, kMenuButtonY);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(Parts().PartCount(), 1);
  const PartRecord& part = Parts().Part(0);
  EXPECT_EQ(part.clip, static_cast<uint32_t>(second));
  EXPECT_EQ(part.track, 2u);
  EXPECT_EQ(part.start, 960);
  EXPECT_EQ(part.length, static_cast<uint32_t>(Song().SamplesToTicks(2 * 44100)));
  EXPECT_TRUE(part.Selected());
}

TEST_F(PoolCommandsTest, ProjectFolderMovesThePoolToTheChosenFolder) {
  Open();
  MakeFolder(home / "Other");
  DialogScript script(time);
  // The folder dialog lists the pool folder's folders; "<<" goes up to the program folder, where "Other"
  // is its second folder after "Data".
  const Rect area = CentredRect(*app->GetDisplay(), 220, 220);
  script.Then([&] { PostTap(40, 142); })  // "Project Folder..."
      .Then([&] { PostTap(area.right - 20, area.top + 45); })  // "<<"
      .Then([&] {
        const int32_t secondRow = area.top + 40 + 20 + 1 + 17 + 8;
        PostTap(area.left + 40, secondRow);
        PostTap(area.left + 40, secondRow);  // opened
      })
      .Then([&] { PostTap(area.right - 90, area.bottom - 17); })  // "Ok"
      .Then([&] { PostEnter(); });  // the notice
  Tap(kFileButtonX, kMenuButtonY);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(app->Pool().Folder(), home / "Other");
}

}  // namespace
