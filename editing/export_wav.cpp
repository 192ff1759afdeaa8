/*
 * Streams the rendered song into a WAV file, header first and then each block as the renderer
 * delivers it. The song's length is checked before the file is opened, because the header's sizes
 * are fixed from it. Only the final commit puts the file in place, so each early return leaves the
 * target alone.
 */
#include "editing/export_wav.h"

#include <cstdint>
#include <cstring>

#include "audio/offline_render.h"
#include "editing/edit_context.h"
#include "editing/sample_file_builder.h"
#include "editing/song_render.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "project/document.h"

namespace {

constexpr int64_t kFrameBytes = 4;
// The RIFF size field counts everything after its first 8 bytes.
constexpr int64_t kMaxDataBytes = (int64_t{UINT32_MAX} - (kClipHeaderBytes - 8)) / kFrameBytes * kFrameBytes;

}  // namespace

int ExportWav(EditContext& ctx, PlaybackMixer& mixer, const std::string& path) {
  const int64_t frames = SongMixFrames(ctx.Doc());
  if (frames <= 0) return kOpNoSelection;
  // With a 44-byte header the limit is (4294967295 - 36) / 4 = 1073741814 whole frames, so the
  // 32-bit cast below cannot wrap.
  if (frames > kMaxDataBytes / kFrameBytes) return kOpWriteError;
  AtomicFileWriter writer(path, SampleFileBuilder::kStreamBuffer);
  if (!writer.IsOpen()) return kOpOpenError;
  // The length is known before the render, so the header is final from the start.
  uint8_t header[kClipHeaderBytes];
  FillWaveHeader(header, 2, static_cast<uint32_t>(frames * kFrameBytes));
  if (!writer.Write(header, sizeof header)) return kOpWriteError;
  const int result = RenderSongWithProgress(
      ctx, mixer, {kExportWavTitle, "Please wait!"}, [&writer](const int16_t* block, int32_t count) {
        return writer.Write(block, static_cast<size_t>(count) * kFrameBytes) ? kOpSuccess : kOpWriteError;
      });
  if (result != kOpSuccess) return result;
  return writer.Commit() ? kOpSuccess : kOpWriteError;
}
