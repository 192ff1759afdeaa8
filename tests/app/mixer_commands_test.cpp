// The mixer's Edit menu: what each command leaves of a mixer whose every setting was moved.
#include "app/mixer_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/menus.h"
#include "tests/app/main_screen_fixture.h"

namespace {

// The checks read the live document and effect slots, so they see what a command did to the
// application. MoveEverything has to run before each command, since the command before it may have
// put settings back.
class MixerCommandsTest : public MainScreenFixture {
 protected:
  // Every strip away from its defaults: faders, pans, sends and inserts, a mute and a solo, and an effect in
  // every record insert.
  void MoveEverything() {
    MixerState& mixer = app->Doc().mixer;
    for (ChannelStrip& strip : mixer.strips) {
      strip.volume = 20;
      strip.pan = 5;
      for (SharedWord& on : strip.auxSendOn) on = 1;
    }
    for (auto& inserts : mixer.insertOn)
      for (SharedWord& on : inserts) on = 1;
    mixer.SetMute(2, true);
    mixer.SetSolo(4, true);
    // Starts past the aux buses, so only the record inserts get an effect. AnyRecordInsert walks
    // the same range and therefore never counts an aux bus effect.
    for (int32_t bus = EffectSlots::kAuxBuses; bus < EffectSlots::kBusSlots; ++bus)
      app->Effects().ReplaceEffect(BusSlot{bus}, 1);
  }
  const MixerState& Mixer() { return app->Doc().mixer; }
  // Counts the first kTracks strips only, although MoveEverything switches the sends on in every
  // strip.
  bool AnySend() {
    for (int32_t track = 0; track < MixerState::kTracks; ++track)
      for (const SharedWord& on : Mixer().strips[static_cast<size_t>(track)].auxSendOn)
        if (on != 0) return true;
    return false;
  }
  bool AnyInsert() {
    for (const auto& inserts : Mixer().insertOn)
      for (const SharedWord& on : inserts)
        if (on != 0) return true;
    return false;
  }
  // One strip with a moved fader or a moved pan is enough for false. The loop takes in every
  // strip, the master's too, so a command that resets the faders must reach that one as well.
  bool AtDefaults() {
    for (const ChannelStrip& strip : Mixer().strips)
      if (strip.volume != MixerState::kDefaultVolume || strip.pan != MixerState::kDefaultPan) return false;
    return true;
  }
  bool AnyRecordInsert() {
    for (int32_t bus = EffectSlots::kAuxBuses; bus < EffectSlots::kBusSlots; ++bus)
      if (app->Effects().Bus(bus)) return true;
    return false;
  }
};

TEST_F(MixerCommandsTest, EachCommandResetsWhatItNamesAndNothingElse) {
  Open();
  // Four of the flags are true when something is still set, but `defaults` is true when faders and
  // pans were put back. Disabling the sends thus expects sends false, inserts true, defaults
  // false, since the faders stay at 20.
  struct Left {
    bool sends, inserts, defaults, muteOrSolo, recordInserts;
  };
  struct Case {
    int32_t item;
    Left left;
  } cases[] = {
      {kResetMixerItem, {false, false, true, false, false}},
      {kResetPanAndFadersItem, {false, true, true, true, true}},
      {kDisableAuxSendsItem, {false, true, false, true, true}},
      {kDisableInsertsItem, {true, false, false, true, true}},
      {kRemoveRecordInsertsItem, {true, true, false, true, false}},
  };
  for (const Case& c : cases) {
    MoveEverything();
    MixerEditCommand(*app, c.item);
    EXPECT_EQ(AnySend(), c.left.sends) << c.item;
    EXPECT_EQ(AnyInsert(), c.left.inserts) << c.item;
    EXPECT_EQ(AtDefaults(), c.left.defaults) << c.item;
    EXPECT_EQ(Mixer().muteMask != 0 || Mixer().soloMask != 0, c.left.muteOrSolo) << c.item;
    EXPECT_EQ(AnyRecordInsert(), c.left.recordInserts) << c.item;
  }
  // The returns are the aux buses' own and stay on.
  EXPECT_NE(Mixer().auxReturnOn[0], 0);
}

TEST_F(MixerCommandsTest, ModifyAllFadersScalesTheTracksUpToTheTopAndLeavesTheMaster) {
  MixerState mixer;
  mixer.strips[0].volume = 10;
  mixer.strips[1].volume = 60;
  // The factor is a percentage of the present volume: 10 * 150 / 100 is 15, and 60 would become 90
  // but is held at kLevelMax.
  ScaleTrackFaders(mixer, 150);
  EXPECT_EQ(mixer.strips[0].volume, 15);
  EXPECT_EQ(mixer.strips[1].volume, MixerState::kLevelMax);
  EXPECT_EQ(mixer.strips[2].volume, 64);  // 48 * 1.5 = 72, held at the top
  EXPECT_EQ(mixer.strips[MixerState::kMasterStrip].volume, MixerState::kDefaultVolume);
  // Works on the volume already scaled, 15, and drops the fraction: 7.5 becomes 7. Scaling up and
  // then down therefore does not bring back the first value.
  ScaleTrackFaders(mixer, 50);
  EXPECT_EQ(mixer.strips[0].volume, 7);
}

TEST_F(MixerCommandsTest, DeleteAllControllersAsksFirst) {
  Open();
  ControllerList& events = Parts().Controllers();
  events.Set(1, 0, 480, 20);
  MixerEditCommand(*app, kDeleteAllControllersItem);  // nobody at the screen: answered No
  EXPECT_EQ(events.Count(), 1);
}

}  // namespace
