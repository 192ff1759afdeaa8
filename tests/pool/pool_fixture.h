/*
 * Shared setup for the pool tests: helpers that write finished clips and name pool files, a notice
 * that records its calls, and a fixture that wires an AudioPool to its collaborators in a
 * temporary folder. Tests act through the pool and then inspect the arrangement, the thumbnails or
 * the files directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/wait_notice.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "pool/audio_pool.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/arrangement.h"
#include "project/song_position.h"
#include "tests/support/temp_folder.h"

// Remembers the notices shown.
class NoticeLog : public WaitNotice {
 public:
  void Show(const char* title) override { shown.push_back(title); }
  void Hide() override { ++hidden; }

  std::vector<std::string> shown;
  int hidden = 0;
};

// A clip sample file holding `samples`.
inline void WriteClip(const std::string& folder, int32_t clip, const std::vector<int16_t>& samples) {
  FileHandle file = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "wb", 0);
  ASSERT_TRUE(file);
  ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
  // Moving the handle hands it over to be finished and closed, so the clip is complete on disk
  // when this returns.
  ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
}

inline std::string PoolFile(const TempFolder& folder, PoolFileKind kind, int32_t clip) {
  return PoolFilePath(folder.path(), kind, clip);
}

// A pool in its own program folder, with the arrangement, song position and preview cache it works with.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    SetProgramFolder(home.path());
    pool.ChangeFolder(home.path(), false);
  }
  // The program folder is process-wide, so it must not keep pointing at this test's folder.
  ~PoolTest() override { SetProgramFolder(ProgramFolderFromEnvironment()); }

  std::string Path(PoolFileKind kind, int32_t clip) const { return PoolFile(home, kind, clip); }

  TempFolder home;
  SongPosition song;
  Arrangement arrangement;
  ThumbnailCache thumbnails;
  NoticeLog notice;
  // Declared last because it works on the members above: they are constructed before it and
  // destroyed after it.
  AudioPool pool{arrangement, thumbnails, song, notice};
};
