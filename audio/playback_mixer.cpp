/*
 * Mixes the arrangement into interleaved stereo blocks. MixArrangement applies the due controller
 * events, gives a stream slot to each part whose start has come and cuts the block at part starts,
 * calling MixBlock for every piece. A piece runs in stages: tracks are read and go through their
 * inserts, then they are summed with the aux buses and the master, and the preview is added last.
 * The stages hand audio on through the scratch and sum buffers, which share one capacity. The
 * mixing lock guards the slots, while a few flags and peaks can be read without it.
 */
#include "audio/playback_mixer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "pool/clip_file.h"
#include "pool/pool_names.h"

namespace {

// Adding two 16-bit samples in 32 bits cannot overflow, so clamping afterwards is enough: 30000 +
// 10000 gives 32767 instead of wrapping to -25536.
int32_t Saturate(int32_t value) {
  return std::clamp(value, -32768, 32767);
}

}  // namespace

// The preview is left as it is. If the scratch cannot be allocated here, MixBlock tries again with
// its first block.
void PlaybackMixer::Prepare(int32_t readCacheSize, int32_t frames) {
  CHECK_HELD(doc_.mixingLock);
  readCacheSize_ = readCacheSize;
  for (StreamSlot& slot : slots_) {
    slot.active = false;
    slot.stream = ClipStream(readCacheSize);
  }
  EnsureScratch(frames);
}

// Only ever grows. Both arrays are allocated before either is replaced, so a failure leaves the
// old buffers and their capacity matching. Old contents are not carried over, and pointers from
// Channel, Spare or Sum are stale after growth.
bool PlaybackMixer::EnsureScratch(int32_t frames) {
  if (frames <= 0 || static_cast<size_t>(frames) <= capacity_) return true;
  const size_t capacity = static_cast<size_t>(frames);
  std::unique_ptr<int16_t[]> scratch(new (std::nothrow) int16_t[(kTracks + kSpares) * capacity]);
  std::unique_ptr<int32_t[]> sums(new (std::nothrow) int32_t[kSums * capacity]);
  if (!scratch || !sums) return false;
  scratch_ = std::move(scratch);
  sums_ = std::move(sums);
  capacity_ = capacity;
  return true;
}

bool PlaybackMixer::FormatPath(int32_t clip) {
  return FormatPoolFilePath(path_, folder_, PoolFileKind::kSamples, clip) != 0;
}

bool PlaybackMixer::StartStream(int32_t clip, int32_t track, int64_t offset, int64_t endBytes) {
  CHECK_HELD(doc_.mixingLock);
  // A track without a channel buffer is never visited by PrepareTrack, so its slot would never be
  // read or freed.
  if (track < 0 || track >= kTracks) return false;
  for (StreamSlot& slot : slots_) {
    if (slot.active) continue;
    // The slot turns active only after its file has opened, so a failed open leaves it free for
    // the next part.
    if (!FormatPath(clip) || !slot.stream.Reopen(path_, offset)) return false;
    slot.active = true;
    slot.track = track;
    slot.endBytes = endBytes;
    return true;
  }
  return false;
}

// The preview has a stream of its own and plays on; StopPreview ends it.
void PlaybackMixer::CloseStreams() {
  CHECK_HELD(doc_.mixingLock);
  for (StreamSlot& slot : slots_) {
    slot.active = false;
    slot.stream.Close();
  }
}

int32_t PlaybackMixer::ActiveStreams() const {
  return static_cast<int32_t>(std::count_if(slots_.begin(), slots_.end(),
                                            [](const StreamSlot& slot) -> bool { return slot.active; }));
}

