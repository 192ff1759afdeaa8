#include "audio/playback_mixer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "pool/clip_file.h"
#include "pool/pool_names.h"

namespace {

int32_t Saturate(int32_t value) {
  return std::clamp(value, -32768, 32767);
}

}  // namespace

void PlaybackMixer::Prepare(int32_t readCacheSize, int32_t frames) {
  CHECK_HELD(doc_.mixingLock);
  readCacheSize_ = readCacheSize;
  for (StreamSlot& slot : slots_) {
    slot.active = false;
    slot.stream = ClipStream(readCacheSize);
  }
  EnsureScratch(frames);
}

bool PlaybackMixer::EnsureScratch(int32_t frames) {
  if (frames <= 0 || static_cast<size_t>(frames) <= capacity_) return true;
  const size_t capacity = static_cast<size_t>(frames);
  std::unique_ptr<int16_t[]> scratch(new (std::nothrow) int16_t[(kTracks + 1) * capacity]);
  if (!scratch) return false;
  scratch_ = std::move(scratch);
  capacity_ = capacity;
  return true;
}

bool PlaybackMixer::FormatPath(int32_t clip) {
  return FormatPoolFilePath(path_, folder_, PoolFileKind::kSamples, clip) != 0;
}

bool PlaybackMixer::StartStream(int32_t clip, int32_t track, int64_t offset, int64_t endBytes) {
  CHECK_HELD(doc_.mixingLock);
  if (track < 0 || track >= kTracks) return false;
  for (StreamSlot& slot : slots_) {
    if (slot.active) continue;
    if (!FormatPath(clip) || !slot.stream.Reopen(path_, offset)) return false;
    slot.active = true;
    slot.track = track;
    slot.endBytes = endBytes;
    return true;
  }
  return false;
}

void PlaybackMixer::CloseStreams() {
  CHECK_HELD(doc_.mixingLock);
  for (StreamSlot& slot : slots_) {
    slot.active = false;
    slot.stream.Close();
  }
}

int32_t PlaybackMixer::ActiveStreams() const {
  return static_cast<int32_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const StreamSlot& slot) -> bool { return slot.active; }));
}

void PlaybackMixer::MixArrangement(int64_t position, int16_t* block, int32_t frames) {
  CHECK_HELD(doc_.mixingLock);
  const Arrangement& arrangement = doc_.arrangement;
  const SongPosition& song = doc_.song;
  PlayControllers(song.SamplesToTicks(position));
  int32_t done = 0;
  while (done < frames) {
    int32_t piece = frames - done;
    while (arrangement.PlayScanPart() < arrangement.PartCount()) {
      const PartRecord& part = arrangement.Part(arrangement.PlayScanPart());
      const int64_t start = song.TicksToSamples(part.start);
      if (position < start) {
        // A part at or before sample 0 is only ever started at the first block, never inside one.
        if (start > 0) piece = static_cast<int32_t>(std::min<int64_t>(start - position, piece));
        break;
      }
      const int64_t length =
          song.TicksToSamples(static_cast<int32_t>(std::min<uint32_t>(part.length, INT32_MAX)));
      // A part that is already over would only hold a slot that a part starting now needs. (A part of
      // length 0 has not been measured against its clip and plays to the clip's end.)
      const bool over = length > 0 && position - start >= length;
      const bool beingRecorded = recording != 0 && static_cast<int32_t>(part.clip) == recordingClip;
      if (!over && !beingRecorded)
        StartStream(static_cast<int32_t>(part.clip), part.track, position - start, 2 * length);
      doc_.arrangement.AdvancePlayScan();
    }
    MixBlock(block + 2 * done, 2 * piece);
    done += piece;
    position += piece;
  }
}

void PlaybackMixer::MixBlock(int16_t* block, int32_t samples) {
  CHECK_HELD(doc_.mixingLock);
  const int32_t frames = samples / 2;
  if (frames <= 0 || !EnsureScratch(frames)) return;
  memset(scratch_.get(), 0, (kTracks + 1) * capacity_ * sizeof(int16_t));

  MeterRing::Frame peaks{};
  const uint32_t tracks = ReadStreams(frames);
  RunInserts(frames);
  SumTracks(block, frames, tracks, peaks);
  meters_.Store(peaks);
  meters_.Advance();
  if (preview_.active) MixPreview(block, frames);
}

uint32_t PlaybackMixer::ReadStreams(int32_t frames) {
  const MixerState& mixer = doc_.mixer;
  const bool recordingMutesAll = recording != 0 && muteDuringRecord != 0;
  uint32_t tracks = 0;
  for (StreamSlot& slot : slots_) {
    if (!slot.active) continue;
    const int32_t track = slot.track;
    if (recordingMutesAll || !mixer.TrackAudible(track)) {
      // Silent streams keep their place, so they are in step when they are heard again.
      const bool moved = slot.stream.Skip(2 * int64_t{frames});
      if (!moved || slot.stream.Tell() - kClipHeaderBytes >= slot.endBytes) {
        slot.active = false;
        slot.stream.Close();
      }
      continue;
    }
    const uint32_t bit = uint32_t{1} << track;
    int16_t* channel = Channel(track);
    const bool first = (tracks & bit) == 0;
    int16_t* into = first ? channel : Spare();
    const size_t read = slot.stream.Read(into, static_cast<size_t>(frames));
    if (!first) {
      for (size_t i = 0; i < read; ++i) channel[i] = static_cast<int16_t>(Saturate(channel[i] + into[i]));
    }
    if (read < static_cast<size_t>(frames)) {  // the clip ended; the rest of the buffer stays silent
      slot.active = false;
      slot.stream.Close();
    }
    tracks |= bit;
  }
  return tracks;
}

