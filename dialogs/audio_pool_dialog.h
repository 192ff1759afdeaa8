#pragma once
// The audio pool: the pool's clips (number and label), filtered by group, with preview, delete, delete
// all, tidy, WAV import into a group, label and "File In" (the clip's group). Changes to the pool go
// through the document's command layer, so they stop the transport where they must and are refused while
// a recording runs.
#include <cstdint>

#include "audio/audio_engine.h"
#include "editing/document_changes.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum AudioPoolControl : uint16_t {
  kPoolPreview = 2,
  kPoolDelete = 3,
  kPoolDeleteAll = 4,
  kPoolTidy = 5,
  kPoolImport = 6,
  kPoolLabel = 7,
  kPoolDone = 8,
  kPoolFileIn = 9,
  kPoolGroupFilter = 10,
  kPoolClipList = 13,
};
inline constexpr int32_t kPoolDialogMaxWidth = 360;
inline constexpr int32_t kPoolDialogHeight = 230;

// Runs until "Done" (which ends any preview): kPoolDone's result 1, or 0 when the program is quitting or
// there is no display.
int32_t AudioPoolDialog(Display* display, Window& window, AudioEngine& engine, DocumentChanges& changes);
