#pragma once
// A document over a pool in a temporary folder, the clips the edit tests work on and a progress display
// that remembers what it was shown and cancels when told.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "tests/support/temp_folder.h"

class ScriptedProgress : public EditProgress {
 public:
  void ShowProgress(const char* title, const char* message) override {
    shown.push_back(std::string(title) + " / " + message);
    ++open;
  }
  void UpdateProgress(int64_t done, int64_t total) override {
    lastDone = done;
    lastTotal = total;
    ++updates;
  }
  // Cancels at the `cancelAtCheck`-th poll (1: right after the first block); 0 never.
  bool AbortRequested() override { return cancelAtCheck > 0 && ++checks >= cancelAtCheck; }
  void CloseProgress() override { --open; }

  int cancelAtCheck = 0;
  int checks = 0;
  int updates = 0;
  int open = 0;  // shown and not yet closed
  int64_t lastDone = 0;
  int64_t lastTotal = 0;
  std::vector<std::string> shown;
};

// At this tempo one tick is one sample (within one part in 11 000 below 5 500), so small clips can be
// addressed sample by sample; a beat block is 480 samples.
inline constexpr int32_t kSampleTempo = 5512;

// Samples 1, 2, 3, ... n (wrapping in 16 bits), so every position holds a value of its own.
inline std::vector<int16_t> Ramp(int32_t n, int32_t from = 1) {
  std::vector<int16_t> samples(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>(from + i);
  return samples;
}

class EditTest : public ::testing::Test {
 protected:
  EditTest() {
    SetProgramFolder(home.path());
    doc.pool.ChangeFolder(home.path(), false);
    doc.song.SetTempo(kSampleTempo);
  }
  ~EditTest() override {
    FailFileWriteAfter(-1);
    SetProgramFolder(ProgramFolderFromEnvironment());
  }

  std::string SamplePath(int32_t clip) const {
    return PoolFilePath(home.path(), PoolFileKind::kSamples, clip);
  }

  void WriteClip(int32_t clip, const std::vector<int16_t>& samples) {
    FileHandle file = OpenSampleFile(SamplePath(clip), "wb", 0);
    ASSERT_TRUE(file);
    ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
    ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  }

  // The clip's samples; also checks that its header describes its length.
  std::vector<int16_t> ReadClip(int32_t clip) {
    const std::string bytes = ReadBytes(SamplePath(clip));
    EXPECT_GE(bytes.size(), 44u);
    if (bytes.size() < 44) return {};
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8) << "RIFF size of clip " << clip;
    EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44) << "data size of clip " << clip;
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    if (!samples.empty()) memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);  // none: no buffer
    return samples;
  }

  bool ClipboardExists() const { return PathExists(SamplePath(0)); }

  // Files in the pool folder other than the ones the test expects: leftovers of a build beside a clip.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(home.path(), "*.tmp*")) names.push_back(entry.name);
    return names;
  }

  // A part of the clip at `start`, its length taken from the clip file.
  void AddPartOf(int32_t clip, int32_t start, int32_t track = 0) {
    ASSERT_GT(doc.arrangement.AddPart(
                  track, clip, start,
                  static_cast<uint32_t>(doc.song.SamplesToTicks(ClipSampleCount(home.path(), clip)))),
              0);
  }

  static uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    memcpy(&value, bytes.data() + at, 4);
    return value;
  }

  TempFolder home;
  Document doc;
  ScriptedProgress progress;
  EditContext ctx{doc, progress};
};
