/*
 * Checks how effects are created from type numbers and how the slots for track inserts, buses and
 * the preview own, replace, load and save them. Most slot tests pass in a factory that makes probe
 * effects, which write their loading, initialisation and destruction to a shared event log
 * together with the locks held at that moment. The log thus shows both the order of the steps and
 * the locking. The later tests use the real effects, the last of them with a second thread that
 * processes audio while the slots change.
 */
#include "effects/effect_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "effects/chorus_line.h"
#include "effects/delay_line.h"
#include "effects/phaser_line.h"
#include "effects/reverb_line.h"

namespace {

TEST(EffectTypes, CreateEffectMakesEachClassWithItsDefaults) {
  struct Case {
    int32_t type;
    const char* title;
  } cases[] = {
      {1, "#FFFFFFDigital Delay"},
      {2, "#FFFFFFChorus"},
      {3, "#FFFFFFDigital Reverb"},
      {4, "#FFFFFFPhaser"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Effect> effect = CreateEffect(c.type);
    // A null pointer has to end the test here, since the next lines dereference it.
    ASSERT_TRUE(effect) << c.type;
    EXPECT_STREQ(effect->Title(), c.title);
    EXPECT_EQ(effect->Mix(), 32);
    EXPECT_EQ(effect->InputLevel(), 48);
    EXPECT_EQ(effect->FirstChild(), nullptr);  // no panel before Init
  }
  // The temporary owner lives until the end of the full expression, so the raw pointer is still
  // valid during the cast.
  EXPECT_TRUE(dynamic_cast<DelayLine*>(CreateEffect(1).get()));
  EXPECT_TRUE(dynamic_cast<ChorusLine*>(CreateEffect(2).get()));
  EXPECT_TRUE(dynamic_cast<ReverbLine*>(CreateEffect(3).get()));
  EXPECT_TRUE(dynamic_cast<PhaserLine*>(CreateEffect(4).get()));
  for (int32_t type : {0, 13, -1, 1000}) EXPECT_FALSE(CreateEffect(type)) << type;
}

// The selector follows display order, not type order, so each name has to carry its number. In the
// menu string the two digits before a name are the type number; 9 and 11 have no entry there.
TEST(EffectTypes, SelectorListAndApplyMenu) {
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"None", 0},      {"Digital Reverb", 3}, {"Digital Delay", 1},    {"Chorus", 2},
      {"Phaser", 4},    {"Tremolo", 5},        {"7 Band Equalizer", 6}, {"Filter Factory", 8},
      {"Overdrive", 9}, {"Tone Boost", 10},    {"Pitch Shift", 7},      {"Noise Gate", 11},
  };
  std::vector<std::pair<std::string, int32_t>> list;
  for (const EffectSelectorItem& item : kEffectSelectorList) list.emplace_back(item.name, item.type);
  EXPECT_EQ(list, expected);
  EXPECT_STREQ(kApplyEffectMenu,
               "01Digital Delay,02Chorus,03Digital Reverb,04Phaser,05Tremelo,06Equalizer,07Pitch Shift,"
               "08Filter Factory,10Tone Boost");
}

// Which of the two locks are held; the probe asks at Init and at destruction.
CheckedMutex mixingLock, recordLock;
// The log lives at file scope because the probes are made inside the factory and outlast single
// calls in the tests.
std::vector<std::string> events;

// Gives an empty string when neither lock is held, so a bare "init 1" in the log also proves that
// the effect was initialised without a lock.
std::string LocksHeld() {
  std::string held;
  if (mixingLock.HeldByThisThread()) held += " mixing";
  if (recordLock.HeldByThisThread()) held += " record";
  return held;
}

class ProbeEffect final : public Effect {
 public:
  ProbeEffect() : Effect("#FFFFFFProbe") {}
  ~ProbeEffect() override { events.push_back("destroy" + LocksHeld()); }
  int32_t Init(int32_t sampleRate, int32_t typeNumber) override {
    events.push_back("init " + std::to_string(typeNumber) + LocksHeld());
    return BeginInit(sampleRate, typeNumber);
  }
  // Passes the node on to the base class, so that common settings such as Mix really arrive and
  // can be checked later.
  int32_t LoadSettings(const XmlDocNode& node) override {
    events.push_back("load");
    return Effect::LoadSettings(node);
  }
};

