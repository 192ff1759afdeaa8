// The track view's Edit menu on the application: what each command leaves in the arrangement. Nobody is at
// the headless screen, so the questions are answered No.
#include "app/track_edit_commands.h"

#include <gtest/gtest.h>

#include "app/menus.h"
#include "tests/app/main_screen_fixture.h"

namespace {

using TrackEditCommandsTest = MainScreenFixture;

TEST_F(TrackEditCommandsTest, EachCommandLeavesThePartsItShould) {
  Open();
  const int32_t clip = MakeClip(1);
  Parts().AddPart(0, clip, 0, 960);
  Parts().AddPart(1, clip, 1000, 960);
  const auto selected = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < Parts().PartCount(); ++i) n += Parts().Part(i).Selected() ? 1 : 0;
    return n;
  };

  TrackEditCommand(*app, kCutItem);  // nothing selected: a notice only
  EXPECT_EQ(Parts().PartCount(), 2);
  TrackEditCommand(*app, kSelectAllItem);
  EXPECT_EQ(selected(), 2);
  TrackEditCommand(*app, kDeleteItem);  // answered No
  TrackEditCommand(*app, kDivideItem);  // answered No
  EXPECT_EQ(Parts().PartCount(), 2);
  TrackEditCommand(*app, kQuantizeItem);  // 1000 snaps to 960
  EXPECT_EQ(Parts().Part(1).start, 960);
  TrackEditCommand(*app, kCloneItem);
  EXPECT_EQ(Parts().PartCount(), 4);
  TrackEditCommand(*app, kRemoveSelectionItem);
  EXPECT_EQ(selected(), 0);

  Parts().SelectAll();
  TrackEditCommand(*app, kCutItem);
  EXPECT_EQ(Parts().PartCount(), 0);
  app->Engine().Locate(4800);
  TrackEditCommand(*app, kPasteItem);
  ASSERT_EQ(Parts().PartCount(), 4);
  EXPECT_GE(Parts().Part(0).start, 4800);
}

}  // namespace
