#pragma once
// The Apply Effect dialog: the preview slot's effect panel with its input and mix level faders, its title
// without the colour, and "Bypass", "Preview", "Apply" and "Cancel". Every control works at once, so the
// preview follows each change; a 30 ms repaint lets the peak indicator follow the audio.
#include <cstdint>

#include "editing/apply_effect.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum ApplyEffectControl : uint16_t {
  kApplyMixFader = 1,
  kApplyPreview = 3,
  kApplyBypass = 4,
  kApplyApply = 21,
  kApplyCancel = 22,
  kApplyInputFader = 30,
};
inline constexpr int32_t kApplyDialogWidth = 240;
inline constexpr int32_t kApplyDialogHeight = 220;

// True for "Apply" (the caller applies), false for "Cancel", when the program is quitting or without a
// display or an effect. The preview has stopped either way.
bool RunApplyEffectDialog(Display* display, Window& window, ApplyEffectSession& session);
