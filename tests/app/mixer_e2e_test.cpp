// Mixing as a user does: vantrel in a real window on a virtual X server, the Mixer tab clicked, track 1's
// fader dragged to the bottom with xdotool, then Space to play two equally loud tracks: the meters, which
// show each track after its fader, are read back from the server's picture of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

TEST(MixerAsAUser, ATrackWhoseFaderIsDraggedDownFallsSilentOnTheMeters) {
  TempFolder home;
  Document doc;
  doc.pool.ChangeFolder(home / "Pool", true);
  for (int32_t track = 0; track < 2; ++track) {
    NewClip clip;
    ASSERT_EQ(clip.Create(doc.pool, 0), kOpSuccess);
    const std::vector<int16_t> samples(44100 * 10, 16000);
    ASSERT_TRUE(clip.Write(samples.data(), samples.size()));
    ASSERT_EQ(clip.Finish(), kOpSuccess);
    clip.Keep();
    doc.arrangement.AddPart(track, clip.Number(), 0, doc.song.SamplesToTicks(44100 * 10));
  }
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  WriteBytes(home / "PREFS.XML",
             Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\" Latency=\"2048\"/>", true));

  // The Mixer tab; track 1's fader thumb (the fader runs down from y 120) to below the fader's end; Space.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(home, home / "song.vtproj", out,
                                      {"click " + WindowPoint(168, 309), "drag " + WindowPoint(21, 156) + " " +
                                       WindowPoint(21, 300), "key space", "wait 1", "shot playing"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const XwdImage playing(out + "/playing.xwd");
  ASSERT_TRUE(playing.Valid());
  const ServerWindow screen(out + "/geometry", kWindowScale);
  const auto pixel = [&](int x, int y) { return screen.At(playing, x, y); };
  // The fifth segment (-36 dB) of each meter, whose bottom is the fader's: lit yellow for track 2 (16 000
  // at the default fader is -8.7 dB), a quarter as bright for track 1.
  const int32_t faderBottom = 120 + (320 - 178) - 1;
  const int32_t fifth = faderBottom - 4 * 5 - 1;
  EXPECT_EQ(pixel(40 + 8, fifth), 0xFFE0);
  EXPECT_EQ(pixel(8, fifth), 0x39E0);
}

}  // namespace
