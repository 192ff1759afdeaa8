#pragma once
// What every edit operation works with: the document (pool folder, arrangement, tempo, previews) and the
// progress display. Positions arrive as ticks and become samples through the arrangement's song position.
#include <cstdint>
#include <string>

#include "editing/edit_progress.h"

class Document;
class SongPosition;

// The edit clipboard is clip 0 of the pool, "Clipboard.wav".
inline constexpr int32_t kClipboardClip = 0;

class EditContext {
 public:
  EditContext(Document& doc, EditProgress& progress) : doc_(doc), progress_(progress) {}

  Document& Doc() const { return doc_; }
  EditProgress& Progress() const { return progress_; }
  const std::string& Folder() const;
  const SongPosition& Song() const;
  // The sample file of the clip (clip 0: the clipboard).
  std::string SamplePath(int32_t clip) const;

  // ticks -> samples, truncated; a position before the clip's start is its first sample.
  int64_t Samples(int32_t ticks) const;
  // samples -> ticks, rounded, for lengths handed back to the arrangement.
  int32_t Ticks(int64_t samples) const;
  // Samples in one beat (480 ticks) at the current tempo: the unit most operations move audio in.
  int32_t BeatBlockSamples() const;

  // kOpSuccess when the clip is a pool clip that may be edited now. A clip being recorded has a second
  // writer, so it is refused (kOpOpenError); clip 0 is the clipboard, not a clip (kOpNoSelection).
  int CheckEditable(int32_t clip) const;

 private:
  Document& doc_;
  EditProgress& progress_;
};
