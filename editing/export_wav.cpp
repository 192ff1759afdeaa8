#include "editing/export_wav.h"

#include <cstdint>
#include <cstring>

#include "audio/offline_render.h"
#include "editing/edit_context.h"
#include "editing/riff_bytes.h"
#include "editing/sample_file_builder.h"
#include "editing/song_render.h"
#include "platform/files.h"
#include "pool/op_result.h"
#include "project/document.h"

namespace {

constexpr int64_t kHeaderBytes = 44;
constexpr int64_t kFrameBytes = 4;
// The RIFF size field counts everything after its first 8 bytes.
constexpr int64_t kMaxDataBytes = (int64_t{UINT32_MAX} - (kHeaderBytes - 8)) / kFrameBytes * kFrameBytes;

void StereoHeader(uint8_t* header, uint32_t dataBytes) {
  memcpy(header, "RIFF", 4);
  PutLe32(header + 4, dataBytes + static_cast<uint32_t>(kHeaderBytes - 8));
  memcpy(header + 8, "WAVEfmt ", 8);
  PutLe32(header + 16, 16);
  PutLe16(header + 20, 1);  // PCM
  PutLe16(header + 22, 2);  // channels
  PutLe32(header + 24, 44100);
  PutLe32(header + 28, 44100 * kFrameBytes);  // bytes per second
  PutLe16(header + 32, kFrameBytes);          // bytes per frame
  PutLe16(header + 34, 16);                   // bits per sample
  memcpy(header + 36, "data", 4);
  PutLe32(header + 40, dataBytes);
}

}  // namespace

int ExportWav(EditContext& ctx, PlaybackMixer& mixer, const std::string& path) {
  const int64_t frames = SongMixFrames(ctx.Doc());
  if (frames <= 0) return kOpNoSelection;
  if (frames > kMaxDataBytes / kFrameBytes) return kOpWriteError;
  AtomicFileWriter writer(path, SampleFileBuilder::kStreamBuffer);
  if (!writer.IsOpen()) return kOpOpenError;
  // The length is known before the render, so the header is final from the start.
  uint8_t header[kHeaderBytes];
  StereoHeader(header, static_cast<uint32_t>(frames * kFrameBytes));
  if (!writer.Write(header, sizeof header)) return kOpWriteError;
  const int result = RenderSongWithProgress(
      ctx, mixer, {kExportWavTitle, "Please wait!"}, [&writer](const int16_t* block, int32_t count) {
        return writer.Write(block, static_cast<size_t>(count) * kFrameBytes) ? kOpSuccess : kOpWriteError;
      });
  if (result != kOpSuccess) return result;
  return writer.Commit() ? kOpSuccess : kOpWriteError;
}
