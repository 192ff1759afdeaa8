// Loading a project file into a document.
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/op_result.h"
#include "foundation/xml_keys.h"
#include "platform/files.h"
#include "project/controller_file.h"
#include "project/numbered_names.h"
#include "project/project_file.h"

namespace {

// Holds a stored level to 0 .. kLevelMax, so a damaged file cannot put an outside value in the
// mixer.
int32_t Level(int32_t value) {
  return std::clamp(value, 0, MixerState::kLevelMax);
}

int32_t Flag(int32_t value) {
  return value != 0 ? 1 : 0;
}

// Reads prefix1 .. prefixN into field(0) .. field(N - 1); a missing attribute reads as 0.
template <typename Field>
void ReadValues(const XmlDocNode& node, std::string_view prefix, int32_t count, int32_t (*bound)(int32_t),
                Field field) {
  // `field` returns a reference to assign through. Names count from 1 and indices from 0, so "V1"
  // goes to field(0).
  for (int32_t i = 0; i < count; ++i) field(i) = bound(XmlGetInt(node, NumberedKey(prefix, i + 1), 0));
}

void ReadAbout(ProjectAbout& about, const XmlDocNode& element) {
  about.author = ProjectAbout::Fit(XmlGetText(element, "Author"));
  about.title = ProjectAbout::Fit(XmlGetText(element, "Title"));
  about.notes = ProjectAbout::Fit(XmlGetText(element, "Information"));
}

// The number of a part element "S<n>" (without leading zeros, as the writer names them), or -1.
int32_t PartNumber(std::u16string_view name) {
  // At most six digits pass, so the sum below cannot overflow. "S0" and "S01" are refused, while
  // "s12" is taken like "S12".
  if (name.size() < 2 || name.size() > 7 || (name[0] != u'S' && name[0] != u's') || name[1] == u'0')
    return -1;
  int32_t number = 0;
  for (char16_t c : name.substr(1)) {
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c - u'0');
  }
  return number;
}

