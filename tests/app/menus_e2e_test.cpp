// The File menu as a user works it: vantrel started without a project in a real window on a virtual X
// server with the loopback sound driver; a two-second take recorded, saved under a typed name, a new
// project started, the saved one loaded again from the file dialog, and the song exported as WAV.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "audio/offline_render.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

TEST(MenusAsAUser, ATakeSavedByNameComesBackAfterANewProjectAndExports) {
  TempFolder home;
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  const std::string out = home / "run";
  const std::string file = WindowPoint(15, 9);
  const ProgramRun run = DriveVantrel(
      home, "", out,
      {// Record and Stop two seconds apart on track 1.
       "twoclicks " + WindowPoint(15, 59) + " 2 " + WindowPoint(105, 59), "wait 0.5", "shot recorded",
       // File > Save Project...: the name typed over "noname".
       "click " + file, "click " + WindowPoint(30, 55), "wait 0.3", "type take", "key Return", "wait 0.5",
       // File > New Project...: the folder dialog's Ok on the folder listed, then the properties' Ok.
       "click " + file, "click " + WindowPoint(30, 22), "wait 0.3", "key Return", "wait 0.3", "key Return",
       "wait 0.5", "shot new",
       // File > Load Project...: the project picked in the file dialog with two taps.
       "click " + file, "click " + WindowPoint(30, 44), "wait 0.5", "click " + WindowPoint(50, 146),
       "click " + WindowPoint(50, 146), "wait 1", "shot loaded",
       // File > Export WAV: the name offered, then the notice.
       "click " + file, "click " + WindowPoint(30, 121), "wait 0.3", "key Return", "wait 2", "key Return",
       "wait 0.3"},
      "loopback");
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  Document saved;
  DocumentPrompts quiet;
  ASSERT_EQ(LoadProject(saved, home / "Data/take.vtproj", {}, quiet), kOpSuccess);
  ASSERT_EQ(saved.arrangement.PartCount(), 1);
  const int64_t samples = ClipSampleCount(saved.pool.Folder(), saved.arrangement.Part(0).clip);
  EXPECT_GT(samples, 44100);

  // The recorded part is on screen after the take and again after the load, not in the new project.
  const ServerWindow screen(out + "/geometry", kWindowScale);
  const XwdImage recorded(out + "/recorded.xwd"), fresh(out + "/new.xwd"), loaded(out + "/loaded.xwd");
  ASSERT_TRUE(recorded.Valid() && fresh.Valid() && loaded.Valid());
  EXPECT_EQ(screen.At(loaded, 80, 102), screen.At(recorded, 80, 102));
  EXPECT_NE(screen.At(fresh, 80, 102), screen.At(recorded, 80, 102));

  // The export: a 44-byte header and the song's frames.
  const std::string wav = ReadBytes(home / "Data/take.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
  uint32_t dataBytes = 0;
  memcpy(&dataBytes, wav.data() + 40, 4);
  EXPECT_EQ(dataBytes, wav.size() - 44);
  EXPECT_EQ(dataBytes / 4, SongMixFrames(saved));
}

}  // namespace
