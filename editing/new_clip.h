#pragma once
// A clip being written under a new number of the pool, by mixdown and import. It is written as
// "S%05d.WAV.part" and takes its name when finished; unless it is kept, its file is deleted when the clip is
// dropped, so a failed or cancelled operation leaves nothing behind, and a killed one only a temporary file
// that the next use of the folder removes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

class AudioPool;

class NewClip {
 public:
  NewClip() = default;
  ~NewClip() { Discard(); }
  NewClip(const NewClip&) = delete;
  NewClip& operator=(const NewClip&) = delete;

  // Takes the pool's next free number and creates its sample file with a stream buffer of `bufferSize`
  // bytes. kOpSuccess; kOpPoolFull without a free number; kOpOpenError when the file cannot be created.
  int Create(AudioPool& pool, size_t bufferSize);
  int32_t Number() const { return number_; }
  // False when not all `count` samples were written.
  bool Write(const int16_t* samples, size_t count);
  // Finishes the header and closes the file: kOpSuccess or kOpWriteError. Finishing an unopened clip fails.
  int Finish();
  // Leaves the file in the pool.
  void Keep() { onDisk_.clear(); }
  // Closes the file if open and deletes it, unless it was kept.
  void Discard();

 private:
  int32_t number_ = 0;
  std::string path_;    // the clip's sample file
  std::string onDisk_;  // the file written, until it is kept
  FileHandle file_;
};