// Controllers are applied once, for the block's first frame; part starts are exact. With position
// 1000, 512 frames and a part starting at sample 1200, the first piece is 200 frames, then the
// part's stream opens at offset 0 and the remaining 312 frames are mixed with it.
void PlaybackMixer::MixArrangement(int64_t position, int16_t* block, int32_t frames) {
  CHECK_HELD(doc_.mixingLock);
  const Arrangement& arrangement = doc_.arrangement;
  const SongPosition& song = doc_.song;
  PlayControllers(song.SamplesToTicks(position));
  int32_t done = 0;
  while (done < frames) {
    int32_t piece = frames - done;
    // The scan stops at the first part that still lies ahead, so it relies on the parts being
    // ordered by start. Several parts with the same start are all started before the next piece is
    // mixed.
    while (arrangement.PlayScanPart() < arrangement.PartCount()) {
      const PartRecord& part = arrangement.Part(arrangement.PlayScanPart());
      const int64_t start = song.TicksToSamples(part.start);
      if (position < start) {
        // A part at or before sample 0 is only ever started at the first block, never inside one.
        if (start > 0) piece = static_cast<int32_t>(std::min<int64_t>(start - position, piece));
        break;
      }
      // The part's length is unsigned and is capped to what the signed tick conversion can take.
      const int64_t length =
          song.TicksToSamples(static_cast<int32_t>(std::min<uint32_t>(part.length, INT32_MAX)));
      // A part that is already over would only hold a slot that a part starting now needs. (A part of
      // length 0 has not been measured against its clip and plays to the clip's end.)
      const bool over = length > 0 && position - start >= length;
      const bool beingRecorded = recording != 0 && static_cast<int32_t>(part.clip) == recordingClip;
      if (!over && !beingRecorded)
        StartStream(static_cast<int32_t>(part.clip), part.track, position - start, 2 * length);
      // The scan moves on even when the part was skipped or found no free slot; such a part is not
      // tried again later in this pass.
      doc_.arrangement.AdvancePlayScan();
    }
    MixBlock(block + 2 * done, 2 * piece);
    done += piece;
    position += piece;
  }
}

// `samples` counts both channels, so 1024 samples are 512 frames. When the scratch cannot grow,
// the block is returned untouched. The meters are stored before the preview is mixed, so they do
// not show it.
void PlaybackMixer::MixBlock(int16_t* block, int32_t samples) {
  CHECK_HELD(doc_.mixingLock);
  const int32_t frames = samples / 2;
  if (frames <= 0 || !EnsureScratch(frames)) return;
  // Inserts run on every track's buffer, including tracks that read nothing, so each must start as
  // silence rather than the previous block's audio.
  memset(scratch_.get(), 0, (kTracks + kSpares) * capacity_ * sizeof(int16_t));

  MeterRing::Frame peaks{};
  const uint32_t tracks = PrepareTracks(frames);
  SumTracks(block, frames, tracks, peaks);
  meters_.Store(peaks);
  meters_.Advance();
  if (preview_.active) MixPreview(block, frames);
}

void PlaybackMixer::StartWorker(int priority) {
  worker_.Start(priority, &PlaybackMixer::RunItem, this);
}

// An item is a track number in the first stage and an index into buses_ in the second. Items can
// run at the same time because each writes only its own entries and buffers; `thread` picks the
// spare buffer so that two tracks never read into the same one.
void PlaybackMixer::RunItem(void* mixer, int32_t item, int32_t thread) {
  auto* self = static_cast<PlaybackMixer*>(mixer);
  if (self->stage_ == Stage::kTracks) {
    self->trackRead_[static_cast<size_t>(item)] = self->PrepareTrack(self->stageFrames_, item, thread);
  } else {
    self->FeedBus(self->stageFrames_, item);
  }
}

void PlaybackMixer::RunStage(Stage stage, int32_t frames, int32_t items, bool shared) {
  // Both fields must be set before the items are handed out, since RunItem reads them on either
  // thread.
  stage_ = stage;
  stageFrames_ = frames;
  if (shared) return worker_.Share(items);
  for (int32_t item = 0; item < items; ++item) RunItem(this, item, 0);
}

