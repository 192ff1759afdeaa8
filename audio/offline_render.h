#pragma once
// The song's mix rendered offline, from tick 0 to the project length, through the playback mixer: the
// same levels, pans, mutes and solos, inserts, aux buses, controllers and master as playback. Mixdown and
// the exports store what it renders.
//
// Threads: each block is mixed with the document's mixing lock held, as the render callback mixes its
// blocks, so the two never mix at the same time. Between blocks the render owns the mixer's streams and the
// arrangement's scan positions, so no other mix of the document may run while it renders: with a running
// engine, hold an OfflineRenderScope around the render.
#include <cstdint>
#include <functional>

class AudioEngine;
class Document;
class PlaybackMixer;

// Frames per rendered block: 8192 bytes of interleaved 16-bit stereo.
inline constexpr int32_t kRenderBlockFrames = 2048;

// Sees each block of `frames` interleaved stereo frames with the frames rendered so far, this block
// included, out of `total`. Returns kOpSuccess to go on, or the OpResult code that ends the render.
using RenderSink = std::function<int(const int16_t* block, int32_t frames, int64_t done, int64_t total)>;

// Frames the song's mix lasts: the project length in samples.
int64_t SongMixFrames(const Document& doc);

// Renders the mix into `sink` with `mixer`, which has been prepared for the document's pool (the engine's
// mixer is, once its devices started). The song position moves to 0, a running preview stops and the
// streams are closed afterwards. Returns kOpNoSelection for a project of length 0 and kOpOutOfMemory when
// the block cannot be allocated, in both cases before the sink is called; otherwise the sink's first
// non-zero code, or kOpSuccess.
int RenderSongMix(Document& doc, PlaybackMixer& mixer, const RenderSink& sink);

// Readies a mixer of the render's own: stream buffers of the default read size, blocks of
// kRenderBlockFrames and its worker thread, so a render never depends on the sound devices having started.
void PrepareOfflineMixer(Document& doc, PlaybackMixer& mixer);

// Keeps a running engine out of an offline render: stops the transport, turns audio processing off, so
// that the render callback only outputs silence and leaves the mixer alone, and waits until the render
// thread has finished a block begun after that. The destructor turns processing back on if it was on.
class OfflineRenderScope {
 public:
  explicit OfflineRenderScope(AudioEngine& engine);
  ~OfflineRenderScope();
  OfflineRenderScope(const OfflineRenderScope&) = delete;
  OfflineRenderScope& operator=(const OfflineRenderScope&) = delete;

 private:
  AudioEngine& engine_;
  bool wasProcessing_;
};
