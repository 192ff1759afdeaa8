// vantrel-cli info FILE: a readable summary of a project or bundle.
#include <cstdio>
#include <string>

#include "cli/cli_prompts.h"
#include "cli/cli_support.h"
#include "effects/effect_types.h"
#include "foundation/op_result.h"
#include "project/bundle.h"
#include "project/project_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli info FILE\n"
    "  Describes a project (.vtproj) or bundle (.vtbundle): tempo, beats per bar, parts, clips used and\n"
    "  missing, length, markers, effects in use and controller events. A bundle's clips are unpacked into a\n"
    "  temporary folder that is removed afterwards.\n";

// "m:ss.mmm"
std::string TimeText(double ms) {
  // Rounds to whole milliseconds before splitting, so that a carry reaches the seconds and
  // minutes: 59999.6 becomes 60000 and prints 1:00.000, and 83456.7 prints 1:23.457. Minutes are
  // not folded into hours, so one hour reads 60:00.000.
  const auto total = static_cast<int64_t>(ms + 0.5);
  char text[40];
  snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(total / 60000),
           static_cast<long long>(total / 1000 % 60), static_cast<long long>(total % 1000));
  return text;
}

std::string EffectName(const Effect& effect) {
  const char* name = EffectTypeName(effect.TypeNumber());
  // A type number without a name is still shown, as "effect type" and the number, so that the slot
  // does not vanish from the list.
  return name ? name : "effect type " + std::to_string(effect.TypeNumber());
}

std::string ClipList(const std::vector<int32_t>& clips) {
  std::string text;
  // The separator goes in front of each number but the first: {3, 7, 12} gives "3, 7, 12", and an
  // empty list gives empty text.
  for (int32_t clip : clips) text += (text.empty() ? "" : ", ") + std::to_string(clip);
  return text;
}

void PrintEffects(const Document& doc) {
  std::string list;
  const auto add = [&list](const std::string& slot, const Effect* effect) {
    // A null effect means an empty slot, which is skipped. Each entry brings its own line break,
    // so the heading printed below needs none.
    if (effect) list += "\n  " + slot + ": " + EffectName(*effect);
  };
  for (int32_t bus = 0; bus < EffectSlots::kAuxBuses; ++bus)
    add("aux bus " + std::to_string(bus + 1), doc.effects.Bus(bus));
  // Slots are indexed from 0 but shown from 1. An effect whose insert is switched off is still
  // listed, marked "(off)".
  for (int32_t track = 0; track < EffectSlots::kTracks; ++track)
    for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
      add("track " + std::to_string(track + 1) + " insert " + std::to_string(insert + 1) +
              (doc.mixer.insertOn[track][insert] ? "" : " (off)"),
          doc.effects.TrackInsert(track, insert));
  printf("Effects:%s\n", list.empty() ? " none" : list.c_str());
}

void PrintSummary(const Document& doc, const std::string& file, bool bundle) {
  const SongPosition& song = doc.song;
  printf("File: %s\n", file.c_str());
  if (!doc.about.title.empty()) printf("Title: %s\n", doc.about.title.c_str());
  if (!doc.about.author.empty()) printf("Author: %s\n", doc.about.author.c_str());
  if (!doc.about.notes.empty()) printf("Notes: %s\n", doc.about.notes.c_str());
  printf("Tempo: %d bpm\n", song.Tempo());
  printf("Beats per bar: %d\n", song.BeatsPerBar());
  printf("Parts: %d\n", doc.arrangement.PartCount());
  const std::vector<int32_t> missing = MissingClips(doc);
  // Empty when nothing is missing, so the line ends after the count; with clips 4 and 9 missing it
  // ends in "2 missing (4, 9)".
  const std::string missingList = missing.empty() ? "" : " (" + ClipList(missing) + ")";
  printf("Clips: %zu used, %zu missing%s\n", doc.arrangement.UsedClips().size(), missing.size(),
         missingList.c_str());
  printf("Length: %s\n", TimeText(song.TicksToMs(doc.arrangement.ProjectLength())).c_str());
  std::string markers;
  // Marker positions are ticks and are shown as times. The first is introduced by " at " and later
  // ones by a comma, as in "Markers: 2 at 0:04.000, 0:08.000"; without markers the line is just
  // "Markers: 0".
  for (int32_t i = 0; i < doc.markers.Count(); ++i)
    markers += (i ? ", " : " at ") + TimeText(song.TicksToMs(doc.markers.Marker(i)));
  printf("Markers: %d%s\n", doc.markers.Count(), markers.c_str());
  PrintEffects(doc);
  printf("Controller events: %d\n", doc.arrangement.Controllers().Count());
  // A bundle's clips sit in a temporary folder that is gone when the command ends, so its path
  // would be of no use to the reader.
  printf("Pool: %s\n", bundle ? "carried in the bundle" : doc.pool.Folder().c_str());
}

int RunInfo(std::span<const std::string> args) {
  if (args.size() != 1) return UsageError(kInfoCommand, "one FILE is needed");
  const std::string file = CommandLinePath(args[0]);
  Document doc;
  doc.pool.ChangeFolder(AudioPool::kDefaultFolder, false);
  int result = kOpSuccess;
  switch (KindOfDocument(file)) {
    case DocumentKind::kProject: {
      CliPrompts prompts;
      // The load is told not to check for missing clips; PrintSummary lists them through
      // MissingClips instead.
      result = LoadProject(doc, file, {.checkMissingClips = false}, prompts);
      if (result == kOpSuccess) PrintSummary(doc, file, false);
      break;
    }
    case DocumentKind::kBundle: {
      // Lives until the end of this case, so the unpacked clips are still there while PrintSummary
      // compares used and carried clips. The case's braces also keep later labels from jumping
      // past its construction.
      const ScratchFolder scratch;
      if (scratch.Path().empty()) return FailWithResult(kOpOpenError, "temporary folder");
      CliPrompts prompts(scratch.Path());
      // The prompts answer the load's folder question with the scratch folder, so the clips are
      // unpacked there and not beside the user's files.
      result = LoadBundle(doc, file, prompts);
      if (result == kOpSuccess) PrintSummary(doc, file, true);
      break;
    }
    case DocumentKind::kOther:
      return UsageError(kInfoCommand, "FILE must end in .vtproj or .vtbundle");
  }
  // Both kinds of document meet here: a failed load has printed no summary and leaves its result
  // code as the exit status.
  return result == kOpSuccess ? 0 : FailWithResult(result, file);
}

}  // namespace

const CliCommand kInfoCommand = {"info", "describe a project or bundle", kUsage, RunInfo};
