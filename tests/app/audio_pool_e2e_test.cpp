// The audio pool as a user reaches it: vantrel in a real window on a virtual X server, the File menu's
// "Audio Pool...", two WAV files imported and one of the new clips labelled with typed text, then the pool
// folder's files read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/op_result.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "project/document.h"
#include "project/project_file.h"
#include "tests/app/user_session.h"

namespace {

// A mono 16-bit WAV file of `frames` frames at 44 100 Hz.
void WriteWav(const std::string& path, uint32_t frames) {
  const auto le32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const auto le16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = frames * 2;
  std::string file = "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(44100) +
                     le32(88200) + le16(2) + le16(16) + "data" + le32(bytes);
  for (uint32_t i = 0; i < frames; ++i) file += le16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
  WriteBytes(path, file);
}

TEST(AudioPoolAsAUser, TwoFilesImportedAndOneLabelled) {
  TempFolder home;
  Document doc;
  const std::string pool = home / "Pool";
  doc.pool.ChangeFolder(pool, true);
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  WriteWav(pool + "/guitar.wav", 44100);
  WriteWav(pool + "/snare.wav", 22050);

  // File > Audio Pool..., Import, Select All, Ok, the group chooser's Ok ("General"); then the second clip,
  // Label, the typed label and the prompt's Ok; Done.
  const std::string out = home / "run";
  const ProgramRun run = DriveVantrel(
      home, home / "song.vtproj", out,
      {"click " + WindowPoint(15, 9), "click " + WindowPoint(40, 154), "wait 0.3", "click " + WindowPoint(200, 182),
       "wait 0.3", "click " + WindowPoint(40, 258), "click " + WindowPoint(145, 258), "wait 0.3",
       "click " + WindowPoint(135, 190), "wait 1", "shot imported", "click " + WindowPoint(50, 132),
       "click " + WindowPoint(200, 205), "wait 0.3", "type lead", "click " + WindowPoint(140, 227), "wait 0.3",
       "shot labelled", "click " + WindowPoint(200, 251)});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ClipSampleCount(pool, 1), 44100);
  EXPECT_EQ(ClipSampleCount(pool, 2), 22050);
  EXPECT_EQ(ReadClipLabel(pool, 1, 31), "guitar.wav");
  EXPECT_EQ(ReadClipLabel(pool, 2, 31), "lead");
}

}  // namespace
