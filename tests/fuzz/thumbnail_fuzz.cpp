// A clip's thumbnail file, beside a clip long enough for every pair it holds, made into previews and drawn at
// the narrowest and the widest beat at the lowest and the default tempo, and at the narrowest beat at the
// highest tempo a project may set. There every clip reaches the longest song's end, hundreds of thousands of
// columns, so the widest beat (four times as many, the same arithmetic) is left to the unit tests. The cache
// is cleared for each, as the program clears it when the tempo changes.
#include <climits>

#include "platform/files.h"
#include "pool/pool_names.h"
#include "pool/thumbnail_cache.h"
#include "pool/thumbnail_file.h"
#include "project/song_position.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzThumbnailFile(const uint8_t* data, size_t size) {
  constexpr int32_t kClip = 1;
  const std::string& folder = FreshScratchFolder();
  WriteInputFile(folder, PoolFileName(PoolFileKind::kThumbnail, kClip), data, size);
  const std::string samples = PoolFilePath(folder, PoolFileKind::kSamples, kClip);
  OpenFile(samples, "wb");
  ResizeFile(samples, 44 + 2 * kThumbnailBlockSamples * static_cast<int64_t>(size / 2));

  const SurfacePtr surface = CreateMemorySurface(240, 48);
  const ThumbnailView view{{0, 0, 240, 48}, 0, 24, 20, 10, 30, 0xFFFF, 0xF800};
  ThumbnailCache cache;
  SongPosition song;
  const auto draw = [&](int32_t tempo, int32_t beatSize) {
    song.SetTempo(tempo);
    song.SetBeatSize(beatSize);
    cache.Clear();
    cache.Draw(*surface, folder, song, kClip, view);
  };
  for (int32_t tempo : {1, 120}) {
    draw(tempo, SongPosition::kMinBeatSize);
    draw(tempo, SongPosition::kMaxBeatSize);
  }
  draw(INT32_MAX, SongPosition::kMinBeatSize);
  return 0;
}
