/*
 * Builds a modal dialog from a specification: a column of choosers, an optional slider, a text
 * line and two buttons. The current values live in a state object that starts from the
 * specification and is updated by each control's command. After a command that doesn't end the
 * dialog, the text line is rebuilt from that state. "Ok" returns the state if the optional check
 * accepts it; cancelling and quitting both return nothing.
 */
#include "dialogs/value_dialog.h"

#include <memory>
#include <span>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/font.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"
#include "ui/static_text.h"

namespace {

constexpr ListColumn kWholeWidth{200, 0};
constexpr int32_t kRowHeight = 34;  // a caption above its control
constexpr int32_t kFirstRow = 40;

}  // namespace

std::optional<ValueDialogState> RunValueDialog(Display* display, Window& window, const ValueDialogSpec& spec) {
  ModalDialog dialog;
  if (!display || !dialog.Open(display, window, CentredRect(*display, spec.width, spec.height), spec.title))
    return std::nullopt;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  ValueDialogState state;
  // y runs down the dialog as controls are placed. With two choosers and a slider the offsets are
  // 40 and 74, then 108 for the slider and 132 for the text line.
  int32_t y = area.top + kFirstRow;
  std::vector<std::unique_ptr<UICombo>> choosers;
  for (const ValueChooser& chooser : spec.choosers) {
    // Allocated singly so that a combo's address stays fixed while the vector grows; the desktop
    // is given these addresses later.
    auto combo = std::make_unique<UICombo>();
    combo->SetCaption(chooser.id, chooser.caption, kCaptionAboveLeft);
    combo->SetFlags(combo->Flags() | kFlagHasCaption | kFlagPostsCommands);
    const auto count = static_cast<int32_t>(chooser.items.size());
    // The open list shows at most 6 rows, and fewer for a short list: 3 items give 3 rows.
    combo->InitCombo(area.left + 10, y, spec.width - 20, std::min(count, 6), count, &FontSmall,
                     &Pictures().arrowsVertical, std::span(&kWholeWidth, 1));
    for (int32_t i = 0; i < count; ++i) combo->List().AddItem(chooser.items[static_cast<size_t>(i)].c_str(), i, 0);
    combo->List().SetSelection(chooser.start);
    // Choices are item indexes in the order of spec.choosers, and the command loop relies on that
    // same order.
    state.choices.push_back(chooser.start);
    choosers.push_back(std::move(combo));
    y += kRowHeight;
  }
  UIScrollBar slider;
  if (spec.slider) {
    slider.SetCaption(spec.slider->id, spec.slider->caption, kCaptionAboveLeft);
    slider.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
    slider.SetScrollStyle(kScrollHorizontal);
    slider.SetThumbStrip(&Pictures().sliderThumb);
    slider.SetBounds(area.left + 10, y, spec.width - 20, 20);
    slider.SetScrollRange(spec.slider->low, spec.slider->high, 0);
    slider.SetScrollValue(spec.slider->start);
    state.slider = spec.slider->start;
    desktop.AddChild(&slider);
    y += 22;
  }
  // Choosers last among the controls above the line, so that an open list is painted over them.
  for (const auto& combo : choosers) desktop.AddChild(combo.get());
  // Declared before the line so that it outlives it, as the caption uses this string's characters.
  std::string text;
  UIStatic line;
  line.SetFlags(kFlagVisible | kFlagHasCaption);
  line.SetBounds(area.left + 10, y + 2, spec.width - 20, FontSmall.height + 2);
  desktop.AddChild(&line);
  const auto show = [&] {
    text = spec.display ? spec.display(state) : std::string();
    line.SetCaption(0, text.c_str(), kCaptionInside);
  };
  show();
  UIButton ok, cancel;
  PlaceDialogButton(desktop, ok, spec.okId, "Ok", area.right - 115, area.bottom - 30);
  PlaceDialogButton(desktop, cancel, spec.cancelId, "Cancel", area.right - 60, area.bottom - 30);

  dialog.SetKeyCommands(spec.okId, spec.cancelId);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    if (id == spec.okId) {
      // A refused state keeps the dialog open with its values intact.
      if (!spec.accepts || spec.accepts(state)) return state;
    } else if (id == spec.cancelId) {
      return std::nullopt;
    } else if (spec.slider && id == spec.slider->id) {
      state.slider = slider.GetScrollValue();
    } else {
      // Reached after the button and slider ids have been ruled out, so a chooser that shared one
      // of those would not be updated here.
      for (size_t i = 0; i < choosers.size(); ++i) {
        if (choosers[i]->Id() == id) state.choices[i] = choosers[i]->List().GetSelection();
      }
    }
    show();
    dialog.Repaint();
  }
  return std::nullopt;
}
