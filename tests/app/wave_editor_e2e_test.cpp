// The wave editor as a user reaches it: vantrel in a real window on a virtual X server, the clip chosen on the
// editor page, a selection dragged with xdotool, and the selection band read back from the server's picture
// of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/wave_editor_page.h"
#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/thumbnail_file.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

TEST(WaveEditorAsAUser, ASelectionDraggedOnTheEditorShowsItsBand) {
  TempFolder home;
  Document doc;
  doc.pool.ChangeFolder(home / "Pool", true);
  NewClip clip;
  ASSERT_EQ(clip.Create(doc.pool, 0), kOpSuccess);
  std::vector<int16_t> samples(44100 * 4);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 2000 : -2000;  // a quiet square
  ASSERT_TRUE(clip.Write(samples.data(), samples.size()));
  ASSERT_EQ(clip.Finish(), kOpSuccess);
  clip.Keep();
  ASSERT_TRUE(CreateThumbnail(doc.pool.Folder(), clip.Number(), Document::SilentNotice()));
  doc.arrangement.AddPart(0, clip.Number(), 0, doc.song.SamplesToTicks(static_cast<int64_t>(samples.size())));
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));

  // The Editor tab, the clip from the chooser at the top right (its list opens below it), then beats 1 to 4
  // of the waveform (16 pixels a beat from x 21). The track view's double tap is tested in process: under
  // the sanitizers the program can take longer than the 250 ms of a double tap to handle one click.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(home, home / "song.vtproj", out,
                                      {"click " + WindowPoint(72, 309), "click " + WindowPoint(160, 29),
                                       "wait 0.3", "click " + WindowPoint(160, 46), "wait 0.3",
                                       "drag " + WindowPoint(37, 150) + " " + WindowPoint(85, 150), "wait 0.3",
                                       "shot selected"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const XwdImage selected(out + "/selected.xwd");
  ASSERT_TRUE(selected.Valid());
  const ServerWindow screen(out + "/geometry", kWindowScale);
  // Near the waveform's top, where the quiet clip draws nothing: the band between the dragged pixels only.
  const int32_t y = 89 + 12;
  EXPECT_EQ(screen.At(selected, 60, y), WaveEditorPage::kSelectionColour);
  EXPECT_EQ(screen.At(selected, 40, y), WaveEditorPage::kSelectionColour);
  EXPECT_NE(screen.At(selected, 30, y), WaveEditorPage::kSelectionColour);
  EXPECT_NE(screen.At(selected, 100, y), WaveEditorPage::kSelectionColour);
}

}  // namespace
