/*
 * Builds a sample file through an AtomicFileWriter, with result_ as a latch: the first failure or
 * cancel is stored there, and later appends and Commit return at once. The append methods cut
 * their input into pieces and pass them to Put, which does the writing, counting and progress
 * polling. Commit then turns the count into the final header and puts the file in place.
 */
#include "editing/sample_file_builder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editing/clip_io.h"
#include "editing/edit_progress.h"
#include "foundation/op_result.h"
#include "pool/clip_file.h"

SampleFileBuilder::SampleFileBuilder(const std::string& path, size_t chunkSamples, EditProgress* progress,
                                     int64_t totalSamples)
    : writer_(path, kStreamBuffer),
      chunkSamples_(std::max<size_t>(chunkSamples, 1)),
      progress_(progress),
      total_(totalSamples),
      result_(kOpSuccess) {
  if (!writer_.IsOpen()) {
    result_ = kOpOpenError;
    return;
  }
  chunk_.reset(new (std::nothrow) int16_t[chunkSamples_]);
  // The header written here has size 0 and makes the samples start behind it; Commit writes it
  // again with the real size.
  if (!chunk_) {
    result_ = kOpOutOfMemory;
  } else if (!WriteClipHeader(writer_.Stream(), 0)) {
    result_ = kOpWriteError;
  }
}

void SampleFileBuilder::Put(const int16_t* samples, size_t count) {
  if (written_ + static_cast<int64_t>(count) > kMaxClipSamples) {
    result_ = kOpWriteError;  // beyond what the header can describe
    return;
  }
  if (!writer_.Write(samples, count * sizeof(int16_t))) {
    result_ = kOpWriteError;
    return;
  }
  written_ += static_cast<int64_t>(count);
  if (!progress_) return;
  // No cancel is taken once the last sample is written. With 5000 samples in chunks of 2048, the
  // poll happens at 2048 and 4096 but not at 5000.
  if (written_ < total_ && progress_->AbortRequested()) {
    result_ = kOpAborted;
    return;
  }
  progress_->UpdateProgress(written_, total_);
}

void SampleFileBuilder::AppendFrom(FILE* source, int64_t first, int64_t count) {
  if (result_ != kOpSuccess || count <= 0) return;
  if (!SeekToSample(source, first)) {
    result_ = kOpReadError;
    return;
  }
  // Put reports failure only through result_, so the loop tests it before each chunk.
  for (int64_t left = count; result_ == kOpSuccess && left > 0;) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(chunkSamples_)));
    if (fread(chunk_.get(), sizeof(int16_t), want, source) != want) {
      result_ = kOpReadError;
      return;
    }
    Put(chunk_.get(), want);
    left -= static_cast<int64_t>(want);
  }
}

void SampleFileBuilder::AppendSilence(int64_t count) {
  if (result_ != kOpSuccess || count <= 0) return;
  // One zeroed chunk serves every pass, since Put only reads it.
  memset(chunk_.get(), 0, std::min<int64_t>(count, static_cast<int64_t>(chunkSamples_)) * sizeof(int16_t));
  for (int64_t left = count; result_ == kOpSuccess && left > 0;) {
    const size_t put = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(chunkSamples_)));
    Put(chunk_.get(), put);
    left -= static_cast<int64_t>(put);
  }
}

void SampleFileBuilder::AppendSamples(const int16_t* samples, size_t count) {
  if (result_ != kOpSuccess || count == 0) return;
  // Goes out in one piece whatever chunkSamples_ is, so progress is polled once per call.
  Put(samples, count);
}

int SampleFileBuilder::Commit() {
  if (result_ != kOpSuccess) return result_;
  // The size covers header and audio: 100 samples give kClipHeaderBytes + 200. If the header write
  // fails, the writer's Commit is not reached.
  if (!WriteClipHeader(writer_.Stream(), kClipHeaderBytes + 2 * written_) || !writer_.Commit()) {
    result_ = kOpWriteError;
  }
  return result_;
}