bool PlaybackMixer::ShareInserts() const {
  // Handing over costs more than reading a few streams saves; it pays once effects run.
  int32_t inserts = 0;
  // Only inserts that are switched on and hold an effect count. Two on the same track count as
  // two, although that track remains a single item.
  for (int32_t track = 0; track < kTracks; ++track)
    for (int32_t insert = 0; insert < MixerState::kInsertsPerTrack; ++insert)
      if (doc_.mixer.insertOn[track][insert] != 0 && doc_.effects.TrackInsert(track, insert)) ++inserts;
  return inserts >= 2;
}

uint32_t PlaybackMixer::PrepareTracks(int32_t frames) {
  // A block without effects worth sharing is over before the worker would wake; its buses stay here too.
  sharing_ = worker_.Running() && ShareInserts();
  RunStage(Stage::kTracks, frames, kTracks, sharing_);
  // The bits are gathered here, after the stage has ended, so the threads never update one shared
  // word. Tracks 0 and 3 give 9.
  uint32_t read = 0;
  for (int32_t track = 0; track < kTracks; ++track)
    if (trackRead_[static_cast<size_t>(track)]) read |= uint32_t{1} << track;
  return read;
}

// The first stream heard is read straight into the channel buffer; further ones go through the
// spare buffer and are added with saturation. A silenced track returns false and is left out of
// the sum, but its inserts still process the empty buffer.
bool PlaybackMixer::PrepareTrack(int32_t frames, int32_t track, int32_t thread) {
  const MixerState& mixer = doc_.mixer;
  const bool silent = (recording != 0 && muteDuringRecord != 0) || !mixer.TrackAudible(track);
  int16_t* channel = Channel(track);
  bool read = false;
  for (StreamSlot& slot : slots_) {
    if (!slot.active || slot.track != track) continue;
    if (silent) {
      // Silent streams keep their place, so they are in step when they are heard again.
      const bool moved = slot.stream.Skip(2 * int64_t{frames});
      // Skipping counts bytes, two per mono sample. No short read reveals the end of a silent
      // stream, so its position, less the file header, is checked against endBytes.
      if (!moved || slot.stream.Tell() - kClipHeaderBytes >= slot.endBytes) {
        slot.active = false;
        slot.stream.Close();
      }
      continue;
    }
    int16_t* into = read ? Spare(thread) : channel;
    const size_t got = slot.stream.Read(into, static_cast<size_t>(frames));
    if (read) {
      // Only the samples just read are added; beyond them the spare buffer may hold another
      // stream's audio.
      for (size_t i = 0; i < got; ++i) channel[i] = static_cast<int16_t>(Saturate(channel[i] + into[i]));
    }
    if (got < static_cast<size_t>(frames)) {  // the clip ended; the rest of the buffer stays silent
      slot.active = false;
      slot.stream.Close();
    }
    read = true;
  }
  for (int32_t insert = 0; insert < MixerState::kInsertsPerTrack; ++insert) {
    if (mixer.insertOn[track][insert] == 0) continue;
    if (Effect* effect = doc_.effects.TrackInsert(track, insert)) effect->ProcessBlock(channel, frames);
  }
  return read;
}

