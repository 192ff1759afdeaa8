/*
 * Runs a small modal dialog that lets the user edit one line of text with the pen or keys.
 * PromptText builds the widgets on its own stack, hands their addresses to the dialog's desktop
 * and then loops on commands until one ends the prompt. The caller's text is written on "Ok"
 * alone, after WithExtension has fitted it to the length limit.
 */
#include "ui/prompt_text.h"

#include "foundation/path_helpers.h"
#include "platform/text_encoding.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/keypad.h"
#include "ui/modal_dialog.h"

namespace {

constexpr int32_t kWidth = 220;
constexpr int32_t kHeight = 175;
constexpr Colour kEditFrame = 0x8418;

std::string WithExtension(const std::string& name, std::string_view extension) {
  if (extension.empty()) return name;
  std::string result = EnsureExtension(name, extension);
  if (result.size() <= static_cast<size_t>(kPromptMaxLength)) return result;
  // The name gives way, so the extension stays whole.
  const size_t limit = kPromptMaxLength;
  const std::string_view stem = std::string_view(result).substr(0, result.size() - extension.size());
  // A 4-byte extension leaves room for 28 bytes of name; one as long as the limit or longer leaves
  // none, and the test keeps the unsigned subtraction from wrapping.
  const size_t room = limit > extension.size() ? limit - extension.size() : 0;
  return std::string(stem.substr(0, Utf8PrefixLength(stem, room))) + std::string(extension);
}

}  // namespace

int32_t PromptText(Display* display, Window& window, const char* title, std::string& text,
                   std::string_view extension) {
  ModalDialog dialog;
  // The null test must come first, because CentredRect is given the dereferenced display.
  if (!display || !dialog.Open(display, window, CentredRect(*display, kWidth, kHeight), title)) {
    window.Queue().PostQuit(0);
    return kPromptFailed;
  }
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIEdit edit;
  edit.SetBounds(area.left + 10, area.top + 30, kWidth - 20, 20);
  edit.SetEditFont(&FontSmall);
  edit.SetEditColours({.frame = kEditFrame});
  edit.SetMaxLength(kPromptMaxLength);
  edit.SetEditText(text);
  edit.SetEditSelection(0, -1);
  desktop.AddChild(&edit);
  UIButton ok, cancel;
  PlaceDialogButton(desktop, ok, kPromptOk, "Ok", area.right - 115, area.bottom - 30);
  PlaceDialogButton(desktop, cancel, kPromptCancel, "Cancel", area.right - 60, area.bottom - 30);
  UIKeypad keypad;
  keypad.SetBounds(area.left + 11, area.top + 55, 0, 0);
  keypad.SetKeySize(18, 18);
  keypad.SetKeypadFont(&FontSmall);
  keypad.LayoutKeypad();
  desktop.AddChild(&keypad);

  desktop.FocusWidget(&edit);
  dialog.SetKeyCommands(kPromptOk, kPromptCancel);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    // The command id is in the low word; other ids, such as those of unrelated widgets, keep the
    // loop running.
    switch (message.wparam & 0xFFFF) {
      case kPromptOk:
        text = WithExtension(edit.Text(), extension);
        return kPromptOk;
      case kPromptCancel:
        return kPromptCancel;
      default:
        break;
    }
  }
  return kPromptFailed;
}