void PlaybackMixer::RunInserts(int32_t frames) {
  const MixerState& mixer = doc_.mixer;
  for (int32_t track = 0; track < kTracks; ++track) {
    for (int32_t insert = 0; insert < MixerState::kInsertsPerTrack; ++insert) {
      if (mixer.insertOn[track][insert] == 0) continue;
      if (Effect* effect = doc_.effects.TrackInsert(track, insert))
        effect->ProcessBlock(Channel(track), frames);
    }
  }
}

void PlaybackMixer::SumTracks(int16_t* block, int32_t frames, uint32_t tracks, MeterRing::Frame& peaks) {
  const MixerState& mixer = doc_.mixer;
  constexpr int32_t kBuses = MixerState::kAuxBuses;

  // The levels are read once per block; the interface may change them at any time.
  std::array<track_sum::Source, kTracks> sources;
  int32_t count = 0;
  for (int32_t track = 0; track < kTracks; ++track) {
    if ((tracks & (uint32_t{1} << track)) == 0) continue;
    const ChannelStrip& strip = mixer.strips[static_cast<size_t>(track)];
    track_sum::Source& source = sources[static_cast<size_t>(count++)];
    source.samples = Channel(track);
    source.volume = static_cast<int16_t>(std::clamp<int32_t>(strip.volume, 0, MixerState::kLevelMax));
    source.pan = static_cast<int16_t>(std::clamp<int32_t>(strip.pan, 0, MixerState::kLevelMax));
    for (int32_t k = 0; k < kBuses; ++k) source.send[k] = strip.auxSendOn[k] != 0 ? int32_t{strip.auxSend[k]} : 0;
    // Scaling keeps the order of samples, so the loudest scaled sample is the loudest sample scaled; only
    // positive peaks count.
    int32_t& peak = peaks[static_cast<size_t>(track)];
    peak = std::max(peak, (track_sum::Loudest(sumPath_, source.samples, frames) * source.volume) >> 6);
  }

  std::array<Effect*, kBuses> returning{};
  std::array<int32_t, kBuses> returnLevel{};
  for (int32_t k = 0; k < kBuses; ++k) {
    Effect* effect = doc_.effects.Bus(k);
    returnLevel[k] = mixer.auxReturn[k];
    if (effect && returnLevel[k] != 0 && mixer.auxReturnOn[k] != 0) returning[k] = effect;
  }
  const int32_t master = mixer.strips[MixerState::kMasterStrip].volume;

  int32_t peakLeft = (peakLeft_.load(std::memory_order_relaxed) * 3) >> 2;
  int32_t peakRight = (peakRight_.load(std::memory_order_relaxed) * 3) >> 2;
  // A piece of the block at a time: the tracks summed together, the returning buses through their effects
  // (sample by sample, as effects keep state), then the master. Only buses that return are fed: the
  // others' sums would be thrown away.
  constexpr int32_t kPiece = 256;
  std::array<int32_t, kPiece> left;
  std::array<int32_t, kPiece> right;
  std::array<std::array<int32_t, kPiece>, kBuses> aux;
  track_sum::Sums sums{left.data(), right.data(), {}};
  for (int32_t k = 0; k < kBuses; ++k) sums.aux[k] = returning[k] ? aux[k].data() : nullptr;
  for (int32_t from = 0; from < frames; from += kPiece) {
    const int32_t piece = std::min(kPiece, frames - from);
    track_sum::SumSources(sumPath_, sources.data(), count, piece, sums);
    for (int32_t n = 0; n < count; ++n) sources[static_cast<size_t>(n)].samples += piece;
    for (int32_t k = 0; k < kBuses; ++k) {
      if (!returning[k]) continue;
      for (int32_t i = 0; i < piece; ++i) {
        const int32_t returned = (returning[k]->ProcessSample(Saturate(aux[k][i])) * returnLevel[k]) >> 6;
        left[i] += returned;
        right[i] += returned;
      }
    }
    track_sum::MasterOut(sumPath_, left.data(), right.data(), master, piece,
                         block + 2 * static_cast<ptrdiff_t>(from), peakLeft, peakRight);
  }
  peakLeft_.store(peakLeft, std::memory_order_relaxed);
  peakRight_.store(peakRight, std::memory_order_relaxed);
  int32_t& masterPeak = peaks[MeterRing::kMasterValue];
  masterPeak = std::max({masterPeak, peakLeft, peakRight});
}

void PlaybackMixer::MixPreview(int16_t* block, int32_t frames) {
  const int64_t wanted = std::min<int64_t>(frames, preview_.end - preview_.current);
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

void PlaybackMixer::PlayControllers(int32_t tick) {
  if (tick < doc_.song.PlayStartTick()) return;  // the count-in
  MixerState& mixer = doc_.mixer;
  std::array<ControllerEvent, 64> due;
  int32_t got;
  do {
    got = doc_.arrangement.Controllers().Advance(tick, due);
    for (int32_t n = 0; n < got; ++n) {
      const ControllerEvent& event = due[static_cast<size_t>(n)];
      const int32_t strip = event.track;
      const int32_t value = event.value;
      const int32_t type = event.Type();
      if (strip > MixerState::kMasterStrip) continue;
      ChannelStrip& channel = mixer.strips[static_cast<size_t>(strip)];
      if (type == 1) {
        channel.volume = value;
      } else if (type == 2) {
        channel.pan = value;
      } else if (type >= 3 && type <= 5) {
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