void PlaybackMixer::SumTracks(int16_t* block, int32_t frames, uint32_t tracks, MeterRing::Frame& peaks) {
  const MixerState& mixer = doc_.mixer;
  constexpr int32_t kBuses = MixerState::kAuxBuses;

  // The levels are read once per block; the interface may change them at any time.
  std::array<track_sum::Source, kTracks> sources;
  // Sources are packed without gaps, so their index is not the track number.
  int32_t count = 0;
  for (int32_t track = 0; track < kTracks; ++track) {
    if ((tracks & (uint32_t{1} << track)) == 0) continue;
    const ChannelStrip& strip = mixer.strips[static_cast<size_t>(track)];
    track_sum::Source& source = sources[static_cast<size_t>(count++)];
    source.samples = Channel(track);
    // PlayControllers stores event values unclamped, so volume and pan are limited here.
    source.volume = static_cast<int16_t>(std::clamp<int32_t>(strip.volume, 0, MixerState::kLevelMax));
    source.pan = static_cast<int16_t>(std::clamp<int32_t>(strip.pan, 0, MixerState::kLevelMax));
    for (int32_t k = 0; k < kBuses; ++k)
      source.send[k] = strip.auxSendOn[k] != 0 ? int32_t{strip.auxSend[k]} : 0;
    // Scaling keeps the order of samples, so the loudest scaled sample is the loudest sample scaled; only
    // positive peaks count.
    int32_t& peak = peaks[static_cast<size_t>(track)];
    // The meter follows the fader but not the pan: a peak of 20000 at volume 48 shows as 15000.
    peak = std::max(peak, (track_sum::Loudest(sumPath_, source.samples, frames) * source.volume) >> 6);
  }

  // Only buses that return are fed: the others' sums would be thrown away.
  int32_t returning = 0;
  track_sum::Sums sums{Sum(0), Sum(1), {}};
  for (int32_t k = 0; k < kBuses; ++k) {
    Effect* effect = doc_.effects.Bus(k);
    const int32_t level = mixer.auxReturn[k];
    if (!effect || level == 0 || mixer.auxReturnOn[k] == 0) continue;
    sums.aux[k] = Sum(2 + k);
    // Entries are packed too: if only buses 0 and 2 return, they become items 0 and 1, with their
    // sums in buffers 2 and 4.
    buses_[static_cast<size_t>(returning++)] = {effect, level, sums.aux[k]};
  }
  track_sum::SumSources(sumPath_, sources.data(), count, frames, sums);
  RunStage(Stage::kBuses, frames, returning, sharing_ && returning >= 2);
  // Returns are mono and are added equally to both sides, after all bus items have finished.
  for (int32_t n = 0; n < returning; ++n) {
    const int32_t* returned = buses_[static_cast<size_t>(n)].sums;
    for (int32_t i = 0; i < frames; ++i) {
      sums.left[i] += returned[i];
      sums.right[i] += returned[i];
    }
  }

  // The master peaks lose a quarter per call before this block is measured: 10000 falls to 7500,
  // then 5625.
  int32_t peakLeft = (peakLeft_.load(std::memory_order_relaxed) * 3) >> 2;
  int32_t peakRight = (peakRight_.load(std::memory_order_relaxed) * 3) >> 2;
  track_sum::MasterOut(sumPath_, sums.left, sums.right, mixer.strips[MixerState::kMasterStrip].volume, frames,
                       block, peakLeft, peakRight);
  peakLeft_.store(peakLeft, std::memory_order_relaxed);
  peakRight_.store(peakRight, std::memory_order_relaxed);
  int32_t& masterPeak = peaks[MeterRing::kMasterValue];
  masterPeak = std::max({masterPeak, peakLeft, peakRight});
}

void PlaybackMixer::FeedBus(int32_t frames, int32_t n) {
  // Each sum becomes what the bus returns: the effect's wet output at the return level.
  const ReturningBus& bus = buses_[static_cast<size_t>(n)];
  // Several tracks feeding one bus can exceed 16 bits, so the sum is clamped before the effect
  // sees it.
  for (int32_t i = 0; i < frames; ++i) bus.sums[i] = Saturate(bus.sums[i]);
  bus.effect->ProcessWet(bus.sums, frames);
  for (int32_t i = 0; i < frames; ++i) bus.sums[i] = (bus.sums[i] * bus.level) >> 6;
}

