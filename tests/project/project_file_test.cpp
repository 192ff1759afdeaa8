/*
 * Saves, loads and resets whole documents through real files and checks what ends up in the
 * document, on disk and in the prompts. The fixture gives each test a fresh document and one
 * project path, and tests that need exact input write their own XML there instead of saving. A
 * project is a pair, the project file and a controller file holding the events, so much of the
 * checking concerns how the two are named, replaced and matched. Prompts are scripted, which turns
 * warnings and questions into values that can be compared.
 */
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/op_result.h"
#include "project/controller_file.h"
#include "tests/project/document_fixture.h"

namespace {

class ProjectFileTest : public DocumentTest {
 protected:
  // Writes a project file holding `body` inside "Project" and loads it into `doc`.
  int LoadBody(const std::string& body, const std::string& projectAttributes = "") {
    // Overwrites whatever project was at the path, so a test can call this repeatedly; the
    // document is not reset in between, and leftovers from an earlier load stay visible. The clip
    // check is off because these bodies name clips that exist in no folder.
    WriteBytes(
        path,
        Utf16Bytes("<?xml version=\"1.0\"?><Project" + projectAttributes + ">" + body + "</Project>", true));
    return LoadProject(doc, path, {.checkMissingClips = false}, prompts);
  }

  std::string path = home / "song.vtproj";
  Document doc;
};

TEST_F(ProjectFileTest, SavedProjectLoadsEqualInEveryFieldAndSavesTheSameBytes) {
  Document saved;
  FillDocument(saved, home / "Pool");
  ASSERT_EQ(SaveProject(saved, path), kOpSuccess);
  // Shows that the filled document holds events at all, since a document without them gets no
  // controller file and the comparisons below would prove less.
  ASSERT_TRUE(PathExists(path + ".vtctrl"));

  ASSERT_EQ(LoadProject(doc, path, {.checkMissingClips = false}, prompts), kOpSuccess);
  ExpectSameDocument(saved, doc);
  EXPECT_TRUE(prompts.notices.empty());

  // Saving what was loaded under a second name must give identical bytes, so neither the file name
  // nor the moment of saving may find its way into either file.
  ASSERT_EQ(SaveProject(doc, home / "again.vtproj"), kOpSuccess);
  EXPECT_EQ(ReadBytes(home / "again.vtproj"), ReadBytes(path));
  EXPECT_EQ(ReadBytes(home / "again.vtproj.vtctrl"), ReadBytes(path + ".vtctrl"));
  // The image built in memory has to match the file on disk byte for byte.
  EXPECT_EQ(ProjectFileImage(doc), ReadBytes(path));
}

TEST_F(ProjectFileTest, NewProjectIsWrittenWithTheResetValues) {
  doc.Reset();
  ASSERT_EQ(SaveProject(doc, path), kOpSuccess);
  EXPECT_FALSE(PathExists(path + ".vtctrl"));  // no events, no controller file
  // These two bytes are the UTF-16 little-endian byte order mark.
  EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE");

  const XmlDocNode project = XmlOpenFile(path, u"xml").Child(u"Project");
  // The fallback of -1 differs from every value expected here, so a missing attribute fails the
  // check instead of passing as a stored 0.
  EXPECT_EQ(XmlGetInt(project, "Tracks", -1), 12);
  EXPECT_EQ(XmlGetInt(project, "AuxBusses", -1), 3);
  EXPECT_EQ(XmlGetInt(project, "Controllers", -1), 0);
  const XmlDocNode mixer = project.Child(u"Mixer");
  // Names in the file count from 1, so V12 belongs to the last of the 12 tracks and proves that
  // the list is written to its end.
  EXPECT_EQ(XmlGetInt(mixer.Child(u"Volume"), "V12", -1), 48);
  EXPECT_EQ(XmlGetInt(mixer.Child(u"Pan"), "P1", -1), 32);
  EXPECT_EQ(XmlGetInt(mixer.Child(u"AuxSend3"), "V7", -1), 32);
  EXPECT_EQ(XmlGetInt(mixer.Child(u"AuxSendEnable2"), "E12", -1), 0);
  EXPECT_EQ(XmlGetInt(mixer.Child(u"AuxReturns"), "V3", -1), 32);
  EXPECT_EQ(XmlGetInt(mixer.Child(u"AuxReturnsEnable"), "E1", -1), 1);
  EXPECT_EQ(XmlGetInt(project.Child(u"AuxSendEffects").Child(u"Effect2"), "ID", -1), 0);
  const XmlDocNode track12 = project.Child(u"InsertEffects").Child(u"Track12");
  EXPECT_EQ(XmlGetInt(track12, "Enabled3", -1), 0);
  EXPECT_EQ(XmlGetInt(track12.Child(u"Effect3"), "ID", -1), 0);
  EXPECT_EQ(XmlGetInt(project.Child(u"Score"), "SampleCnt", -1), 0);
  EXPECT_EQ(XmlGetInt(project.Child(u"Markers"), "Count", -1), 0);
  EXPECT_EQ(XmlGetInt(project.Child(u"Settings"), "FollowCursor", -1), 1);
}

TEST_F(ProjectFileTest, ResetGivesTheNewProjectState) {
  MakeFolder(home / "Pool");
  WriteClipFiles(home / "Pool", 1, 100);
  FillDocument(doc, home / "Pool");
  doc.effects.ReplaceEffect(BusSlot{4}, 1);  // a record insert, which belongs to the preferences
  doc.path = path;
  // Grid and time mode are moved off their defaults first, so that finding 480 and a matching song
  // afterwards is the work of the reset.
  doc.arrangement.SetGrid(0);
  doc.song.SetTimeMode(true);
  doc.Reset();

  Document fresh;
  // Folder, metronome and loop switch are carried over to the expected document, so the comparison
  // does not demand that a reset clears them.
  fresh.pool.ChangeFolder(home / "Pool", false);
  fresh.metronome = doc.metronome;  // kept: the preferences hold it too
  // The loop's on/off switch outlives projects.
  fresh.song.SetLoopEnabled(doc.song.LoopEnabled());
  ExpectSameDocument(fresh, doc);
  EXPECT_TRUE(doc.about.title.empty());
  EXPECT_TRUE(doc.path.empty());
  EXPECT_EQ(doc.arrangement.Grid(), 480);
  // The effect put into bus 4 above is still loaded, while the project's own contents are gone.
  EXPECT_NE(doc.effects.Bus(4), nullptr);
  EXPECT_EQ(doc.mixer.strips[MixerState::kMasterStrip].volume, 48);
  EXPECT_TRUE(PathExists(PoolFilePath(home / "Pool", PoolFileKind::kSamples, 1)));  // pool files stay
}

TEST_F(ProjectFileTest, FailuresLeaveTheDocumentAlone) {
  // Two documents filled the same way stand in for a snapshot: one goes through the failing loads,
  // the other shows what it must still equal.
  FillDocument(doc, home / "Pool");
  Document before;
  FillDocument(before, home / "Pool");
  MakeFolder(home / "folder.vtproj");
  struct Case {
    const char* label;
    std::string path;
    // An empty string means that the loop writes nothing, which keeps the missing file missing and
    // the folder a folder. The zero-length file therefore needs its own write before the loop.
    std::string bytes;  // written to the path unless empty
    int result;
  } cases[] = {
      {"missing file", home / "missing.vtproj", "", kOpOpenError},
      {"a folder", home / "folder.vtproj", "", kOpOpenError},
      {"empty file", home / "empty.vtproj", "", kOpXmlParseError},
      {"not XML", home / "noise.vtproj", std::string("\x01\x02<<>>\xFF", 7), kOpXmlParseError},
      {"no declaration", home / "bare.vtproj", Utf16Bytes("<Project/>", true), kOpXmlParseError},
      {"no Project element", home / "other.vtproj", Utf16Bytes("<?xml version=\"1.0\"?><Song/>", true),
       kOpXmlParseError},
  };
  WriteBytes(home / "empty.vtproj", "");
  for (const Case& c : cases) {
    if (!c.bytes.empty()) WriteBytes(c.path, c.bytes);
    // The default options leave the clip check on, so the empty question list at the end also
    // shows that a failed load gives up before asking about clips.
    EXPECT_EQ(LoadProject(doc, c.path, {}, prompts), c.result) << c.label;
  }
  // One comparison after the loop covers all cases, because damage done by any of them would stay
  // in the shared document.
  ExpectSameDocument(before, doc);
  EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(ProjectFileTest, AnyVersionLoadsAndMissingElementsKeepTheirValues) {
  // Reset sets the volumes to 48 and the pans to 32, so the zeros expected below can only come
  // from the load.
  doc.Reset();
  // Written directly because LoadBody puts a fixed version into the declaration.
  WriteBytes(path,
             Utf16Bytes("<?xml version=\"banana\"?><Project><Mixer><Volume V1=\"10\" V2=\"20\"/></Mixer>"
                        "</Project>",
                        true));
  ASSERT_EQ(LoadProject(doc, path, {.checkMissingClips = false}, prompts), kOpSuccess);
  EXPECT_EQ(doc.mixer.strips[0].volume, 10);
  EXPECT_EQ(doc.mixer.strips[4].volume, 0);  // an attribute missing from a present list reads as 0
  EXPECT_EQ(doc.mixer.strips[0].pan, 0);     // and so does a list missing from a present mixer
  EXPECT_EQ(doc.mixer.auxReturnOn[0], 0);
  EXPECT_TRUE(doc.song.FollowCursor());  // no "Settings": its defaults
  EXPECT_FALSE(doc.song.TimeMode());

  // Restores the values that the first load turned to 0; without this the check for 48 would fail
  // on leftovers.
  doc.Reset();
  ASSERT_EQ(LoadBody("<Settings FollowCursor=\"0\" BeatsBarMode=\"1\"/>"), kOpSuccess);
  EXPECT_EQ(doc.mixer.strips[4].volume, 48);  // no "Mixer": the reset mixer stays
  EXPECT_EQ(doc.mixer.auxReturnOn[2], 1);
  EXPECT_FALSE(doc.song.FollowCursor());
  EXPECT_TRUE(doc.song.TimeMode());
  EXPECT_EQ(doc.song.Tempo(), 120);
}

TEST_F(ProjectFileTest, HostileValuesAreHeldToTheirRanges) {
  // The author is cut from 40 characters to 31. The title has 17 characters in 19 bytes and comes
  // through whole, with no two-byte character split.
  const std::string about = "<About Author=\"" + std::string(40, 'a') + "\" Title=\"" + std::string(15, 'x') +
                            "\xC3\xA9\xC3\xA9\" Information=\"short\"/>";  // 15 + 2 two-byte characters
  // The sample count is only an upper bound for part numbers. The largest 32-bit value is
  // therefore harmless here, whereas a count of 1, used further down, shuts out S2.
  const std::string score =
      "<Score SampleCnt=\"2147483647\" ProjectLength=\"-5\"><AudioPool Path=\"\"/>"
      "<TrackColorIndex T1=\"40\" T2=\"-1\" T3=\"16\"/><SampleData>"
      "<S2 SampleID=\"-1\"/>"
      "<S4 SampleID=\"3\" Track=\"99\" Ticks=\"960\" TickLength=\"-10\" Flags=\"70000\"/>"
      "<S1 SampleID=\"1\" Track=\"-3\" Ticks=\"1920\" TickLength=\"480\"/>"
      "<S2 SampleID=\"2\" Track=\"2\" Ticks=\"5\" TickLength=\"480\"/>"
      "<S5 SampleID=\"1000\" Track=\"2\" Ticks=\"0\" TickLength=\"480\"/>"
      "<S6 SampleID=\"2\" Track=\"5\" Ticks=\"960\" TickLength=\"480\"/>"
      "<S1 SampleID=\"9\" Track=\"1\" Ticks=\"0\" TickLength=\"1\"/>"
      "<S07 SampleID=\"9\"/><Part8 SampleID=\"9\"/><s9 SampleID=\"4\" Ticks=\"-480\" TickLength=\"480\"/>"
      "</SampleData></Score>";
  std::string markers = "<Markers Count=\"30\"";
  // The values fall from 999 for M1 to 970 for M30, so a load that sorted the markers, or kept the
  // last 24 of them, would give different ends.
  for (int i = 1; i <= 30; ++i) markers += " M" + std::to_string(i) + "=\"" + std::to_string(1000 - i) + "\"";
  markers += "/>";
  // 1048575 has its low 20 bits set and -1 has all of them; both masks must shrink to the 12 bits
  // that stand for tracks, 0xFFF.
  const std::string mixer =
      "<Mixer Solo=\"1048575\" Mute=\"-1\"><Volume V1=\"500\" V2=\"-9\" V3=\"64\"/><Pan P1=\"65\"/>"
      "<AuxSendEnable1 E1=\"7\" E2=\"-1\"/><AuxReturns V1=\"1000\" V2=\"-1\"/><AuxReturnsEnable "
      "E3=\"2\"/></Mixer>";
  ASSERT_EQ(LoadBody(about + score + markers + mixer), kOpSuccess);

  EXPECT_EQ(doc.about.author, std::string(31, 'a'));
  EXPECT_EQ(doc.about.title, std::string(15, 'x') + "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(doc.pool.Folder(), home.path() + "/");  // an empty pool path is the program folder

  // Colours are held to 0..16: 40 becomes 16, -1 becomes 0, and 16 is itself still valid.
  EXPECT_EQ(doc.arrangement.Colours().Index(0), 16);
  EXPECT_EQ(doc.arrangement.Colours().Index(1), 0);
  EXPECT_EQ(doc.arrangement.Colours().Index(2), 16);
  // The first S2 and S5 name no pool clip and S3 is missing; only the first element of a number counts;
  // "S07" and "Part8" are no part names. What is left is sorted by start, keeping the file's order for
  // equal starts.
  const struct {
    // Track 99 is held to 11 and -3 to 0, a length of -10 becomes 0, and flags keep their low 16
    // bits, so 70000 turns into 4464. A negative start survives, as s9 shows, and its lower-case
    // name is accepted. S4 stands before S6 because both start at 960 and S4 comes first in the
    // file.
    uint16_t track;
    uint32_t clip;
    int32_t start;
    uint32_t length;
    uint16_t flags;
  } expected[] = {
      {0, 4, -480, 480, 0}, {11, 3, 960, 0, 70000 & 0xFFFF}, {5, 2, 960, 480, 0}, {0, 1, 1920, 480, 0}};
  ASSERT_EQ(doc.arrangement.PartCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const PartRecord& part = doc.arrangement.Part(i);
    EXPECT_EQ(std::tie(part.track, part.clip, part.start, part.length, part.flags),
              std::tie(expected[i].track, expected[i].clip, expected[i].start, expected[i].length,
                       expected[i].flags))
        << "part " << i;
  }
  // The last part starts at 1920 and runs for 480 ticks, which gives 2400.
  EXPECT_EQ(doc.arrangement.ProjectLength(), 2400);  // measured from the parts, not taken from the file

  ASSERT_EQ(doc.markers.Count(), 24);  // the first 24, in file order
  EXPECT_EQ(doc.markers.Marker(0), 999);
  EXPECT_EQ(doc.markers.Marker(23), 976);

  EXPECT_EQ(doc.mixer.strips[0].volume, 64);
  EXPECT_EQ(doc.mixer.strips[1].volume, 0);
  EXPECT_EQ(doc.mixer.strips[2].volume, 64);
  EXPECT_EQ(doc.mixer.strips[0].pan, 64);
  // Switches become 1 for whatever is not 0, including 7 and -1, unlike levels, which are held to
  // 0..64.
  EXPECT_EQ(doc.mixer.strips[0].auxSendOn[0], 1);
  EXPECT_EQ(doc.mixer.strips[1].auxSendOn[0], 1);
  EXPECT_EQ(doc.mixer.auxReturn[0], 64);
  EXPECT_EQ(doc.mixer.auxReturn[1], 0);
  EXPECT_EQ(doc.mixer.auxReturnOn[2], 1);
  EXPECT_EQ(doc.mixer.soloMask, 0xFFF);
  EXPECT_EQ(doc.mixer.muteMask, 0xFFF);

  // Loaded over the 24 markers and 4 parts from above: an element that is present replaces the old
  // contents even when it yields nothing. The count of -5 acts as 0, so M1 is not read.
  ASSERT_EQ(LoadBody("<Markers Count=\"-5\" M1=\"7\"/><Score SampleCnt=\"1\"><SampleData>"
                     "<S2 SampleID=\"1\"/></SampleData></Score>"),
            kOpSuccess);
  EXPECT_EQ(doc.markers.Count(), 0);
  EXPECT_EQ(doc.arrangement.PartCount(), 0);  // S2 lies beyond SampleCnt
}

TEST_F(ProjectFileTest, EffectsLoadByTypeNumberAndUnknownTypesLeaveSlotsEmpty) {
  // Fills the document first, so that the slots expected to be empty below have to be emptied by
  // the load.
  FillDocument(doc, home / "Pool");
  ASSERT_EQ(
      LoadBody("<AuxSendEffects><Effect1 ID=\"1\" Mix=\"17\"/><Effect3 ID=\"999\"/></AuxSendEffects>"
               "<InsertEffects><Track2 Enabled1=\"1\" Enabled3=\"5\"><Effect3 ID=\"3\" Mix=\"9\"/></Track2>"
               "</InsertEffects>"),
      kOpSuccess);
  ASSERT_NE(doc.effects.Bus(0), nullptr);
  // Effect1 in the file is bus 0 here, and Track2 with Effect3 is insert (1, 2), because the file
  // counts from 1 and the code from 0.
  EXPECT_EQ(doc.effects.Bus(0)->TypeNumber(), 1);
  EXPECT_EQ(doc.effects.Bus(0)->Mix(), 17);
  EXPECT_EQ(doc.effects.Bus(1), nullptr);  // a missing element empties its slot
  EXPECT_EQ(doc.effects.Bus(2), nullptr);
  // The unknown number stays on record although no effect object exists, so an empty pointer alone
  // does not mean that the slot has no type.
  EXPECT_EQ(doc.effects.BusType(2), 999);
  EXPECT_EQ(doc.mixer.insertOn[1][0], 1);
  EXPECT_EQ(doc.mixer.insertOn[1][1], 0);
  EXPECT_EQ(doc.mixer.insertOn[1][2], 1);
  ASSERT_NE(doc.effects.TrackInsert(1, 2), nullptr);
  EXPECT_EQ(doc.effects.TrackInsert(1, 2)->Mix(), 9);
  EXPECT_EQ(doc.effects.TrackInsert(0, 0), nullptr);  // a missing track element empties its inserts
  EXPECT_EQ(doc.mixer.insertOn[0][1], 0);
}

TEST_F(ProjectFileTest, ControllerFileProblemsWarnAndTheLoadGoesOn) {
  const std::string body = "<Markers Count=\"1\" M1=\"480\"/>";
  // The files hold a four-byte count, low byte first, then eight bytes per event. The truncated
  // one announces 3 events but has 4 + 8 + 2 = 14 bytes, enough for a single whole event. The
  // out-of-range event differs from the good one only in its second byte, 0x0C instead of 0x02.
  struct Case {
    const char* label;
    int controllers;
    // Built with explicit lengths, because a string made from the bare literal would end at its
    // first zero byte.
    std::optional<std::string> file;  // the controller file's bytes; none: no file
    size_t warnings;
    int events;
  } cases[] = {
      {"no controller file", 1, std::nullopt, 1, 0},
      {"a truncated file keeps its whole events", 1,
       std::string("\x03\0\0\0\x01\x02\x03\0\x3C\0\0\0\x01\x02", 14), 1, 1},
      {"a huge count", 1, std::string("\xFF\xFF\xFF\x7F", 4), 1, 0},
      {"events out of range are dropped", 1, std::string("\x01\0\0\0\x01\x0C\x03\0\x3C\0\0\0", 12), 1, 0},
      {"a file the project does not ask for", 0, std::string("\x01\0\0\0\x01\x02\x03\0\x3C\0\0\0", 12), 0, 0},
  };
  for (const Case& c : cases) {
    // Document, notices and controller file are all cleared for each case; otherwise an earlier
    // warning or file would be counted again.
    doc.Reset();
    prompts.notices.clear();
    RemoveFile(path + ".vtctrl");
    if (c.file) WriteBytes(path + ".vtctrl", *c.file);
    ASSERT_EQ(LoadBody(body, " Controllers=\"" + std::to_string(c.controllers) + "\""), kOpSuccess)
        << c.label;
    // Dropping events warns just like a missing file, while a project that declares no controllers
    // ignores the file beside it without a word.
    ASSERT_EQ(prompts.notices.size(), c.warnings) << c.label;
    for (const std::string& notice : prompts.notices)
      EXPECT_EQ(notice, "Warning: Unable to locate controller data.") << c.label;
    EXPECT_EQ(doc.arrangement.Controllers().Count(), c.events) << c.label;
    EXPECT_EQ(doc.markers.Count(), 1) << c.label;  // everything else loaded
  }
}

TEST_F(ProjectFileTest, MissingClipsAskForAnotherFolderUntilFound) {
  const std::string pool = home / "Takes";
  MakeFolder(pool);
  MakeFolder(home / "Moved");
  WriteClipFiles(home / "Moved", 1, 441);
  WriteClipFiles(home / "Moved", 2, 882);
  Document saved;
  saved.pool.ChangeFolder(pool, false);
  // Part lengths come from the sample counts of the clips written above: 441 samples are 9.6 ticks
  // and round to 10, and 882 are 19.2 and round to 19.
  saved.arrangement.AddPart(0, 1, 0, static_cast<uint32_t>(saved.song.SamplesToTicks(441)));
  saved.arrangement.AddPart(3, 2, 480, static_cast<uint32_t>(saved.song.SamplesToTicks(882)));
  // Uses clip 2 a second time. The question below still speaks of 3 clips, so it counts parts and
  // not distinct clips.
  saved.arrangement.AddPart(4, 2, 960, static_cast<uint32_t>(saved.song.SamplesToTicks(882)));
  ASSERT_EQ(SaveProject(saved, path), kOpSuccess);

  // No: the pool falls back to the program folder.
  ASSERT_EQ(LoadProject(doc, path, {}, prompts), kOpSuccess);
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0],
            "Clips Missing: This project references 3 clip(s) that cannot be located in the current work "
            "path. Do you want to select a new work path now?");
  EXPECT_EQ(doc.pool.Folder(), home.path() + "/");
  EXPECT_EQ(doc.arrangement.PartCount(), 3);

  // Yes, then a folder that holds the clips: no second question, and previews are made for them.
  prompts.questions.clear();
  prompts.answers = {true};
  prompts.folder = home / "Moved";
  // Deletes one preview first, so that finding it after the load proves that the load made it.
  RemoveFile(PoolFilePath(home / "Moved", PoolFileKind::kThumbnail, 2));
  ASSERT_EQ(LoadProject(doc, path, {}, prompts), kOpSuccess);
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.folderTitles.back(), "Project Folder");
  EXPECT_EQ(doc.pool.Folder(), home / "Moved");
  EXPECT_TRUE(PathExists(PoolFilePath(home / "Moved", PoolFileKind::kThumbnail, 2)));

