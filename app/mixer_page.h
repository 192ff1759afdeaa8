#pragma once
// Page 2: the mixer panel. Its strips come with the mixer's own screen; until then the page shows its
// background and the tab bar only.
#include "app/page.h"

class MixerPage : public Page {
 public:
  void Build(TObject& /*container*/, const ScreenLayout& /*layout*/) override {}
};
