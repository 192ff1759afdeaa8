#include "effects/controller_parameters.h"

#include <gtest/gtest.h>

#include "effects/effect.h"

namespace {

TEST(ControllerParameters, EffectTargetsListTheirEffectOthersOfferNothing) {
  CheckedMutex mixing, record;
  EffectSlots slots(mixing, record);
  const Effect* delay = slots.ReplaceEffect(BusSlot{0}, 1);
  const Effect* chorus = slots.ReplaceEffect(TrackInsertSlot{5, 2}, 2);
  ASSERT_TRUE(delay && chorus);
  std::vector<EffectParameter> delayList, chorusList;
  ASSERT_GT(delay->ListParameters(delayList), 0);
  ASSERT_GT(chorus->ListParameters(chorusList), 0);
  const std::vector<EffectParameter> none = {{"n/a", 0}};

  struct Case {
    int32_t type, track;
    const std::vector<EffectParameter>& items;
    int32_t parameter;
  } cases[] = {
      {3, 0, delayList, delayList.front().id},   // "Aux Send 1": the delay on bus 1
      {4, 0, none, 0},                           // bus 2 holds no effect: nothing to draw
      {8, 5, chorusList, chorusList.front().id},  // "Insert 3" of track 6
      {7, 5, none, 0},                           // its second insert is empty
      {1, 5, none, 1},                           // "Mixer Volume": the level itself
      {2, 0, none, 1},
      {10, 0, none, 1},                          // "Aux Return 2"
  };
  for (const Case& c : cases) {
    const ParameterChoices choices = ControllerParameters(slots, c.type, c.track);
    EXPECT_EQ(choices.items, c.items) << c.type;
    EXPECT_EQ(choices.parameter, c.parameter) << c.type;
  }
}

}  // namespace
