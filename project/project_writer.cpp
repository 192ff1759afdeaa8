// Writing a document as a project file: the tree the reader reads, with every list complete.
#include <algorithm>

#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "foundation/xml_keys.h"
#include "platform/files.h"
#include "project/controller_file.h"
#include "project/numbered_names.h"
#include "project/project_file.h"

namespace {

// Writes prefix1 .. prefixN from value(0) .. value(N - 1).
template <typename Value>
void WriteValues(const XmlDocNode& node, std::string_view prefix, int32_t count, Value value) {
  // Numbers from 1, as ReadValues expects. Both sides must use the same prefix and count, or
  // values are lost or read as 0.
  for (int32_t i = 0; i < count; ++i) XmlSetInt(node, NumberedKey(prefix, i + 1), value(i));
}

void WriteScore(const Document& doc, const XmlDocNode& score) {
  const Arrangement& arrangement = doc.arrangement;
  // Must equal the number of "S" elements written below, since the reader ignores any numbered
  // above it.
  XmlSetInt(score, "SampleCnt", arrangement.PartCount());
  // Not read back by ReadScore, where the length follows from the parts.
  XmlSetInt(score, "ProjectLength", arrangement.ProjectLength());
  XmlSetText(score.AddChild(u"AudioPool"), "Path", doc.pool.SavedFolder());
  WriteValues(score.AddChild(u"TrackColorIndex"), "T", Arrangement::kTrackCount,
              [&](int32_t track) { return arrangement.Colours().Index(track); });
  const XmlDocNode sampleData = score.AddChild(u"SampleData");
  for (int32_t i = 0; i < arrangement.PartCount(); ++i) {
    const PartRecord& part = arrangement.Part(i);
    // The number is the list index plus one, and the reader sorts by it, so parts are handed back
    // in this order.
    const XmlDocNode element = sampleData.AddChild(NumberedElement("S", i + 1));
    XmlSetInt(element, "SampleID", static_cast<int32_t>(part.clip));
    XmlSetInt(element, "Flags", part.flags);
    XmlSetInt(element, "Track", part.track);
    XmlSetInt(element, "Ticks", part.start);
    XmlSetInt(element, "TickLength", static_cast<int32_t>(part.length));
  }
}

// The count and the values come from the same table; the reader asks for exactly "M1" up to "M"
// plus the count.
void WriteMarkers(const MarkerTable& markers, const XmlDocNode& element) {
  XmlSetInt(element, "Count", markers.Count());
  WriteValues(element, "M", markers.Count(), [&](int32_t i) { return markers.Marker(i); });
}

// The element names, prefixes and counts must match those in ReadMixer, which looks each up by
// name; a name changed on one side alone would read back as 0. The insert switches are not here
// but in WriteEffects.
void WriteMixer(const MixerState& mixer, const XmlDocNode& element) {
  constexpr int32_t kTracks = MixerState::kTracks;
  const auto& strips = mixer.strips;
  XmlSetInt(element, "Solo", mixer.soloMask);
  XmlSetInt(element, "Mute", mixer.muteMask);
  WriteValues(element.AddChild(u"Volume"), "V", kTracks,
              [&](int32_t t) -> int32_t { return strips[t].volume; });
  WriteValues(element.AddChild(u"Pan"), "P", kTracks, [&](int32_t t) -> int32_t { return strips[t].pan; });
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus)
    WriteValues(element.AddChild(NumberedElement("AuxSend", bus + 1)), "V", kTracks,
                [&](int32_t t) -> int32_t { return strips[t].auxSend[bus]; });
  // A second loop keeps the send levels together ahead of the send switches. The reader finds them
  // by name, so the order does not matter to it.
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus)
    WriteValues(element.AddChild(NumberedElement("AuxSendEnable", bus + 1)), "E", kTracks,
                [&](int32_t t) -> int32_t { return strips[t].auxSendOn[bus]; });
  WriteValues(element.AddChild(u"AuxReturns"), "V", MixerState::kAuxBuses,
              [&](int32_t bus) -> int32_t { return mixer.auxReturn[bus]; });
  WriteValues(element.AddChild(u"AuxReturnsEnable"), "E", MixerState::kAuxBuses,
              [&](int32_t bus) -> int32_t { return mixer.auxReturnOn[bus]; });
}

// Writes a slot element for every bus and every insert. The insert switches come from the mixer
// but go on the "Track" element beside their effects, where ReadInsertEffects looks for them.
void WriteEffects(const Document& doc, const XmlDocNode& project) {
  const XmlDocNode aux = project.AddChild(u"AuxSendEffects");
  for (int32_t bus = 0; bus < EffectSlots::kAuxBuses; ++bus)
    SaveEffect(doc.effects.Bus(bus), aux.AddChild(NumberedElement("Effect", bus + 1)));
  const XmlDocNode inserts = project.AddChild(u"InsertEffects");
  for (int32_t track = 0; track < EffectSlots::kTracks; ++track) {
    const XmlDocNode element = inserts.AddChild(NumberedElement("Track", track + 1));
    WriteValues(element, "Enabled", EffectSlots::kInsertsPerTrack,
                [&](int32_t insert) -> int32_t { return doc.mixer.insertOn[track][insert]; });
    for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
      SaveEffect(doc.effects.TrackInsert(track, insert),
                 element.AddChild(NumberedElement("Effect", insert + 1)));
  }
}

