#include "audio/offline_render.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "audio/audio_engine.h"
#include "audio/playback_mixer.h"
#include "foundation/op_result.h"
#include "platform/thread_priority.h"
#include "project/document.h"

int64_t SongMixFrames(const Document& doc) {
  return doc.song.TicksToSamples(doc.arrangement.ProjectLength());
}

int RenderSongMix(Document& doc, PlaybackMixer& mixer, const RenderSink& sink) {
  const int64_t total = SongMixFrames(doc);
  if (total <= 0) return kOpNoSelection;
  const std::unique_ptr<int16_t[]> block(new (std::nothrow) int16_t[2 * kRenderBlockFrames]);
  if (!block) return kOpOutOfMemory;
  {
    // Playback from 0: parts begin at their start ticks and controllers apply from the first event.
    std::lock_guard lock(doc.mixingLock);
    mixer.StopPreview();
    mixer.CloseStreams();
    mixer.SetPoolFolder(doc.pool.Folder());
    doc.arrangement.StartScanAt(0);
    doc.song.Locate(0);
  }
  int result = kOpSuccess;
  for (int64_t done = 0; done < total && result == kOpSuccess;) {
    const auto frames = static_cast<int32_t>(std::min<int64_t>(total - done, kRenderBlockFrames));
    {
      std::lock_guard lock(doc.mixingLock);
      // A mixer that cannot grow its scratch area leaves the block as it was: silence, not the last block.
      memset(block.get(), 0, 4 * static_cast<size_t>(frames));
      mixer.MixArrangement(done, block.get(), frames);
    }
    done += frames;
    result = sink(block.get(), frames, done, total);
  }
  std::lock_guard lock(doc.mixingLock);
  mixer.CloseStreams();
  return result;
}

void PrepareOfflineMixer(Document& doc, PlaybackMixer& mixer) {
  std::lock_guard lock(doc.mixingLock);
  mixer.Prepare(CacheSettings::kDefaultRead, kRenderBlockFrames);
  mixer.SetPoolFolder(doc.pool.Folder());
  mixer.StartWorker(kThreadPriorityNormal);
}

OfflineRenderScope::OfflineRenderScope(AudioEngine& engine)
    : engine_(engine), wasProcessing_(engine.ProcessingEnabled()) {
  engine_.Stop();
  engine_.EnableProcessing(false);
  // A block that saw processing still on may be under way; the blocks after it leave the mixer alone.
  engine_.WaitForAudioTick();
}

OfflineRenderScope::~OfflineRenderScope() {
  if (wasProcessing_) engine_.EnableProcessing(true);
}
