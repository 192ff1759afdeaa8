// Automation as a user draws it: vantrel in a real window on a virtual X server, the Edit menu's
// "Controllers...", a volume ramp drawn on track 1 with the line tool, then the song played on the mixer
// page: track 1's fader, read back from the server's picture of the screen, moves up as the ramp rises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

TEST(ControllersAsAUser, AVolumeRampDrawnWithTheLineToolMovesTheFaderWhileTheSongPlays) {
  TempFolder home;
  Document doc;
  doc.pool.ChangeFolder(home / "Pool", true);
  NewClip clip;  // ten quiet seconds on track 1, so the song plays long enough
  ASSERT_EQ(clip.Create(doc.pool, 0), kOpSuccess);
  const std::vector<int16_t> samples(44100 * 10, 0);
  ASSERT_TRUE(clip.Write(samples.data(), samples.size()));
  ASSERT_EQ(clip.Finish(), kOpSuccess);
  clip.Keep();
  doc.arrangement.AddPart(0, clip.Number(), 0, doc.song.SamplesToTicks(44100 * 10));
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));

  // Edit > Controllers..., the line tool, a line from the lane's bottom left (value 1, half a second in) up
  // to its top (value 64, about 2.3 s in), "Done"; the Mixer tab, Space, and the mixer page at about 0.7 s
  // and 3 s.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(
      home, home / "song.vtproj", out,
      {"click " + WindowPoint(43, 9), "click " + WindowPoint(80, 187), "wait 0.3", "click " + WindowPoint(87, 240),
       "drag " + WindowPoint(35, 206) + " " + WindowPoint(165, 170), "wait 0.3", "click " + WindowPoint(200, 240),
       "click " + WindowPoint(168, 309), "key space", "wait 0.4", "shot early", "wait 2.3", "shot late",
       "key space"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const XwdImage early(out + "/early.xwd"), late(out + "/late.xwd");
  ASSERT_TRUE(early.Valid() && late.Valid());
  const ServerWindow screen(out + "/geometry", kWindowScale);
  // Track 1's fader runs down from y 120 at x 14..27: its thumb is the only thing there that moves.
  const auto moved = [&](int32_t top, int32_t bottom) {
    int changed = 0;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = 14; x < 28; ++x) changed += screen.At(early, x, y) != screen.At(late, x, y) ? 1 : 0;
    return changed;
  };
  EXPECT_GT(moved(120, 262), 50);
}

}  // namespace