  // Yes, then a cancelled folder choice ends the questions.
  struct Cancelling : ScriptedPrompts {
    std::optional<std::string> ChooseFolder(const char*, const std::string&) override { return std::nullopt; }
  } cancelling;
  // A second yes is kept ready so that a load which asked again would be seen as two questions,
  // not stopped by running out of answers.
  cancelling.answers = {true, true};
  saved.pool.ChangeFolder(home / "Nowhere", true);
  ASSERT_EQ(SaveProject(saved, path), kOpSuccess);
  ASSERT_EQ(LoadProject(doc, path, {}, cancelling), kOpSuccess);
  EXPECT_EQ(cancelling.questions.size(), 1u);
}

// A save stopped before one of its renames, as a crash would stop it, leaves a project that loads with the
// events it was saved with: the previous pair until the project is replaced, the new pair from then on.
TEST_F(ProjectFileTest, AProjectAndItsEventsChangeTogether) {
  Document earlier, previous, next;
  // Gives the oldest save an event of its own, so that falling back to it could not pass for the
  // previous or the next one.
  earlier.arrangement.Controllers().Set(1, 0, 60, 1);
  FillDocument(previous, home / "Pool");
  FillDocument(next, home / "Pool");
  // The title lives in the project file and the event in the controller file, so a load that mixed
  // the two saves would match neither document.
  next.about.title = "Next";
  next.arrangement.Controllers().Set(2, 3, 4800, 50);

  // A whole save leaves the two files under their usual names alone.
  ASSERT_EQ(SaveProject(next, path), kOpSuccess);
  std::vector<std::string> names;
  for (const FolderEntry& entry : ListFolder(home.path(), "song.*")) names.push_back(entry.name);
  // Sorting makes the comparison independent of the order in which the folder is listed; any
  // leftover working file would show up as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"song.vtproj", "song.vtproj.vtctrl"}));

  // The previous save whole or itself stopped before its last rename; the next one stopped before its
  // first, second or last.
  for (const int64_t previousStop : {-1, 2}) {
    for (const int64_t nextStop : {0, 1, 2}) {
      ASSERT_EQ(SaveProject(earlier, path), kOpSuccess);
      FailFileReplaceAfter(previousStop);
      // The result is ignored on purpose: this save succeeds with -1 and fails with 2.
      SaveProject(previous, path);
      FailFileReplaceAfter(nextStop);
      // An error is reported even when only the last rename is stopped, although the new project
      // is then already in place and loads.
      EXPECT_EQ(SaveProject(next, path), kOpWriteError);
      // Lifts the stop; it would otherwise still apply to the save that opens the next round.
      FailFileReplaceAfter(-1);

      Document loaded;
      ASSERT_EQ(LoadProject(loaded, path, {.checkMissingClips = false}, prompts), kOpSuccess);
      SCOPED_TRACE("previous save stopped at " + std::to_string(previousStop) + ", next at " +
                   std::to_string(nextStop));
      // The second rename is the one that switches projects: stopped before it, the previous save
      // loads, and after it the next one. With the previous save cut short as well, this also
      // shows that a new save does not discard the events that the project on disk still depends
      // on.
      ExpectSameDocument(nextStop == 2 ? next : previous, loaded);
    }
  }
  EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(ProjectFileTest, WriteFailuresReportFileWriteError) {
  FillDocument(doc, home / "Pool");
  EXPECT_EQ(SaveProject(doc, home / "no/such/folder/song.vtproj"), kOpWriteError);

  // A controller file that cannot be replaced fails the save, and the old project file stays.
  WriteBytes(path, "old");
  MakeFolder(path + ".vtctrl");
  // With a file inside, the folder can neither be replaced by a rename nor removed as an empty
  // one, so the save is certain to fail there.
  WriteBytes(path + ".vtctrl/keep", "x");
  EXPECT_EQ(SaveProject(doc, path), kOpWriteError);
  EXPECT_EQ(ReadBytes(path), "old");
}

TEST(ControllerFilePath, AppendsTheExtensionOnce) {
  EXPECT_EQ(ControllerFilePath("/a/song.vtproj"), "/a/song.vtproj.vtctrl");
  EXPECT_EQ(ControllerFilePath("/a/song.vtctrl"), "/a/song.vtctrl");
}

// A stamp is exactly 16 lower-case hexadecimal digits. The refused ones are empty, in capitals, 17
// long, a path of the right length, and one ending in g; each gives an empty path.
TEST(ControllerFilePath, StampedNamesTakeOnlyStamps) {
  EXPECT_EQ(StampedControllerFilePath("/a/song.vtproj", "0123456789abcdef"),
            "/a/song.vtproj.vtctrl.0123456789abcdef");
  // A project file names the stamp, so nothing else may reach the path.
  for (const char* stamp :
       {"", "0123456789ABCDEF", "0123456789abcdef0", "/../../../etc/x1", "0123456789abcdeg"})
    EXPECT_EQ(StampedControllerFilePath("/a/song.vtproj", stamp), "") << stamp;
}

}  // namespace