// The parts S1 .. S<count> in number order. Numbers the file lacks are left out: a part made up for them
// would name clip 0, the edit clipboard. So are parts naming no pool clip.
std::vector<PartRecord> ReadParts(const XmlDocNode& sampleData, int32_t count) {
  // The elements are gathered as they stand in the file, each with its number, because they may be
  // out of order, repeated or incomplete.
  std::vector<std::pair<int32_t, PartRecord>> numbered;
  for (int32_t i = 0; i < sampleData.ChildCount(); ++i) {
    const XmlDocNode element = sampleData.ChildAt(i);
    const int32_t number = PartNumber(element.Name());
    // The stated count is a limit: with a count of 3, an element "S4" is ignored even though it is
    // there.
    if (number < 1 || number > count) continue;
    PartRecord part;
    // A negative ID turns into a huge unsigned number, which the clip range test at the end drops.
    part.clip = static_cast<uint32_t>(XmlGetInt(element, "SampleID", 0));
    part.flags = static_cast<uint16_t>(XmlGetInt(element, "Flags", 0));
    // Clamped before narrowing; a track of -1 would otherwise become 65535.
    part.track =
        static_cast<uint16_t>(std::clamp(XmlGetInt(element, "Track", 0), 0, Arrangement::kTrackCount - 1));
    part.start = XmlGetInt(element, "Ticks", 0);
    // A negative length becomes 0 before the cast, which would make it enormous.
    part.length = static_cast<uint32_t>(std::max(XmlGetInt(element, "TickLength", 0), 0));
    numbered.emplace_back(number, part);
  }
  // The first element of each number counts, as a lookup by name would find it.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // std::unique only removes neighbours, so it relies on the sort above. S2, S1, S2 is sorted to
  // S1, S2, S2 and ends as S1 and the S2 that came first in the file.
  numbered.erase(std::unique(numbered.begin(), numbered.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 numbered.end());
  std::vector<PartRecord> parts;
  parts.reserve(numbered.size());
  // Clips are checked only after duplicates are gone, so a first element with a bad clip still
  // hides a later one of the same number.
  for (const auto& [number, part] : numbered)
    if (part.clip >= 1 && part.clip <= static_cast<uint32_t>(AudioPool::kMaxClip)) parts.push_back(part);
  return parts;
}

void ReadScore(Document& doc, const XmlDocNode& score) {
  if (const XmlDocNode pool = score.Child(u"AudioPool"); !pool.IsEmpty())
    doc.pool.ChangeFolder(XmlGetText(pool, "Path"), false);
  if (const XmlDocNode colours = score.Child(u"TrackColorIndex"); !colours.IsEmpty()) {
    for (int32_t track = 0; track < Arrangement::kTrackCount; ++track) {
      // Once the colour element exists, a track without an attribute gets colour 0; only when the
      // whole element is missing do the old colours stay.
      const int32_t index = XmlGetInt(colours, NumberedKey("T", track + 1), 0);
      doc.arrangement.Colours().Set(track, std::clamp(index, 0, TrackColours::kPaletteSize - 1));
    }
  }
  // The project length follows from the parts.
  const int32_t count = std::clamp(XmlGetInt(score, "SampleCnt", 0), 0, Arrangement::kMaxParts);
  // The whole part list is replaced. A missing "SampleCnt" reads as 0 and so gives no parts,
  // whatever elements follow.
  doc.arrangement.ReplaceParts(ReadParts(score.Child(u"SampleData"), count));
}

// The old markers go first, so a missing "Count" leaves the table empty. The count is held to
// kMaxMarkers before the loop, and a missing "M" attribute within it is passed on as 0.
void ReadMarkers(MarkerTable& markers, const XmlDocNode& element) {
  markers.DeleteAll();
  const int32_t count = std::clamp(XmlGetInt(element, "Count", 0), 0, MarkerTable::kMaxMarkers);
  for (int32_t i = 1; i <= count; ++i) markers.AddAsRead(XmlGetInt(element, NumberedKey("M", i), 0));
}

// Once the mixer element exists, every value here is overwritten, and a missing child element sets
// its levels and switches to 0. The insert switches are not touched; ReadInsertEffects sets those.
void ReadMixer(MixerState& mixer, const XmlDocNode& element) {
  constexpr int32_t kTracks = MixerState::kTracks;
  auto& strips = mixer.strips;
  ReadValues(element.Child(u"Volume"), "V", kTracks, Level,
             [&](int32_t t) -> SharedWord& { return strips[t].volume; });
  ReadValues(element.Child(u"Pan"), "P", kTracks, Level,
             [&](int32_t t) -> SharedWord& { return strips[t].pan; });
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus) {
    ReadValues(element.Child(NumberedElement("AuxSend", bus + 1)), "V", kTracks, Level,
               [&](int32_t t) -> SharedWord& { return strips[t].auxSend[bus]; });
    ReadValues(element.Child(NumberedElement("AuxSendEnable", bus + 1)), "E", kTracks, Flag,
               [&](int32_t t) -> SharedWord& { return strips[t].auxSendOn[bus]; });
  }
  ReadValues(element.Child(u"AuxReturns"), "V", MixerState::kAuxBuses, Level,
             [&](int32_t bus) -> SharedWord& { return mixer.auxReturn[bus]; });
  ReadValues(element.Child(u"AuxReturnsEnable"), "E", MixerState::kAuxBuses, Flag,
             [&](int32_t bus) -> SharedWord& { return mixer.auxReturnOn[bus]; });
  // The mask drops bits that belong to no track.
  mixer.soloMask = XmlGetInt(element, "Solo", 0) & MixerState::kTrackMask;
  mixer.muteMask = XmlGetInt(element, "Mute", 0) & MixerState::kTrackMask;
}

void ReadAuxEffects(EffectSlots& effects, const XmlDocNode& element) {
  for (int32_t bus = 0; bus < EffectSlots::kAuxBuses; ++bus)
    effects.LoadEffect(BusSlot{bus}, element.Child(NumberedElement("Effect", bus + 1)));
}

// The insert switches live in the mixer but are stored with the effects they switch, so both are
// read here, and both stay as they were when the file has no "InsertEffects".
void ReadInsertEffects(Document& doc, const XmlDocNode& element) {
  for (int32_t track = 0; track < EffectSlots::kTracks; ++track) {
    const XmlDocNode trackElement = element.Child(NumberedElement("Track", track + 1));
    ReadValues(trackElement, "Enabled", EffectSlots::kInsertsPerTrack, Flag,
               [&](int32_t insert) -> SharedWord& { return doc.mixer.insertOn[track][insert]; });
    for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
      doc.effects.LoadEffect(TrackInsertSlot{track, insert},
                             trackElement.Child(NumberedElement("Effect", insert + 1)));
  }
}