// Added after the master stage, so master volume, mutes and solos do not affect the preview. With
// 100 samples left and a 512-frame block, only 100 are read and mixed, and the preview ends in
// that block.
void PlaybackMixer::MixPreview(int16_t* block, int32_t frames) {
  const int64_t wanted = std::min<int64_t>(frames, preview_.end - preview_.current);
  // Thread 0's spare buffer is free again, as the track stage is over.
  const size_t read = wanted > 0 ? preview_.stream.Read(Spare(), static_cast<size_t>(wanted)) : 0;
  const auto n = static_cast<int32_t>(read);
  preview_.current += n;
  // A preview that reached its end is over, not left running silent.
  if (wanted <= 0 || read < static_cast<size_t>(wanted) || preview_.current >= preview_.end) {
    preview_.active = false;
    preview_.stream.Close();
  }
  if (n == 0) return;
  if (Effect* effect = doc_.effects.Preview(); effect && doc_.mixer.previewBypass == 0)
    effect->ProcessBlock(Spare(), n);
  const int16_t* spare = Spare();
  for (int32_t i = 0; i < n; ++i) {
    block[2 * i] = static_cast<int16_t>(Saturate(block[2 * i] + spare[i]));
    block[2 * i + 1] = static_cast<int16_t>(Saturate(block[2 * i + 1] + spare[i]));
  }
}

// Replaces a running preview, which is lost even if the new file cannot be opened. A count of zero
// or less ends at the next block without a sound. The active flag is set last because
// PreviewActive reads it without the lock.
bool PlaybackMixer::StartPreview(int32_t clip, int64_t first, int64_t count) {
  CHECK_HELD(doc_.mixingLock);
  preview_.active = false;
  preview_.stream = ClipStream::Open(doc_.pool.Folder(), clip, first, readCacheSize_);
  if (!preview_.stream.IsOpen()) return false;
  preview_.current = first;
  preview_.end = first + std::max<int64_t>(count, 0);  // 64 bits: a whole-clip count cannot overflow
  preview_.active = true;
  return true;
}

bool PlaybackMixer::StopPreview() {
  CHECK_HELD(doc_.mixingLock);
  const bool was = preview_.active;
  preview_.active = false;
  preview_.stream.Close();
  return was;
}

// Returning early during the count-in leaves the events unconsumed, so they are still due once the
// start tick is reached.
void PlaybackMixer::PlayControllers(int32_t tick) {
  if (tick < doc_.song.PlayStartTick()) return;  // the count-in
  MixerState& mixer = doc_.mixer;
  std::array<ControllerEvent, 64> due;
  int32_t got;
  // A full batch may have left more events waiting: 150 events take batches of 64, 64 and 22.
  do {
    got = doc_.arrangement.Controllers().Advance(tick, due);
    for (int32_t n = 0; n < got; ++n) {
      const ControllerEvent& event = due[static_cast<size_t>(n)];
      const int32_t strip = event.track;
      const int32_t value = event.value;
      const int32_t type = event.Type();
      // Strip 12, the master, has a volume and pan but no inserts, hence the separate check for
      // insert events below.
      if (strip > MixerState::kMasterStrip) continue;
      ChannelStrip& channel = mixer.strips[static_cast<size_t>(strip)];
      if (type == 1) {
        channel.volume = value;
      } else if (type == 2) {
        channel.pan = value;
      } else if (type >= 3 && type <= 5) {
        // Type 4 addresses bus 1: parameter 5 sets this strip's send level to it, while other
        // parameters go to the bus's effect, whichever strip the event names.
        const int32_t bus = type - 3;
        if (event.Parameter() == 5) {
          channel.auxSend[bus] = value;
        } else if (Effect* effect = doc_.effects.Bus(bus)) {
          effect->SetParameter(event.Parameter(), value);
        }
      } else if (type >= 6 && type <= 8) {
        if (strip < kTracks)
          if (Effect* effect = doc_.effects.TrackInsert(strip, type - 6))
            effect->SetParameter(event.Parameter(), value);
      } else if (type >= 9 && type <= 11) {
        mixer.auxReturn[type - 9] = value;
      }
    }
  } while (got == static_cast<int32_t>(due.size()));
}
