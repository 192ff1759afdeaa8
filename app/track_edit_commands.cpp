/*
 * Carries out one menu item on the song's parts and reports the outcome through the prompts.
 * Select all, deselect and paste need no selection and are finished in the first switch. The other
 * items first get a title, then must pass a shared check that something is selected, and only then
 * reach the second switch. Changes go through DocumentChanges, either as a function given to
 * EditParts or as a call of its own for divide and duplicate.
 */
#include "app/track_edit_commands.h"

#include <cstdio>
#include <functional>
#include <string>

#include "app/menus.h"
#include "app/vantrel.h"
#include "foundation/op_result.h"

namespace {

constexpr const char* kNothingSelected = "No clip(s) selected!";

// The format must take exactly one int. Text beyond 63 characters is cut off by snprintf.
std::string Counted(const char* format, int32_t count) {
  char text[64];
  snprintf(text, sizeof text, format, static_cast<int>(count));
  return text;
}

}  // namespace

void TrackEditCommand(Vantrel& app, int32_t item) {
  DocumentPrompts& prompts = app.Prompts();
  DocumentChanges& changes = app.Changes();
  const Arrangement& parts = app.Doc().arrangement;
  // Read before any question is shown, so a divide cuts where the song stood when the command
  // arrived, even if the position moves on while the user decides.
  const int32_t tick = app.Song().CurrentTick();
  int32_t count = 0;
  // The functions passed in return an OpResult code and leave counts in locals captured by
  // reference, which the notices read after the call.
  const auto edit = [&](const std::function<int(Arrangement&)>& change) { return changes.EditParts(change); };
  const bool selected = parts.NextSelected(0) > 0;
  switch (item) {
    case kSelectAllItem:
      edit([](Arrangement& a) {
        a.SelectAll();
        return kOpSuccess;
      });
      return;
    case kRemoveSelectionItem:
      edit([](Arrangement& a) {
        a.UnselectAll();
        return kOpSuccess;
      });
      return;
    case kPasteItem: {
      Arrangement::EditResult pasted{0, kOpSuccess};
      // The assignment keeps the whole result, count included, while only its code is returned to
      // EditParts. The count notice below follows an error notice too.
      const int result = edit([&](Arrangement& a) { return (pasted = a.Paste(tick)).result; });
      if (result != kOpSuccess) prompts.Notify("Paste Clips", OpResultMessage(result));
      prompts.Notify("Paste Clips", Counted("%d clip(s) added!", pasted.count));
      return;
    }
    default:
      break;
  }
  // This table also decides which items are handled: anything without a title ends here silently,
  // before the selection check could show a notice. A new case in the second switch needs an entry
  // here as well.
  const char* title = item == kCutItem         ? "Cut"
                      : item == kCopyItem      ? "Copy"
                      : item == kDivideItem    ? "Divide Clips"
                      : item == kDeleteItem    ? "Delete Clips"
                      : item == kDuplicateItem ? "Duplicate Clip(s)"
                      : item == kCloneItem     ? "Clone Clip(s)"
                      : item == kQuantizeItem  ? "Quantize Clip(s)"
                                               : nullptr;
  if (!title) return;
  if (!selected) {
    prompts.Notify(title, item == kDivideItem ? std::string(kNothingSelected) +
                                                    "\r\rSelect one or more clips and set the cursor at the "
                                                    "position you wish to split the clip(s)."
                                              : kNothingSelected);
    return;
  }
  switch (item) {
    case kCutItem:
      edit([&](Arrangement& a) {
        count = a.CutSelected();
        return kOpSuccess;
      });
      prompts.Notify(title, Counted("%d clip(s) cut!", count));
      return;
    case kCopyItem:
      edit([&](Arrangement& a) {
        count = a.CopySelected();
        return kOpSuccess;
      });
      prompts.Notify(title, Counted("%d clip(s) copied!", count));
      return;
    case kDivideItem: {
      // The question comes before the change, so declining leaves the parts as they were.
      if (!prompts.Ask(title, "Divide selected clips at cursor?")) return;
      const DivideResult divided = changes.DivideSelected(tick);
      prompts.Notify(title, divided.result == kOpSuccess ? Counted("%d selected clip(s) divided!", divided.divided)
                                                         : std::string(OpResultMessage(divided.result)));
      return;
    }
    case kDeleteItem:
      if (!prompts.Ask(title, "Delete selected clips?")) return;
      edit([](Arrangement& a) {
        a.DeleteSelected();
        return kOpSuccess;
      });
      return;
    case kDuplicateItem: {
      const Arrangement::EditResult duplicated = changes.DuplicateSelected();
      if (duplicated.result != kOpSuccess) prompts.Notify(title, OpResultMessage(duplicated.result));
      prompts.Notify(title, Counted("%d clip(s) duplicated!", duplicated.count));
      return;
    }
    case kCloneItem: {
      Arrangement::EditResult cloned{0, kOpSuccess};
      edit([&](Arrangement& a) { return (cloned = a.CloneSelected()).result; });
      prompts.Notify(title, Counted("%d clip(s) cloned!", cloned.count));
      return;
    }
    case kQuantizeItem:
      edit([&](Arrangement& a) {
        count = a.QuantizeSelected();
        return kOpSuccess;
      });
      // Quantize speaks up only when nothing moved; otherwise the moved parts are the only sign.
      if (count == 0) prompts.Notify(title, "No clip(s) moved!");
      return;
    default:
      return;
  }
}
