#include "editing/edit_refresh.h"

#include <algorithm>

#include "editing/edit_context.h"
#include "pool/clip_file.h"
#include "pool/thumbnail_file.h"
#include "project/document.h"

void RefreshRange(EditContext& ctx, int32_t clip, int32_t startTick, int32_t endTick) {
  Document& doc = ctx.Doc();
  // The thumbnail is rewritten by whole blocks up to the one holding the end, which the range may cover
  // in part; reaching one block further takes that block in too.
  const int64_t reach = int64_t{endTick} + ctx.Ticks(kThumbnailBlockSamples) + 1;
  const int32_t to = static_cast<int32_t>(std::min<int64_t>(reach, INT32_MAX));
  if (!UpdateThumbnail(ctx.Folder(), clip, ctx.Song(), startTick, to)) {
    CreateThumbnail(ctx.Folder(), clip, doc.pool.Notice());
  }
  doc.thumbnails.Drop(clip);
}

void RefreshClip(EditContext& ctx, int32_t clip) {
  Document& doc = ctx.Doc();
  CreateThumbnail(ctx.Folder(), clip, doc.pool.Notice());
  doc.thumbnails.Drop(clip);
  const int32_t ticks = ctx.Ticks(ClipSampleCount(ctx.Folder(), clip));
  doc.arrangement.SetClipLength(clip, static_cast<uint32_t>(std::max(ticks, 0)));
}
