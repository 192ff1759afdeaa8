/*
 * Lets an effect be tried on part of a clip and then writes its output into the clip's file.
 * ApplyEffectToSelection ties the steps together: the session fills the preview slot, the dialog
 * drives the session, and Apply or Cancel ends it before the destructor empties the slot. Preview
 * and apply use the same effect object, so the dialog's settings carry over, and the preview has
 * to stop before the apply begins.
 */
#include "editing/apply_effect.h"

#include <algorithm>
#include <mutex>

#include "audio/playback_mixer.h"
#include "editing/block_loop.h"
#include "editing/edit_context.h"
#include "editing/edit_refresh.h"
#include "effects/effect.h"
#include "effects/effect_slots.h"
#include "foundation/op_result.h"
#include "project/document.h"

int ApplyEffect(EditContext& ctx, int32_t clip, TickRange range, Effect* effect) {
  if (!effect) return kOpNoSelection;
  // Checked before Init, so a clip that may not be edited leaves the effect's buffers alone.
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  // Init also empties the delay lines that the preview filled.
  if (effect->Init(kEffectSampleRate, effect->TypeNumber()) == 0) return kOpOutOfMemory;
  const BlockLoopResult loop =
      RunBlockLoop(ctx, clip, range, BlockAccess::kUpdate, {"Applying Effect", "Please wait..."},
                   [effect](int16_t* samples, size_t count) {
                     effect->ProcessBlock(samples, static_cast<int32_t>(count));
                   });
  // A cancelled or failed run may have rewritten blocks already, so the refresh follows Touched()
  // and not the result.
  if (loop.Touched()) RefreshRange(ctx, clip, range.start, range.end);
  return loop.result;
}

ApplyEffectSession::ApplyEffectSession(EditContext& ctx, PlaybackMixer& mixer, int32_t clip, TickRange range,
                                       int32_t type)
    : ctx_(ctx), mixer_(mixer), clip_(clip), range_(range) {
  Document& doc = ctx_.Doc();
  doc.effects.ReplaceEffect(PreviewSlot{}, type);
  doc.mixer.previewBypass = 0;
}

ApplyEffectSession::~ApplyEffectSession() {
  StopPreview();
  ctx_.Doc().effects.ReplaceEffect(PreviewSlot{}, 0);
}

Effect* ApplyEffectSession::PreviewEffect() const {
  return ctx_.Doc().effects.Preview();
}

bool ApplyEffectSession::Preview() {
  // Both ends are converted on their own and subtracted; a reversed range gives a count of 0.
  const int64_t first = ctx_.Samples(range_.start);
  const int64_t count = std::max<int64_t>(ctx_.Samples(range_.end) - first, 0);
  std::lock_guard mixing(ctx_.Doc().mixingLock);
  return mixer_.StartPreview(clip_, first, count);
}

void ApplyEffectSession::SetBypass(bool on) {
  ctx_.Doc().mixer.previewBypass = on ? 1 : 0;
}

int ApplyEffectSession::Apply() {
  StopPreview();
  return ApplyEffect(ctx_, clip_, range_, PreviewEffect());
}

void ApplyEffectSession::Cancel() {
  StopPreview();
}

void ApplyEffectSession::StopPreview() {
  std::lock_guard mixing(ctx_.Doc().mixingLock);
  mixer_.StopPreview();
}

int ApplyEffectToSelection(EditContext& ctx, PlaybackMixer& mixer, const WaveEditorState& state, int32_t type,
                           const ApplyEffectDialog& dialog) {
  if (state.clip == 0) return kOpNoSelection;
  ApplyEffectSession session(ctx, mixer, state.clip, WholeClipRange(state, ctx.Doc().arrangement), type);
  if (!dialog(session)) {
    session.Cancel();
    return kOpAborted;
  }
  return session.Apply();
}
