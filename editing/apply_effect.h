#pragma once
// "Effects" in the wave editor: one effect run offline over a range of a clip, after the user has tried it
// on the clip through the playback mixer's preview. The effect lives in the preview slot while the Apply
// Effect dialog is open, so the preview follows every change of its controls at once.
#include <cstdint>
#include <functional>

#include "editing/edit_state.h"

class Effect;
class EditContext;
class PlaybackMixer;

// Runs the effect over the range (cut back to the clip's end) in place, one beat block at a time, from
// empty delay lines with its current settings. Its state carries over from block to block; nothing is
// added after the range's end, so echoes and reverberation are cut there. The effect must not be running
// in the mixer meanwhile. OpResult codes as the in-place level operations give them; kOpNoSelection
// without an effect, kOpOutOfMemory when it cannot make its buffers.
int ApplyEffect(EditContext& ctx, int32_t clip, TickRange range, Effect* effect);

// What the Apply Effect dialog drives: an effect of the chosen type in the preview slot for the session's
// lifetime, the preview of the range through it, the bypass and the final apply.
class ApplyEffectSession {
 public:
  // Puts a new effect of `type` in the preview slot and clears the preview bypass.
  ApplyEffectSession(EditContext& ctx, PlaybackMixer& mixer, int32_t clip, TickRange range, int32_t type);
  // Stops the preview and empties the preview slot.
  ~ApplyEffectSession();
  ApplyEffectSession(const ApplyEffectSession&) = delete;
  ApplyEffectSession& operator=(const ApplyEffectSession&) = delete;

  // The effect the dialog hosts, or null when none could be made of the type.
  Effect* PreviewEffect() const;
  // "Preview": plays the range through the effect over the mix; false when the clip cannot be opened.
  bool Preview();
  // "Bypass": the preview is heard without the effect while on.
  void SetBypass(bool on);
  // "Apply": stops the preview, applies the effect to the range and refreshes the clip's thumbnail there.
  int Apply();
  // "Cancel": stops the preview; nothing is applied.
  void Cancel();

 private:
  void StopPreview();

  EditContext& ctx_;
  PlaybackMixer& mixer_;
  int32_t clip_;
  TickRange range_;
};

// The dialog, run over the session: true for "Apply", false for "Cancel".
using ApplyEffectDialog = std::function<bool(ApplyEffectSession& session)>;
// The Effects command for the effect type picked from the menu, over the selection (the whole clip
// without one). kOpAborted when the dialog was cancelled; otherwise what the apply gave.
int ApplyEffectToSelection(EditContext& ctx, PlaybackMixer& mixer, const WaveEditorState& state, int32_t type,
                           const ApplyEffectDialog& dialog);
