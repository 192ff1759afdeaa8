#pragma once
// A new sample file written beside the one it replaces and renamed over it only when complete, so that a
// cancelled or failed build leaves the old file exactly as it was. Structural edits and the clipboard are
// made this way; the pieces are appended in order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"

class EditProgress;

class SampleFileBuilder {
 public:
  // The stream buffer of the new file, and the one its sources are best read with: the chunks are small
  // on purpose (progress and cancel are polled per chunk), the system calls should not be.
  static constexpr size_t kStreamBuffer = 256 * 1024;

  // Moves audio `chunkSamples` at a time. With a progress display, it is polled after every chunk and
  // shown the samples written out of `totalSamples`.
  SampleFileBuilder(const std::string& path, size_t chunkSamples, EditProgress* progress,
                    int64_t totalSamples);
  SampleFileBuilder(const SampleFileBuilder&) = delete;
  SampleFileBuilder& operator=(const SampleFileBuilder&) = delete;

  // Each append does nothing once the build has failed or been cancelled.
  // `count` samples of `source` from sample `first` on; a source that ends early fails the build.
  void AppendFrom(FILE* source, int64_t first, int64_t count);
  void AppendSilence(int64_t count);
  // Samples made by the caller, written as they are.
  void AppendSamples(const int16_t* samples, size_t count);

  // Finishes the header and puts the file in place (flushed and synced). The first failure otherwise:
  // kOpOpenError, kOpOutOfMemory, kOpReadError, kOpWriteError or kOpAborted; the old file is then untouched.
  int Commit();
  int64_t SamplesWritten() const { return written_; }
  // The first failure so far, or kOpSuccess.
  int Status() const { return result_; }

 private:
  // Writes `count` samples and polls the progress.
  void Put(const int16_t* samples, size_t count);

  AtomicFileWriter writer_;
  size_t chunkSamples_;
  std::unique_ptr<int16_t[]> chunk_;
  EditProgress* progress_;
  int64_t total_;
  int64_t written_ = 0;
  int result_;
};