// Accepts 1 to 12. The tests use 13 as a number for which no effect can be made.
std::unique_ptr<Effect> CreateProbe(int32_t type) {
  return type > 0 && type <= 12 ? std::make_unique<ProbeEffect>() : nullptr;
}

class EffectSlotsTest : public ::testing::Test {
 protected:
  // Probes still in a slot log their destruction when the fixture goes away, after the test body.
  // Clearing here keeps those entries out of the next test.
  void SetUp() override { events.clear(); }
  EffectSlots slots{mixingLock, recordLock, CreateProbe};
};

TEST_F(EffectSlotsTest, NoEffectIsMadeOrFreedUnderALock) {
  slots.ReplaceEffect(TrackInsertSlot{11, 2}, 1);
  // The new effect is initialised before the old one is destroyed, so the log reads "init 2" and
  // then "destroy".
  slots.ReplaceEffect(TrackInsertSlot{11, 2}, 2);
  slots.ReplaceEffect(BusSlot{2}, 3);
  // Type 0 empties the slot, so this call adds a destruction and no initialisation.
  slots.ReplaceEffect(BusSlot{2}, 0);
  slots.ReplaceEffect(BusSlot{3}, 4);
  slots.ReplaceEffect(BusSlot{3}, 0);
  slots.ReplaceEffect(PreviewSlot{}, 5);
  slots.ReplaceEffect(PreviewSlot{}, 0);
  // A new effect is built, and the old one freed, with no lock taken, so the audio code never waits for an
  // allocation.
  EXPECT_EQ(events, (std::vector<std::string>{"init 1", "init 2", "destroy",  // track insert
                                              "init 3", "destroy",            // aux bus
                                              "init 4", "destroy",            // record insert
                                              "init 5", "destroy"}));         // preview
}

TEST_F(EffectSlotsTest, BusAndTrackFormsRecordEveryTypeNumber) {
  EXPECT_TRUE(slots.ReplaceEffect(TrackInsertSlot{3, 1}, 1));
  EXPECT_EQ(slots.TrackInsertType(3, 1), 1);
  EXPECT_EQ(slots.TrackInsert(3, 1)->TypeNumber(), 1);
  EXPECT_EQ(slots.TrackInsert(3, 1)->SampleRate(), kEffectSampleRate);
  EXPECT_FALSE(slots.ReplaceEffect(TrackInsertSlot{3, 1}, 0));
  EXPECT_EQ(slots.TrackInsert(3, 1), nullptr);
  EXPECT_EQ(slots.TrackInsertType(3, 1), 0);
  // No effect exists for 13, so the call returns false and the slot stays empty, yet the number is
  // recorded. A non-zero type is therefore no proof that the slot holds an effect.
  EXPECT_FALSE(slots.ReplaceEffect(TrackInsertSlot{3, 1}, 13));
  EXPECT_EQ(slots.TrackInsertType(3, 1), 13);

  EXPECT_FALSE(slots.ReplaceEffect(BusSlot{5}, 13));
  EXPECT_EQ(slots.BusType(5), 13);
  EXPECT_EQ(slots.Bus(5), nullptr);
  EXPECT_TRUE(slots.ReplaceEffect(PreviewSlot{}, 2));
  EXPECT_NE(slots.Preview(), nullptr);
}

// The first refused indices are track 12, insert 3 and bus 6; the tests above use 11, 2 and 5 as
// valid ones.
TEST_F(EffectSlotsTest, SlotsOutOfRangeChangeNothing) {
  EXPECT_FALSE(slots.ReplaceEffect(TrackInsertSlot{12, 0}, 1));
  EXPECT_FALSE(slots.ReplaceEffect(TrackInsertSlot{0, 3}, 1));
  EXPECT_FALSE(slots.ReplaceEffect(TrackInsertSlot{-1, 0}, 1));
  EXPECT_FALSE(slots.ReplaceEffect(BusSlot{6}, 1));
  EXPECT_FALSE(slots.ReplaceEffect(BusSlot{-1}, 1));
  // Neither an initialisation nor a destruction is logged, so no probe was made and then thrown
  // away.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(slots.TrackInsertType(12, 0), 0);
  EXPECT_EQ(slots.Bus(6), nullptr);
}

