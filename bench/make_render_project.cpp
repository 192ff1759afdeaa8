// Writes the projects the render comparison mixes: clip n of the pool on track n at tick 0, every track at
// the default mixer settings. With --effects each track also runs a compressor, an equaliser and a delay,
// sends to all three aux buses, and each aux bus holds a reverb.
//
// usage: make_render_project OUT.vtproj POOL CLIP... [--effects]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects/compressor_line.h"
#include "effects/delay_line.h"
#include "effects/equalizer_line.h"
#include "effects/reverb_line.h"
#include "foundation/op_result.h"
#include "project/document.h"
#include "project/project_file.h"

namespace {

constexpr int32_t kInserts[] = {CompressorLine::kTypeNumber, EqualizerLine::kTypeNumber,
                                DelayLine::kTypeNumber};

void AddEffects(Document& doc, int32_t tracks) {
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus)
    doc.effects.ReplaceEffect(BusSlot{bus}, ReverbLine::kTypeNumber);
  for (int32_t track = 0; track < tracks; ++track) {
    for (int32_t insert = 0; insert < MixerState::kInsertsPerTrack; ++insert) {
      doc.effects.ReplaceEffect(TrackInsertSlot{track, insert}, kInserts[insert]);
      doc.mixer.insertOn[track][insert] = 1;
    }
    for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus)
      doc.mixer.strips[static_cast<size_t>(track)].auxSendOn[bus] = 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool effects = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--effects")
      effects = true;
    else
      args.emplace_back(argv[i]);
  }
  if (args.size() < 3 || args.size() > 2 + MixerState::kTracks) {
    fprintf(stderr, "usage: make_render_project OUT.vtproj POOL CLIP... [--effects] (1 to 12 clips)\n");
    return 64;
  }
  Document doc;
  doc.pool.ChangeFolder(args[1], false);
  const auto tracks = static_cast<int32_t>(args.size() - 2);
  for (int32_t track = 0; track < tracks; ++track) {
    const int32_t clip = std::atoi(args[static_cast<size_t>(track) + 2].c_str());
    const int32_t samples = doc.pool.SampleCount(clip);
    if (samples == 0) {
      fprintf(stderr, "make_render_project: clip %d has no samples in %s\n", clip, args[1].c_str());
      return kOpOpenError;
    }
    doc.arrangement.AddPart(track, clip, 0, static_cast<uint32_t>(doc.song.SamplesToTicks(samples)));
  }
  if (effects) AddEffects(doc, tracks);
  const int result = SaveProject(doc, args[0]);
  if (result != kOpSuccess)
    fprintf(stderr, "make_render_project: %s: %s\n", args[0].c_str(), OpResultMessage(result));
  return result;
}