// Builds the whole tree in memory without changing the document, so SaveProject has it complete
// before it touches a file.
XmlDocNode ProjectTree(const Document& doc) {
  const XmlDocNode top = XmlDocNode::CreateTop(u"xml", true);
  XmlSetText(top, "version", "1.0");
  const XmlDocNode project = top.AddChild(u"Project");
  // The loader does not read these two counts; it goes by its own constants.
  XmlSetInt(project, "Tracks", MixerState::kTracks);
  XmlSetInt(project, "AuxBusses", MixerState::kAuxBuses);
  const ControllerList& events = doc.arrangement.Controllers();
  // Tells LoadProject whether to look for a controller file at all. The stamp is written only
  // along with a 1 here, and it must be the one SaveProject puts in the file name, so both call
  // ControllerStamp on the same events.
  XmlSetInt(project, "Controllers", events.Count() > 0 ? 1 : 0);
  if (events.Count() > 0) XmlSetText(project, "ControllerStamp", ControllerStamp(events));

  const XmlDocNode about = project.AddChild(u"About");
  XmlSetText(about, "Author", doc.about.author);
  XmlSetText(about, "Title", doc.about.title);
  XmlSetText(about, "Information", doc.about.notes);
  doc.song.WriteSettings(project.AddChild(u"TrackInfo"));
  doc.editorPosition.WriteSettings(project.AddChild(u"EditInfo"));
  doc.metronome.Save(project.AddChild(u"Metronome"));
  WriteScore(doc, project.AddChild(u"Score"));
  WriteMarkers(doc.markers, project.AddChild(u"Markers"));
  WriteMixer(doc.mixer, project.AddChild(u"Mixer"));
  const XmlDocNode settings = project.AddChild(u"Settings");
  XmlSetInt(settings, "FollowCursor", doc.song.FollowCursor() ? 1 : 0);
  XmlSetInt(settings, "BeatsBarMode", doc.song.TimeMode() ? 1 : 0);
  WriteEffects(doc, project);
  return top;
}

}  // namespace

// A project path that already ends in the extension comes back unchanged, so the two files can
// share one name; SaveProject handles that case.
std::string ControllerFilePath(const std::string& projectPath) {
  return EnsureExtension(projectPath, ".vtctrl");
}

// The loader passes in text from the project file, so only 16 digits or lower-case letters a to f
// are accepted; a path separator, for example, cannot get into the file name. "song.vtproj" with
// "0123456789abcdef" gives "song.vtproj.vtctrl.0123456789abcdef", and the same stamp in capitals
// gives an empty string.
std::string StampedControllerFilePath(const std::string& projectPath, std::string_view stamp) {
  const bool valid = stamp.size() == 16 && std::all_of(stamp.begin(), stamp.end(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
  return valid ? ControllerFilePath(projectPath) + "." + std::string(stamp) : std::string();
}

std::string ProjectFileImage(const Document& doc) {
  return XmlFileImage(ProjectTree(doc), true);
}

int SaveProject(const Document& doc, const std::string& path) {
  const XmlDocNode tree = ProjectTree(doc);
  const ControllerList& events = doc.arrangement.Controllers();
  // Without events only the project is written. A controller file from an earlier save stays on
  // disk but is not read, because the project now has "Controllers" at 0.
  if (events.Count() == 0) return XmlWriteFile(tree, path, true) == kXmlOk ? kOpSuccess : kOpWriteError;

  // The events first go to a file that only the new project names, so that a save stopped anywhere leaves
  // a project beside the events it was saved with. Then they take the usual name, where readers that do
  // not know the stamp look for them.
  const std::string usual = ControllerFilePath(path);
  // A folder in the way could not be replaced once the project is: refuse while nothing has changed.
  if (IsFolder(usual)) return kOpWriteError;
  // The document is unchanged since the tree was built, so this is the stamp the project names.
  const std::string stamped = StampedControllerFilePath(path, ControllerStamp(events));
  // The order matters: if the events cannot be written, the second half is not run and the old
  // project stays as it was.
  if (!WriteControllerFile(stamped, events) || XmlWriteFile(tree, path, true) != kXmlOk) return kOpWriteError;
  // A project named like its controller file keeps its events under the stamped name alone.
  if (usual == path) return kOpSuccess;
  // A failed rename is reported as a write error, yet the new project still loads with its events,
  // because ControllerFileOf tries the stamped name first.
  return ReplaceFile(stamped, usual) ? kOpSuccess : kOpWriteError;
}
