/*
 * Checks that a project and the clips it uses can be packed into one file and unpacked into
 * another pool folder. The fixture keeps a source pool, a target folder, a project to save and a
 * separate open project to load into, while scripted prompts stand in for the user. A bundle is a
 * version byte, the controller events, the clips with three records apiece, and last the project
 * record. The main rule under test is that a load which fails or is refused leaves the open
 * project's events as they were and no half-written files in the target.
 */
#include "project/bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "foundation/op_result.h"
#include "platform/paths.h"
#include "project/project_file.h"
#include "tests/project/document_fixture.h"

namespace {

// Taking 64 bits lets the same helper write -1 as four 0xFF bytes and also counts as large as
// 0x7FFFFFFF.
std::string Le32(int64_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

// A record is a method byte, a 32-bit length and the data. Method 0 means the data is stored as it
// is.
std::string Record(uint8_t method, const std::string& data) {
  return std::string(1, static_cast<char>(method)) + Le32(static_cast<int64_t>(data.size())) + data;
}

class BundleTest : public DocumentTest {
 protected:
  // The base class sets up home and the prompts before this body runs, and the member initialisers
  // below have already built the paths from home. The target folder is not made here, so tests can
  // check whether a load creates it.
  BundleTest() {
    MakeFolder(source);
    for (int32_t clip = 1; clip <= 4; ++clip) WriteClipFiles(source, clip, 300 * clip);
    RemoveFile(PoolFilePath(source, PoolFileKind::kLabel, 2));  // a clip without a label still travels
    FillDocument(saved, source);                                // parts of clips 1..3
    saved.arrangement.AddPart(0, 7, 0, 10);                     // a clip the pool lacks stays behind
    prompts.folder = target;
  }

  // The open project's controller events, which only a successful load may replace.
  void GiveOpenProjectEvents() {
    doc.arrangement.Controllers().Set(1, 4, 600, 10);
    doc.arrangement.Controllers().Set(2, 5, 1200, 20);
  }
  // The count of two and the tick of the second event tell these events apart from those in the
  // bundles used here.
  void ExpectOpenProjectEventsKept() {
    ASSERT_EQ(doc.arrangement.Controllers().Count(), 2);
    EXPECT_EQ(doc.arrangement.Controllers().Event(1).tick, 1200);
  }

  // Nothing half-written in the target: no temporary files, and every clip file as the source has it.
  void ExpectNoPartialFiles(const std::string& context) {
    for (const FolderEntry& entry : ListFolder(target, "*")) {
      EXPECT_EQ(entry.name.find(".part"), std::string::npos) << context << ": " << entry.name;
      EXPECT_NE(entry.name, "TEMP$$$.VTPROJ") << context;
      // Clip 2 is unpacked with an empty label although the source has no label file, so this
      // comparison relies on a missing file reading as empty. It also catches a leftover
      // dir.cache, which the source does not have.
      EXPECT_EQ(ReadBytes(JoinPath(target, entry.name)), ReadBytes(JoinPath(source, entry.name)))
          << context << ": " << entry.name;
    }
  }

  std::string SavedBundle() {
    EXPECT_EQ(SaveBundle(saved, bundle, prompts), kOpSuccess);
    return ReadBytes(bundle);
  }

  // A small bundle: two short clips, two events and an otherwise new project.
  std::string SmallBundle() {
    // With only 5 and 7 samples the clips stay tiny, so tests that cut or damage the bundle at
    // many places reach its headers as well as its data.
    WriteClipFiles(source, 8, 5);
    WriteClipFiles(source, 9, 7);
    Document small;
    small.pool.ChangeFolder(source, false);
    small.arrangement.ReplaceParts({{0, 0, 8, 0, 10}, {1, 0, 9, 0, 10}});
    small.arrangement.Controllers().Set(1, 0, 0, 5);
    small.arrangement.Controllers().Set(3, 1, 60, 7);
    EXPECT_EQ(SaveBundle(small, bundle, prompts), kOpSuccess);
    return ReadBytes(bundle);
  }

  // The destination comes from prompts.folder, which the constructor set to the target, so
  // repeated loads in one test meet the files left by earlier ones.
  int Load(const std::string& bytes) {
    WriteBytes(bundle, bytes);
    return LoadBundle(doc, bundle, prompts);
  }

  std::string source = home / "Source";
  std::string target = home / "Unpacked";
  std::string bundle = home / "song.vtbundle";
  Document saved;
  Document doc;
};

TEST_F(BundleTest, RoundTripRestoresTheProjectAndItsClipsInAnotherPool) {
  ASSERT_EQ(SaveBundle(saved, bundle, prompts), kOpSuccess);
  MakeFolder(target);
  WriteBytes(JoinPath(target, "dir.cache"), "stale");
  // This differs from the bundle's clip 3, so the load has to ask before replacing it.
  WriteBytes(PoolFilePath(target, PoolFileKind::kSamples, 3), "an older clip 3");
  GiveOpenProjectEvents();

  prompts.answers = {true};  // to "Replace clips?"
  ASSERT_EQ(LoadBundle(doc, bundle, prompts), kOpSuccess);
  EXPECT_EQ(prompts.folderTitles, std::vector<std::string>{"Destination Folder"});
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_TRUE(prompts.notices.empty());  // the carried project's controller file is not looked for
  EXPECT_EQ(doc.pool.Folder(), target);  // not the folder the carried project names
  // The two projects are expected to differ in their pool folder, so it is made equal before the
  // full comparison.
  saved.pool.ChangeFolder(target, false);
  ExpectSameDocument(saved, doc);

  for (int32_t clip = 1; clip <= 3; ++clip)
    for (PoolFileKind kind : {PoolFileKind::kSamples, PoolFileKind::kThumbnail, PoolFileKind::kLabel})
      EXPECT_EQ(ReadBytes(PoolFilePath(target, kind, clip)), ReadBytes(PoolFilePath(source, kind, clip)))
          << PoolFileName(kind, clip);
  EXPECT_TRUE(PathExists(PoolFilePath(target, PoolFileKind::kLabel, 2)));     // empty, as its record
  EXPECT_FALSE(PathExists(PoolFilePath(target, PoolFileKind::kSamples, 4)));  // no part uses clip 4
  EXPECT_FALSE(PathExists(JoinPath(target, "dir.cache")));
  ExpectNoPartialFiles("after a load");
  // Clip 4 is missing because no part uses it, and clip 7 because the pool has no files for it.
  EXPECT_EQ(CarriedClips(saved), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(BundleTest, WriterStoresAudioAndEncodesWhatShrinks) {
  // A clip of silence shrinks; the ramps of the other clips do not.
  FileHandle file = OpenSampleFile(PoolFilePath(source, PoolFileKind::kSamples, 5), "wb", 0);
  const std::vector<int16_t> silence(200000, 0);
  ASSERT_EQ(WriteClipSamples(file.get(), silence.data(), silence.size()), silence.size());
  ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  saved.arrangement.AddPart(1, 5, 0, 10);

  const std::string bytes = SavedBundle();
  // Each event takes 8 bytes, so the clip count begins at offset 165, followed by the first clip's
  // number.
  const size_t clipsStart = 1 + 4 + 8 * 20;  // after the version and the 20 events
  EXPECT_EQ(bytes.substr(clipsStart, 8), Le32(4) + Le32(1));
  // Clip 1 has 300 samples of 2 bytes after a 44-byte header, and a stored record gives its full
  // size, 644.
  EXPECT_EQ(bytes.substr(clipsStart + 8, 5), std::string(1, '\0') + Le32(44 + 600));  // clip 1 stored
  // The silence alone is 400000 bytes of samples, so a whole bundle of fewer than 200000 bytes
  // shows that it was shrunk.
  EXPECT_LT(bytes.size(), silence.size());  // clip 5 went in encoded
  ASSERT_EQ(Load(bytes), kOpSuccess);
  EXPECT_EQ(ReadBytes(PoolFilePath(target, PoolFileKind::kSamples, 5)),
            ReadBytes(PoolFilePath(source, PoolFileKind::kSamples, 5)));
}

TEST_F(BundleTest, BundlesWithoutClipsStillLoadTheirProject) {
  Document plain;
  plain.about.title = "No clips";
  const std::string project = ProjectFileImage(plain);
  // A negative count is treated like 0: the project record is expected straight after it.
  for (int64_t count : {0, -5}) {
    // Without the reset, the title loaded in the first round could satisfy the check in the
    // second.
    doc.Reset();
    ASSERT_EQ(Load("\x01" + Le32(0) + Le32(count) + Record(0, project)), kOpSuccess) << count;
    EXPECT_EQ(doc.about.title, "No clips");
    EXPECT_EQ(doc.pool.Folder(), target);
  }
}

TEST_F(BundleTest, RefusedBundlesChangeNothing) {
  GiveOpenProjectEvents();
  doc.pool.ChangeFolder(home.path(), false);
  MakeFolder(home / "folder.vtbundle");
  struct Case {
    const char* label;
    std::string path;
    // No value means that nothing is written, so the missing file stays missing and the folder
    // stays a folder.
    std::optional<std::string> bytes;
    int result;
  } cases[] = {
      {"missing", home / "missing.vtbundle", std::nullopt, kOpOpenError},
      {"a folder", home / "folder.vtbundle", std::nullopt, kOpOpenError},
      {"empty", bundle, "", kOpReadError},
      {"version 2", bundle, "\x02" + Le32(0) + Le32(0), kOpIncompatibleVersion},
      {"version 0", bundle, std::string(1, '\0') + Le32(0) + Le32(0), kOpIncompatibleVersion},
      {"cut controller block", bundle, "\x01" + Le32(3) + std::string(12, '\x01'), kOpReadError},
      {"huge controller count", bundle, "\x01" + Le32(0x7FFFFFFF) + Le32(0), kOpReadError},
  };
  for (const Case& c : cases) {
    if (c.bytes) WriteBytes(c.path, *c.bytes);
    EXPECT_EQ(LoadBundle(doc, c.path, prompts), c.result) << c.label;
  }
  // The header and the event block are checked before the user is asked for a folder, so a refusal
  // at this stage neither prompts nor creates the target.
  EXPECT_TRUE(prompts.folderTitles.empty());
  EXPECT_EQ(doc.pool.Folder(), home.path());
  EXPECT_FALSE(PathExists(target));
  ExpectOpenProjectEventsKept();
}

TEST_F(BundleTest, HostileClipRecordsFailWithoutPartialFiles) {
  // The explicit length is needed because the event contains zero bytes. It is target 1, track 2,
  // value 3, a reserved 0 and tick 60.
  const std::string events = "\x01" + Le32(1) + std::string("\x01\x02\x03\0\x3C\0\0\0", 8);
  const std::string clip1 = Le32(1) + Record(0, ReadBytes(PoolFilePath(source, PoolFileKind::kSamples, 1))) +
                            Record(0, ReadBytes(PoolFilePath(source, PoolFileKind::kThumbnail, 1))) +
                            Record(0, ReadBytes(PoolFilePath(source, PoolFileKind::kLabel, 1)));
  // These records are well formed, so in the clip number cases the number is the only thing that
  // can be refused.
  const std::string good = Record(0, "abc") + Record(0, "") + Record(0, "");
  const std::string project = Record(0, ProjectFileImage(saved));
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"clip number 0", events + Le32(1) + Le32(0) + good + project},
      {"negative clip number", events + Le32(1) + Le32(-1) + good + project},
      {"clip number 1000", events + Le32(2) + clip1 + Le32(1000) + good + project},
      {"method 2",
       events + Le32(2) + clip1 + Le32(2) + Record(2, "abc") + Record(0, "") + Record(0, "") + project},
      {"method 255 in a label",
       events + Le32(1) + Le32(2) + Record(0, "abc") + Record(0, "") + Record(255, "") + project},
      {"a record longer than the file",
       events + Le32(2) + clip1 + Le32(2) + Record(0, "abc") + std::string(1, '\0') + Le32(1000000) + "xy"},
      {"huge clip count", events + Le32(0x7FFFFFFF) + clip1 + project},
      {"no project record", events + Le32(1) + clip1},
      {"a project that is not XML", events + Le32(1) + clip1 + Record(0, "not a project")},
  };
  for (const Case& c : cases) {
    GiveOpenProjectEvents();
    EXPECT_EQ(Load(c.bytes), kOpReadError) << c.label;
    ExpectNoPartialFiles(c.label);
    // In the label case clip 2's samples and thumbnail were already read correctly, yet its
    // samples file must not appear: a clip is put in place only after its three records have been
    // read.
    EXPECT_FALSE(PathExists(PoolFilePath(target, PoolFileKind::kSamples, 2))) << c.label;
    ExpectOpenProjectEventsKept();
    // Clearing the events means that the count of two in the next round can come only from that
    // round.
    doc.arrangement.Controllers().DeleteAll();
  }
  EXPECT_TRUE(
      PathExists(PoolFilePath(target, PoolFileKind::kSamples, 1)));  // whole clips before a failure stay
}

TEST_F(BundleTest, TruncatedBundlesFailCleanly) {
  // Every cut through the headers, events and clips (the first 256 bytes); the project record, which
  // fails the same way wherever it is cut, at every 13th byte.
  const std::string bytes = SmallBundle();
  // The step is 1 up to offset 256 and 13 after that, and the loop stops short of the full length,
  // so every bundle loaded here is incomplete.
  for (size_t length = 0; length < bytes.size(); length += length < 256 ? 1 : 13) {
    GiveOpenProjectEvents();
    // Clips unpacked whole in earlier rounds are still in the target. They match what the bundle
    // carries, so no replace question turns the result into kOpAborted.
    ASSERT_EQ(Load(bytes.substr(0, length)), kOpReadError) << length;
    ExpectNoPartialFiles("cut at " + std::to_string(length));
    ExpectOpenProjectEventsKept();
    doc.arrangement.Controllers().DeleteAll();
  }
  EXPECT_EQ(Load(bytes), kOpSuccess);
}

TEST_F(BundleTest, CorruptedBundlesNeverCrash) {
  const std::string original = SmallBundle();
  // The fixed seed makes the damage the same on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = original;
    // Between one and four bytes are overwritten. A new byte may equal the old one or land in
    // harmless data, which is why success is among the accepted results.
    for (int flips = 1 + round % 4; flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    // A new project in each round keeps a load that succeeded with damaged data from influencing
    // the next.
    Document fresh;
    WriteBytes(bundle, bytes);
    const int result = LoadBundle(fresh, bundle, prompts);
    // A clip that an earlier round unpacked damaged differs from this round's, and is not replaced.
    EXPECT_TRUE(result == kOpSuccess || result == kOpReadError || result == kOpOutOfMemory ||
                result == kOpIncompatibleVersion || result == kOpAborted)
        << result;
    EXPECT_FALSE(PathExists(JoinPath(target, "TEMP$$$.VTPROJ")));
    // Contents are not compared with the source here, since a damaged clip may be unpacked whole.
    // Only temporary names are forbidden.
    for (const FolderEntry& entry : ListFolder(target, "*.part")) ADD_FAILURE() << entry.name;
  }
}

TEST_F(BundleTest, AnotherSongsClipsAreReplacedOnlyWhenTheUserSaysSo) {
  SavedBundle();
  GiveOpenProjectEvents();
  doc.pool.ChangeFolder(home.path(), false);
  // A snapshot of names and contents shows files that were added, removed or altered, including
  // dir.cache, which a completed load deletes.
  const auto folderBytes = [this] {
    std::map<std::string, std::string> files;
    for (const FolderEntry& entry : ListFolder(target, "*"))
      files[entry.name] = ReadBytes(JoinPath(target, entry.name));
    return files;
  };
  // Clip 1 as the bundle carries it, and one file of clip 2 from another song: clip 2 travels without a
  // label, so any label of clip 2 is another's.
  const struct {
    PoolFileKind kind;
    std::string bytes;
  } cases[] = {{PoolFileKind::kSamples, "another take"},
               {PoolFileKind::kThumbnail, "xx"},
               {PoolFileKind::kLabel, "2drums"}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(target);
    MakeFolder(target);
    WriteBytes(JoinPath(target, "dir.cache"), "kept");
    // Clip 1 is identical to the bundle's copy and must raise no question, so the single question
    // has to name clip 2.
    for (PoolFileKind kind : {PoolFileKind::kSamples, PoolFileKind::kThumbnail, PoolFileKind::kLabel})
      WriteBytes(PoolFilePath(target, kind, 1), ReadBytes(PoolFilePath(source, kind, 1)));
    WriteBytes(PoolFilePath(target, c.kind, 2), c.bytes);
    const std::map<std::string, std::string> before = folderBytes();
    prompts.questions.clear();

    // No answer has been scripted, which counts as declining. That gives kOpAborted, unlike
    // cancelling the folder choice, which gives kOpReadError.
    EXPECT_EQ(LoadBundle(doc, bundle, prompts), kOpAborted);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{"Load Bundle: Replace clips?\r\rThe folder " +
                                                          target + " already holds a different clip 2 (" +
                                                          PoolFileName(c.kind, 2) + ")."});
    EXPECT_EQ(folderBytes(), before);
    EXPECT_EQ(doc.pool.Folder(), home.path());
    ExpectOpenProjectEventsKept();
  }

  prompts.answers = {true};
  ASSERT_EQ(LoadBundle(doc, bundle, prompts), kOpSuccess);
  ExpectNoPartialFiles("after Yes");
  // The folder now holds what the bundle carries: loading it again asks nothing.
  prompts.questions.clear();
  EXPECT_EQ(LoadBundle(doc, bundle, prompts), kOpSuccess);
  EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(BundleTest, CancelAndAbortEndTheLoad) {
  SavedBundle();
  GiveOpenProjectEvents();
  struct Cancelling : ScriptedPrompts {
    std::optional<std::string> ChooseFolder(const char*, const std::string&) override { return std::nullopt; }
  } cancelling;
  // Cancelling the folder choice comes back as a read error, and no target folder is made.
  EXPECT_EQ(LoadBundle(doc, bundle, cancelling), kOpReadError);
  EXPECT_FALSE(PathExists(target));
  ExpectOpenProjectEventsKept();

  // The stop is noticed after clip 2's files are in place, so clips 1 and 2 stay and clip 3 is
  // never unpacked.
  prompts.abortAt = 2;  // while clip 2 is reported done
  EXPECT_EQ(LoadBundle(doc, bundle, prompts), kOpReadError);
  EXPECT_TRUE(PathExists(PoolFilePath(target, PoolFileKind::kSamples, 2)));
  EXPECT_FALSE(PathExists(PoolFilePath(target, PoolFileKind::kSamples, 3)));
  ExpectOpenProjectEventsKept();
  ExpectNoPartialFiles("after an abort");
}

// Unpacking into a folder that takes no files is the writer's fault, not the bundle's. Running as root
// ignores permissions, so a folder in the way of a file stands for a read-only folder and /dev/full for a
// full volume.
TEST_F(BundleTest, UnpackingWhereNothingCanBeWrittenIsAWriteError) {
  SavedBundle();
  // Clips are first written under a .part name and the project under a temporary one. Blocking
  // exactly those names makes creating the file fail.
  const std::string clip1 = PoolFilePath(target, PoolFileKind::kSamples, 1) + ".part";
  const std::string project = JoinPath(target, "TEMP$$$.VTPROJ");
  struct Case {
    const char* label;
    std::function<void()> block;
  } cases[] = {
      {"the pool folder cannot be made", [&] { WriteBytes(target, "a file"); }},
      {"a clip cannot be created", [&] { MakeFolders(clip1); }},
      {"the project cannot be created", [&] { MakeFolders(project); }},
      {"a full volume",
       [&] {
         MakeFolder(target);
         // Writes to /dev/full fail with a no-space error, though opening it works. A clip of 644
         // bytes can fit in the stream's buffer, so the error may show only when the file is
         // flushed or closed.
         std::filesystem::create_symlink("/dev/full", clip1);
       }},
  };
  for (const Case& c : cases) {
    // This also clears a plain file at the target's path, and it removes the symlink itself
    // without following it to /dev/full.
    std::filesystem::remove_all(target);
    c.block();
    GiveOpenProjectEvents();
    EXPECT_EQ(LoadBundle(doc, bundle, prompts), kOpWriteError) << c.label;
    ExpectOpenProjectEventsKept();
    doc.arrangement.Controllers().DeleteAll();
  }
}

TEST_F(BundleTest, SaveFailures) {
  EXPECT_EQ(SaveBundle(saved, home / "no/such/folder/x.vtbundle", prompts), kOpOpenError);

  // The save is stopped at the first progress report, when a new bundle has been started but is
  // not complete.
  prompts.abortAt = 1;
  WriteBytes(bundle, "old");
  EXPECT_EQ(SaveBundle(saved, bundle, prompts), kOpAborted);
  EXPECT_EQ(ReadBytes(bundle), "old");  // the previous bundle stays until a whole one replaces it
  // The pattern matches names that add something to the bundle's own, so a temporary file left by
  // the stopped save would be reported.
  for (const FolderEntry& entry : ListFolder(home.path(), "song.vtbundle.*")) ADD_FAILURE() << entry.name;
}

}  // namespace
