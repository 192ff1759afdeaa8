// The track view as a user drives it: vantrel in a real window on a virtual X server, a real pointer drag
// from xdotool, and the server's own picture of the screen read back at a few points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/page_backgrounds.h"
#include "app/track_view_drawing.h"
#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

TEST(TrackViewAsAUser, APartDraggedWithThePointerMovesOnScreen) {
  TempFolder home;
  Document doc;
  doc.pool.ChangeFolder(home / "Pool", true);
  NewClip clip;
  ASSERT_EQ(clip.Create(doc.pool, 0), kOpSuccess);
  const std::vector<int16_t> samples(88200, 1000);  // two seconds: four beats at 120 bpm
  ASSERT_TRUE(clip.Write(samples.data(), samples.size()));
  ASSERT_EQ(clip.Finish(), kOpSuccess);
  clip.Keep();
  doc.arrangement.AddPart(0, clip.Number(), 0, 1920);
  doc.arrangement.Colours().Set(0, 9);
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));

  // The part fills x 61..125 of the first row; it is dragged four beats (64 screen pixels) right.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(home, home / "song.vtproj", out,
                                      {"shot before", "drag " + WindowPoint(90, 106) + " " + WindowPoint(154, 106),
                                       "wait 0.3", "shot after"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const ServerWindow screen(out + "/geometry", kWindowScale);
  ASSERT_EQ(screen.Width(), 240 * kWindowScale) << screen.Text();
  const auto pixel = [&](const XwdImage& image, int x, int y) { return screen.At(image, x, y); };
  const XwdImage before(out + "/before.xwd");
  const XwdImage after(out + "/after.xwd");
  ASSERT_TRUE(before.Valid());
  ASSERT_TRUE(after.Valid());
  // Before: the part in its track colour, the play cursor at tick 0 down the empty rows.
  EXPECT_EQ(pixel(before, 110, 108), TrackColours::PaletteColour(9));
  EXPECT_EQ(pixel(before, 170, 108), kRowEven);
  EXPECT_EQ(pixel(before, 61, 150), kPlayCursorColour);
  // After: the part, selected and so bright, four beats on; its old place is empty.
  EXPECT_EQ(pixel(after, 110, 108), kRowEven);
  EXPECT_EQ(pixel(after, 170, 108), TrackColours::BrightPaletteColour(9));
}

}  // namespace
