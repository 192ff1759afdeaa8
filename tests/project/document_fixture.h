/*
 * Lets a test fill a document with telling values, build a second one from it, and compare the
 * two. FillDocument sets the fields, and WriteClipFiles can supply the clips that its parts refer
 * to. ExpectSameDocument walks both documents with the help of the smaller comparisons and reports
 * differences through gtest. DocumentTest gives a test its own program folder and a
 * ScriptedPrompts object, which answers in place of a user and records what was asked.
 */
#pragma once
// Documents filled with a value of its own in every field, and the comparison of two documents.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/xml_keys.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/text_encoding.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "project/document_prompts.h"
#include "tests/support/temp_folder.h"

// Records what loading asks and answers as told.
class ScriptedPrompts : public DocumentPrompts {
 public:
  // Answers are used up from the front, one per question. Once they run out the reply is false,
  // and the question is still recorded for the test to inspect.
  bool Ask(const char* title, const std::string& text) override {
    questions.push_back(std::string(title) + ": " + text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void Notify(const char* title, const std::string& text) override {
    notices.push_back(std::string(title) + ": " + text);
  }
  // The result always holds a folder, either the one the test set or `start`, so this class cannot
  // play a cancelled choice.
  std::optional<std::string> ChooseFolder(const char* title, const std::string& start) override {
    folderTitles.push_back(title);
    return folder ? folder : std::optional<std::string>(start);
  }
  // A false return asks the caller to stop. With abortAt = 3, steps 1 and 2 return true, and 3 and
  // above return false.
  bool AdvanceProgress(int32_t done) override { return abortAt == 0 || done < abortAt; }

  std::vector<bool> answers;
  std::optional<std::string> folder;  // the start folder when unset
  int32_t abortAt = 0;                // the step at which the user aborts; 0 never
  std::vector<std::string> questions;
  std::vector<std::string> notices;
  std::vector<std::string> folderTitles;
};

// A clip of `samples` samples (a ramp, so that every clip differs) with a thumbnail and a label.
inline void WriteClipFiles(const std::string& folder, int32_t clip, int32_t samples) {
  std::vector<int16_t> data(static_cast<size_t>(samples));
  // Clip 1 starts 1, 8, 15 and clip 2 starts 2, 9, 16. The cast wraps once the ramp passes 32767,
  // at sample 4681 for clip 1.
  for (int32_t i = 0; i < samples; ++i) data[static_cast<size_t>(i)] = static_cast<int16_t>(i * 7 + clip);
  FileHandle file = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "wb", 0);
  // A failed ASSERT leaves only this helper, not the test that called it. The macro also requires
  // the function to return void.
  ASSERT_TRUE(file);
  ASSERT_EQ(WriteClipSamples(file.get(), data.data(), data.size()), data.size());
  // The handle is given away here, so `file` must not be used after this line.
  ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  WriteBytes(PoolFilePath(folder, PoolFileKind::kThumbnail, clip), std::string(4, static_cast<char>(clip)));
  WriteBytes(PoolFilePath(folder, PoolFileKind::kLabel, clip), "3take " + std::to_string(clip));
}

// A document with every field away from its reset value. Its parts use clips 1..3 of `poolFolder`.
inline void FillDocument(Document& doc, const std::string& poolFolder) {
  doc.about = {"Ann Author", "A Title", "Some notes"};
  doc.song.SetTempo(97);
  doc.song.SetBeatSize(20);
  doc.song.SetLoopPoints(960, 3840);
  doc.song.SetLoopEnabled(true);
  doc.song.SetFollowCursor(false);
  // These differ from the values of `song`, so a mix-up of the two positions shows in the
  // comparison.
  doc.editorPosition.SetTempo(140);
  doc.editorPosition.SetBeatSize(12);
  doc.editorPosition.SetLoopPoints(480, 7);  // stored unordered, as set
  doc.metronome = {50, 4, 1, 1, 2};
  doc.pool.ChangeFolder(poolFolder, true);
  // 5 and 17 share no factor, so the twelve tracks get twelve different colours, starting 3, 8,
  // 13, 1. None of them is 0.
  for (int32_t track = 0; track < 12; ++track) doc.arrangement.Colours().Set(track, (track * 5 + 3) % 17);
  std::vector<PartRecord> parts;
  // Starts rise by 240 from -480 to 6480, so the records are already in start order. Each length
  // is different, which makes a swapped or lost part visible.
  for (int32_t i = 0; i < 30; ++i)
    parts.push_back({static_cast<uint16_t>(i % 12), static_cast<uint16_t>(i % 3 == 0 ? 1 : 0x20),
                     static_cast<uint32_t>(i % 3 + 1), i * 240 - 480, static_cast<uint32_t>(100 + i)});
  doc.arrangement.ReplaceParts(parts);
  // 1920 is there twice on purpose: Insert accepts equal markers, and both must be found again in
  // the compared document.
  for (int32_t tick : {480, 1920, 1920, 99999}) doc.markers.Insert(tick);

  for (int32_t s = 0; s < MixerState::kStrips; ++s) {
    ChannelStrip& strip = doc.mixer.strips[s];
    strip.volume = s;
    strip.pan = 64 - s;
    for (int32_t bus = 0; bus < 3; ++bus) {
      // No two sends share a number: strip 2 gets 8, 9 and 10, and strip 3 starts at 12.
      strip.auxSend[bus] = s * 4 + bus;
      strip.auxSendOn[bus] = (s + bus) % 2;
    }
  }
  for (int32_t track = 0; track < 12; ++track)
    for (int32_t insert = 0; insert < 3; ++insert) doc.mixer.insertOn[track][insert] = (track + insert) % 2;
  for (int32_t bus = 0; bus < 3; ++bus) {
    doc.mixer.auxReturn[bus] = 10 + bus;
    doc.mixer.auxReturnOn[bus] = bus == 1 ? 0 : 1;
  }
  // The two masks have no bit in common, so exchanging them cannot go unnoticed.
  doc.mixer.soloMask = 0x0A5;
  doc.mixer.muteMask = 0x842;

  // Every type number in turn, each with settings of its own.
  const auto settings = [](int32_t seed) {
    const XmlDocNode block = XmlDocNode::CreateTop(u"Effect", false);
    // The insert seeds run from 0 to 35, so each ID from 1 to 12 comes up three times there. Mix
    // tells those apart: seeds 0, 12 and 24 all give ID 1, with Mix 1, 13 and 25.
    XmlSetInt(block, "ID", seed % 12 + 1);
    XmlSetInt(block, "Mix", seed % 60 + 1);
    XmlSetInt(block, "InputLevel", 63 - seed % 50);
    return block;
  };
  for (int32_t bus = 0; bus < 3; ++bus) doc.effects.LoadEffect(BusSlot{bus}, settings(bus * 5));
  for (int32_t track = 0; track < 12; ++track)
    for (int32_t insert = 0; insert < 3; ++insert)
      doc.effects.LoadEffect(TrackInsertSlot{track, insert}, settings(track * 3 + insert));

  // The ticks are multiples of 60 and the values reach at most 57, so the list stores them without
  // rounding or limiting.
  for (int32_t i = 0; i < 20; ++i)
    doc.arrangement.Controllers().Set(static_cast<uint8_t>(1 + i % 11), i % 12, i * 120, i * 3);
}

// Turns an effect into the XML that SaveEffect writes for it, so effects of any type can be
// compared as text. A setting that SaveEffect leaves out would not be noticed.
inline std::string EffectText(const Effect* effect) {
  const XmlDocNode block = XmlDocNode::CreateTop(u"Effect", false);
  SaveEffect(effect, block);
  return Utf16ToUtf8(XmlRender(block, false));
}

inline void ExpectSamePosition(const SongPosition& a, const SongPosition& b) {
  EXPECT_EQ(a.Tempo(), b.Tempo());
  EXPECT_EQ(a.BeatsPerBar(), b.BeatsPerBar());
  EXPECT_EQ(a.BeatSize(), b.BeatSize());
  EXPECT_EQ(a.LoopStart(), b.LoopStart());
  EXPECT_EQ(a.LoopEnd(), b.LoopEnd());
  EXPECT_EQ(a.LoopEnabled(), b.LoopEnabled());
  EXPECT_EQ(a.FollowCursor(), b.FollowCursor());
  EXPECT_EQ(a.TimeMode(), b.TimeMode());
}

inline void ExpectSameArrangement(const Arrangement& a, const Arrangement& b) {
  // The loop reads both lists by the same index, so the counts must agree first. A failure here
  // ends only this function; ExpectSameDocument carries on.
  ASSERT_EQ(a.PartCount(), b.PartCount());
  for (int32_t i = 0; i < a.PartCount(); ++i) {
    const PartRecord &p = a.Part(i), &q = b.Part(i);
    EXPECT_EQ(std::tie(p.track, p.flags, p.clip, p.start, p.length),
              std::tie(q.track, q.flags, q.clip, q.start, q.length))
        << "part " << i;
  }
  EXPECT_EQ(a.ProjectLength(), b.ProjectLength());
  for (int32_t track = 0; track < 12; ++track) EXPECT_EQ(a.Colours().Index(track), b.Colours().Index(track));
}

inline void ExpectSameDocument(const Document& a, const Document& b) {
  EXPECT_EQ(a.about.author, b.about.author);
  EXPECT_EQ(a.about.title, b.about.title);
  EXPECT_EQ(a.about.notes, b.about.notes);
  ExpectSamePosition(a.song, b.song);
  ExpectSamePosition(a.editorPosition, b.editorPosition);
  // The five fields are compared as one tuple, so a difference in any of them shows as a single
  // failure.
  EXPECT_EQ(std::tie(a.metronome.volume, a.metronome.countInBars, a.metronome.metronomeEnabled,
                     a.metronome.countInEnabled, a.metronome.metroType),
            std::tie(b.metronome.volume, b.metronome.countInBars, b.metronome.metronomeEnabled,
                     b.metronome.countInEnabled, b.metronome.metroType));
  EXPECT_EQ(a.pool.Folder(), b.pool.Folder());
  ExpectSameArrangement(a.arrangement, b.arrangement);
  // Guards the indexing of `b` below. If the counts differ, the function returns and the mixer,
  // effects and controller events are not compared.
  ASSERT_EQ(a.markers.Count(), b.markers.Count());
  for (int32_t i = 0; i < a.markers.Count(); ++i) EXPECT_EQ(a.markers.Marker(i), b.markers.Marker(i));

  for (int32_t s = 0; s < MixerState::kTracks; ++s) {
    const ChannelStrip &x = a.mixer.strips[s], &y = b.mixer.strips[s];
    EXPECT_EQ(x.volume, y.volume) << "strip " << s;
    EXPECT_EQ(x.pan, y.pan) << "strip " << s;
    for (int32_t bus = 0; bus < 3; ++bus) {
      EXPECT_EQ(x.auxSend[bus], y.auxSend[bus]) << "strip " << s;
      EXPECT_EQ(x.auxSendOn[bus], y.auxSendOn[bus]) << "strip " << s;
    }
    for (int32_t insert = 0; insert < 3; ++insert)
      EXPECT_EQ(a.mixer.insertOn[s][insert], b.mixer.insertOn[s][insert]) << "track " << s;
  }
  for (int32_t bus = 0; bus < 3; ++bus) {
    EXPECT_EQ(a.mixer.auxReturn[bus], b.mixer.auxReturn[bus]);
    EXPECT_EQ(a.mixer.auxReturnOn[bus], b.mixer.auxReturnOn[bus]);
    EXPECT_EQ(EffectText(a.effects.Bus(bus)), EffectText(b.effects.Bus(bus))) << "bus " << bus;
  }
  EXPECT_EQ(a.mixer.soloMask, b.mixer.soloMask);
  EXPECT_EQ(a.mixer.muteMask, b.mixer.muteMask);
  for (int32_t track = 0; track < 12; ++track)
    for (int32_t insert = 0; insert < 3; ++insert)
      EXPECT_EQ(EffectText(a.effects.TrackInsert(track, insert)),
                EffectText(b.effects.TrackInsert(track, insert)))
          << "track " << track << " insert " << insert;

  const auto events = [](const Document& doc) {
    // Tuples bring their own equality. Comparing the vectors checks the order of the events as
    // well as their contents.
    std::vector<std::tuple<int, int, int, int>> list;
    for (const ControllerEvent& e : doc.arrangement.Controllers().Events())
      list.emplace_back(e.target, e.track, e.value, e.tick);
    return list;
  };
  EXPECT_EQ(events(a), events(b));
}

// Each test in its own program folder.
class DocumentTest : public ::testing::Test {
 protected:
  // `home` is a member, so it exists before this body runs and is destroyed after the destructor
  // body. The program folder has therefore been switched away before the temporary folder goes.
  DocumentTest() { SetProgramFolder(home.path()); }
  ~DocumentTest() override { SetProgramFolder(ProgramFolderFromEnvironment()); }

  TempFolder home;
  ScriptedPrompts prompts;
};
