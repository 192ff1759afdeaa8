#pragma once
// Chooses the group a clip is filed in ("File In"), in a drop-down of the nine groups.
#include <cstdint>

#include "audio/audio_engine.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum GroupChooserControl : uint16_t {
  kGroupChooserOk = 2,
  kGroupChooserCancel = 3,
  kGroupChooserGroups = 4,
};
inline constexpr int32_t kGroupChooserWidth = 220;
inline constexpr int32_t kGroupChooserHeight = 100;
inline constexpr int32_t kGroupChooserCancelled = -2;

// Opens on `group` chosen. Both buttons end any clip preview first. Returns the chosen group (0..8),
// kGroupChooserCancelled, or 0 when the program is quitting or there is no display.
int32_t GroupChooser(Display* display, Window& window, int32_t group, AudioEngine& engine);
