// Recording as a user makes it: vantrel in a real window on a virtual X server with the loopback sound
// driver, a track number, Record and Stop clicked with xdotool, then the clip file and the server's picture
// of the screen read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "project/project_file.h"
#include "project/song_position.h"
#include "tests/app/user_session.h"

namespace {

TEST(TransportAsAUser, ATakeRecordedWithTheButtonsLandsOnItsTrackWithItsLength) {
  TempFolder home;
  Document doc;
  doc.pool.ChangeFolder(home / "Pool", true);
  doc.arrangement.Colours().Set(2, 9);
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  constexpr int32_t kLatencyFrames = 2048;
  WriteBytes(home / "PREFS.XML",
             Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\" Latency=\"2048\"/>", true));

  // Track 3's number, then Record and Stop on the transport bar two seconds apart.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(
      home, home / "song.vtproj", out,
      {"click " + WindowPoint(10, 154), "wait 0.2", "twoclicks " + WindowPoint(15, 59) + " 2 " + WindowPoint(105, 59),
       "wait 0.3", "shot after"},
      "loopback");
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  // The clip holds the time between the two clicks as the program handled them, less the latency it
  // skips. xdotool sends them two seconds apart; the window system and the program take their time to
  // handle each (about 0.1 s more for the second here, more in a sanitized build on a busy machine), and the
  // take begins once both devices are in step. A quarter second either way covers that.
  SongPosition song;
  song.SetLatencyMs(kLatencyFrames * 1000 / 44100);
  const int64_t skip = song.TicksToSamples(song.LatencyTicks());
  const int64_t samples = ClipSampleCount(home / "Pool", 1);
  EXPECT_NEAR(static_cast<double>(samples), static_cast<double>(2 * 44100 - skip), 44100 / 4.0);

  // On screen: the new part in track 3's colour from the start of the song.
  const XwdImage after(out + "/after.xwd");
  ASSERT_TRUE(after.Valid());
  const Colour part = ServerWindow(out + "/geometry", kWindowScale).At(after, 90, 154);
  EXPECT_TRUE(part == TrackColours::PaletteColour(9) || part == TrackColours::BrightPaletteColour(9)) << part;
}

}  // namespace
