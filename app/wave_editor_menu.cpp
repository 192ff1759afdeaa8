// The wave editor's Edit menu: each item runs the page's command on the shown clip and its selection, and a
// failure is told in a notice titled with the item's name.
#include "app/main_screen.h"
#include "app/menus.h"
#include "app/vantrel.h"
#include "app/wave_editor_page.h"
#include "foundation/op_result.h"

namespace {
constexpr const char* kNeedsSelection = "This operation requires you to make a selection";

// Names only the items that can reach the shared failure notice. Time stretch, labelling and the
// clip from a selection return before it and need no title here.
const char* ItemTitle(int32_t item) {
  switch (item) {
    case kWaveCutItem:
      return "Cut";
    case kWaveCopyItem:
      return "Copy";
    case kWavePasteItem:
      return "Paste";
    case kClearItem:
      return "Clear";
    case kFadeInItem:
      return "Fade In";
    case kFadeOutItem:
      return "Fade Out";
    case kGainItem:
      return "Gain";
    case kNormalizeItem:
      return "Normalize";
    case kRemoveDcOffsetItem:
      return "Remove DC Offset";
    case kReverseItem:
      return "Reverse";
    case kEffectsItem:
      return "Effects";
    case kInsertSpaceItem:
      return "Insert Space";
    default:
      return "";
  }
}
}  // namespace

const char* WaveEditorPage::EditMenu() const {
  return kWaveEditMenu;
}

// An item that breaks out of the switch leaves its result to the notice at the end, where
// kOpAborted stays quiet because the user cancelled. An item that returns has already told what
// there was to tell. A new item must choose one of the two ways.
void WaveEditorPage::EditCommand(int32_t item, Point origin) {
  Vantrel& app = App();
  int result = kOpSuccess;
  switch (item) {
    case kWaveCutItem:
      result = Cut();
      break;
    case kWaveCopyItem:
      result = Copy();
      break;
    case kWavePasteItem:
      result = Paste();
      break;
    case kClearItem:
      // Clearing is a fade in silence mode, without the selection test that the two real fades
      // make first.
      result = Fade(FadeMode::kSilence);
      break;
    case kFadeInItem:
    case kFadeOutItem:
      // Without a clip this test is passed over on purpose: Fade then returns kOpNoSelection and
      // the shared notice reports it.
      if (state_.clip != 0 && !state_.HasSelection())
        return app.Prompts().Notify(ItemTitle(item), kNeedsSelection);
      result = Fade(item == kFadeInItem ? FadeMode::kFadeIn : FadeMode::kFadeOut);
      break;
    case kGainItem:
      result = GainWithDialog();
      break;
    case kNormalizeItem:
      result = NormalizeWithDialog();
      break;
    case kRemoveDcOffsetItem:
      result = RemoveDcOffset();
      break;
    case kReverseItem:
      result = Reverse();
      break;
    case kInsertSpaceItem:
      result = InsertSpaceWithDialog();
      break;
    case kTimeStretchItem:
      TimeStretchWithDialog();  // tells its own failure
      return;
    case kLabelClipItem:
      LabelClip();
      return;
    case kEffectsItem: {
      const Point at{origin.x + kWaveEffectsOffset.x, origin.y + kWaveEffectsOffset.y};
      const int32_t type = screen_.Menus().OpenAt(at, kWaveEffectsMenu).first;
      // Type 0 means that nothing was picked in the submenu, so the command ends without a notice.
      if (type == 0) return;
      result = ApplyEffectWithDialog(type);
      break;
    }
    case kClipFromSelectionItem: {
      // Has a result type of its own, because the success notice names the new clip's number.
      const NewClipResult made = ClipFromSelection();
      if (made.result == kOpSuccess)
        app.Prompts().Notify(kClipCreatedTitle, ClipCreatedText(made.clip));
      else if (made.result != kOpAborted)
        app.Prompts().Notify(kClipFromSelectionTitle, kClipNotCreatedText);
      return;
    }
    default:
      return;
  }
  if (result != kOpSuccess && result != kOpAborted)
    app.Prompts().Notify(ItemTitle(item), OpResultMessage(result));
}
