#pragma once
#include <cstdint>

// Result codes of pool, recording, edit, import, bundle and project operations. The numbers are shown to
// users through OpResultMessage and stay fixed.
enum OpResult : int32_t {
  kOpSuccess = 0,
  kOpOutOfMemory = 1,
  kOpReadError = 2,
  kOpWriteError = 3,
  kOpPoolFull = 4,
  kOpOpenError = 5,
  kOpNoSelection = 6,
  kOpLowMemory = 7,
  kOpInvalidFormat = 8,
  kOpAborted = 9,
  kOpClipLimit = 10,
  kOpIncompatibleVersion = 12,
  kOpXmlParseError = 13,
  // A change to the arrangement or the pool that must wait until the recording is stopped.
  kOpRecordingBusy = 14,
  // A recording into a pool folder that the project names but that does not exist.
  kOpPoolFolderMissing = 15,
};

// The message shown for a result code: empty for success, a generic text for codes without their own.
const char* OpResultMessage(int code);