// Thumbnails are dropped and a clip being recorded is finished before the score changes the pool's
// folder and the parts. Each IsEmpty test is what keeps the document's own values for an element
// the file lacks.
void ReadBody(Document& doc, const XmlDocNode& project) {
  doc.thumbnails.Clear();
  doc.pool.FinishRecordingClip();
  if (const XmlDocNode about = project.Child(u"About"); !about.IsEmpty()) ReadAbout(doc.about, about);
  if (const XmlDocNode info = project.Child(u"TrackInfo"); !info.IsEmpty()) doc.song.ReadSettings(info);
  if (const XmlDocNode info = project.Child(u"EditInfo"); !info.IsEmpty())
    doc.editorPosition.ReadSettings(info);
  if (const XmlDocNode metronome = project.Child(u"Metronome"); !metronome.IsEmpty())
    doc.metronome.Load(metronome);
  if (const XmlDocNode score = project.Child(u"Score"); !score.IsEmpty()) ReadScore(doc, score);
  if (const XmlDocNode markers = project.Child(u"Markers"); !markers.IsEmpty())
    ReadMarkers(doc.markers, markers);
  if (const XmlDocNode mixer = project.Child(u"Mixer"); !mixer.IsEmpty()) ReadMixer(doc.mixer, mixer);
  // Read even when missing, so that its defaults apply.
  const XmlDocNode settings = project.Child(u"Settings");
  doc.song.SetFollowCursor(XmlGetInt(settings, "FollowCursor", 1) != 0);
  // Must follow the song's ReadSettings above: turning time mode on sets the default tempo and two
  // beats per bar, which a stored tempo read later would undo.
  doc.song.SetTimeMode(XmlGetInt(settings, "BeatsBarMode", 0) != 0);
  if (const XmlDocNode aux = project.Child(u"AuxSendEffects"); !aux.IsEmpty())
    ReadAuxEffects(doc.effects, aux);
  if (const XmlDocNode inserts = project.Child(u"InsertEffects"); !inserts.IsEmpty())
    ReadInsertEffects(doc, inserts);
}

// While parts do not match their clips, offers to look for the clips in another folder.
void CheckMissingClips(Document& doc, DocumentPrompts& prompts) {
  // The parts are verified again after each new folder, so the question returns with the number
  // still missing until it is 0 or the user declines. Declining leaves the parts as they are and
  // does not fail the load.
  for (int32_t missing = doc.pool.VerifyParts(); missing != 0; missing = doc.pool.VerifyParts()) {
    doc.pool.ChangeFolder("", false);
    const std::string question = "This project references " + std::to_string(missing) +
                                 " clip(s) that cannot be located in the current work path. Do you want to "
                                 "select a new work path now?";
    if (!prompts.Ask("Clips Missing", question)) return;
    const std::optional<std::string> folder = prompts.ChooseFolder("Project Folder", doc.pool.Folder());
    if (!folder) return;
    doc.pool.ChangeFolder(*folder, true);
    doc.thumbnails.Clear();
  }
}

// The file the project's events are in: the stamped one while a save that stopped left it there, else
// the one of the usual name.
std::string ControllerFileOf(const std::string& path, const XmlDocNode& project) {
  const std::string stamped = StampedControllerFilePath(path, XmlGetText(project, "ControllerStamp"));
  // An absent or malformed stamp gives an empty name and so the usual file. After a completed save
  // the stamped file has normally been renamed, which leads there too.
  return !stamped.empty() && PathExists(stamped) ? stamped : ControllerFilePath(path);
}

}  // namespace

int LoadProject(Document& doc, const std::string& path, const ProjectLoadOptions& options,
                DocumentPrompts& prompts) {
  // Checked apart from parsing so that an unreadable file and a malformed one give different
  // results. The folder test is needed because some platforms let a folder be opened for reading.
  if (!OpenFile(path, "rb") || IsFolder(path)) return kOpOpenError;
  const XmlDocNode project = XmlOpenFile(path, u"xml").Child(u"Project");
  // The last exit with an error: from here on the document is being changed, and later trouble is
  // only reported through `prompts`.
  if (project.IsEmpty()) return kOpXmlParseError;

  ReadBody(doc, project);
  // The tests run left to right, so the controller file is touched only when the caller wants it
  // and the project says it has events. A project without events gives no warning.
  if (options.readControllerFile && XmlGetInt(project, "Controllers", 0) != 0 &&
      ReadControllerFile(ControllerFileOf(path, project), doc.arrangement.Controllers()) != kOpSuccess)
    prompts.Notify("Warning", "Unable to locate controller data.");
  // Comes last because it compares the parts and the pool folder that ReadBody has just set.
  if (options.checkMissingClips) CheckMissingClips(doc, prompts);
  return kOpSuccess;
}