// The ID attribute picks the type. Loading comes first so that Init can set itself up from the
// stored values, and Init must not put the defaults back: Mix is still 50 afterwards.
TEST_F(EffectSlotsTest, StoredBlockIsLoadedBeforeInit) {
  const XmlDocNode block = XmlDocNode::CreateTop(u"Insert", false);
  XmlSetInt(block, "ID", 7);
  XmlSetInt(block, "Mix", 50);
  Effect* effect = slots.LoadEffect(TrackInsertSlot{0, 0}, block);
  ASSERT_TRUE(effect);
  EXPECT_EQ(events, (std::vector<std::string>{"load", "init 7"}));
  EXPECT_EQ(effect->Mix(), 50);
  EXPECT_EQ(slots.TrackInsertType(0, 0), 7);
}

TEST(EffectSlots, RealEffectsLoadAndSaveTheirBlocks) {
  CheckedMutex mixing, record;
  EffectSlots slots(mixing, record);
  const XmlDocNode block = XmlDocNode::CreateTop(u"Aux", false);
  XmlSetInt(block, "ID", 2);
  XmlSetInt(block, "Speed", 64);
  XmlSetInt(block, "Width", 5);
  auto* chorus = dynamic_cast<ChorusLine*>(slots.LoadEffect(BusSlot{0}, block));
  ASSERT_TRUE(chorus);
  EXPECT_EQ(chorus->Width(), 5);
  EXPECT_EQ(chorus->Oscillator().Increment(), 380);  // the loaded speed reached the oscillator

  const XmlDocNode saved = XmlDocNode::CreateTop(u"Aux", false);
  SaveEffect(slots.Bus(0), saved);
  // The type number has to be the first attribute written.
  EXPECT_EQ(XmlRender(saved, false).substr(0, 12), u"<Aux ID=\"2\" ");
  EXPECT_EQ(XmlGetInt(saved, "Width", -1), 5);

  // Bus 1 was never filled, so a null effect is saved here. That writes a single attribute, ID 0.
  const XmlDocNode empty = XmlDocNode::CreateTop(u"Aux", false);
  SaveEffect(slots.Bus(1), empty);
  EXPECT_EQ(empty.AttributeCount(), 1);
  EXPECT_EQ(XmlGetInt(empty, "ID", -1), 0);
}

TEST(EffectSlots, ReplacingWhileTheMixerRunsLeavesTheLastChoices) {
  CheckedMutex mixing, record;
  EffectSlots slots(mixing, record);
  std::atomic<bool> stop = false;
  std::atomic<int32_t> blocks = 0;
  // The mixer's side: every block is processed under the mixing lock.
  std::thread mixer([&] {
    int16_t block[64] = {};
    while (!stop) {
      // The lock covers both the lookup and the use of the pointers. If it were released in
      // between, the other thread could swap the effect out and free it while it is processing.
      std::lock_guard guard(mixing);
      for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
        if (Effect* effect = slots.TrackInsert(0, insert)) effect->ProcessBlock(block, 64);
      if (Effect* aux = slots.Bus(0)) aux->ProcessSample(block[0]);
      // The main thread waits for 100 blocks before it stops the mixer, so the test can't pass
      // without the mixer having run.
      ++blocks;
    }
  });
  // The insert repeats after 3 rounds and the type after 5, so 15 rounds go through each pairing,
  // the empty type 0 included.
  for (int32_t round = 0; round < 40; ++round) {
    slots.ReplaceEffect(TrackInsertSlot{0, round % 3}, round % 5);
    slots.ReplaceEffect(BusSlot{0}, (round + 2) % 5);
  }
  while (blocks < 100) std::this_thread::yield();
  stop = true;
  // After the join this thread is the sole user of the slots, so the checks below need no lock.
  mixer.join();
  // Round r put type r % 5 in insert r % 3 and type (r + 2) % 5 on the bus; the last rounds were 37 to 39.
  EXPECT_EQ(slots.TrackInsertType(0, 0), 4);
  EXPECT_EQ(slots.TrackInsertType(0, 1), 2);
  EXPECT_EQ(slots.TrackInsertType(0, 2), 3);
  EXPECT_EQ(slots.BusType(0), 1);
  EXPECT_EQ(slots.TrackInsert(0, 0)->TypeNumber(), 4);
  EXPECT_EQ(slots.Bus(0)->TypeNumber(), 1);
}

}  // namespace
