/*
 * Turns sample indices into byte positions in a clip file, and byte lengths back into sample
 * counts.
 */
#include "editing/clip_io.h"

#include <sys/types.h>

#include "platform/files.h"
#include "pool/clip_file.h"

bool SeekToSample(FILE* file, int64_t index) {
  return index >= 0 && fseeko(file, static_cast<off_t>(kClipHeaderBytes + 2 * index), SEEK_SET) == 0;
}

size_t ReadSamplesAt(FILE* file, int64_t index, int16_t* samples, size_t count) {
  if (count == 0 || !SeekToSample(file, index)) return 0;
  return fread(samples, sizeof(int16_t), count, file);
}

bool WriteSamplesAt(FILE* file, int64_t index, const int16_t* samples, size_t count) {
  // C requires a positioning call between a read and a following write on an update stream, as in
  // RunBlockLoop; the seek provides it.
  return SeekToSample(file, index) && WriteFileBytes(file, samples, count * sizeof(int16_t));
}

int64_t SamplesInFile(FILE* file) {
  // The position is put back afterwards, so measuring does not disturb a reader.
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
  const off_t length = ftello(file);
  const bool back = fseeko(file, here, SEEK_SET) == 0;
  return back && length >= 0 ? SamplesInFileLength(length) : 0;
}
