#pragma once
// The pattern every modal dialog follows: a desktop of its own over a darkened copy of the screen with the
// dialog panel, frame and title drawn once, widgets repainted by a 30 ms timer, and a message loop that
// hands the posted commands to the dialog function.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/palette.h"
#include "ui/primitives.h"

inline constexpr uint32_t kDialogTimer = 10;
inline constexpr uint32_t kDialogTimerPeriodMs = 30;

// The dialog's body in three bands: light, a light-to-dark gradient, dark. Right and bottom exclusive.
void DialogPanel(Surface& surface, const Rect& rect);

// A width x height rectangle centred on the display.
Rect CentredRect(const Display& display, int32_t width, int32_t height);

// A dialog's push button as every dialog has it: framed, in the dialog's light face, its caption inside,
// posting its command for the dialog's loop; added to the desktop at (x, y), 20 high.
void PlaceDialogButton(TDesktop& desktop, UIButton& button, uint16_t id, const char* caption, int32_t x, int32_t y,
                       int32_t width = 50, uint32_t style = 0);

// A column of dialog buttons at x, each at its own top.
struct DialogButtonPlace {
  uint16_t id;
  const char* caption;
  int32_t top;  // below the dialog's top
};
void PlaceButtonColumn(TDesktop& desktop, std::span<UIButton> buttons, std::span<const DialogButtonPlace> places,
                       int32_t x, int32_t dialogTop);

class ModalDialog {
 public:
  ModalDialog() = default;
  // Closes the dialog if it is still open.
  ~ModalDialog();
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Attaches the desktop (captions in FontSmall), draws the background for `area` with the title (and then
  // `decorate`, for what a dialog draws once under its widgets) and keeps it, and starts the repaint timer.
  // Widgets are added to Desktop() with screen positions. False when there is no display (nothing is left
  // attached).
  bool Open(Display* display, Window& window, const Rect& area, const char* title,
            const std::function<void(Surface&)>& decorate = {});
  // Waits for the next command a widget posted (kFlagPostsCommands) and returns it in `message`; repaints at
  // every tick of the dialog timer meanwhile. The quit message does not end the wait. False when no message
  // can be fetched (the quit message is posted for the program's own loop) or when the program is asked to
  // close without asking (the request is posted again for the loop outside): the dialog must end.
  bool NextCommand(WindowMessage& message);
  // Return and Escape, when no widget holds the pen, stand for these commands (0: the key does nothing).
  void SetKeyCommands(uint16_t returnId, uint16_t escapeId) {
    returnId_ = returnId;
    escapeId_ = escapeId;
  }
  // One frame: the background and the widgets.
  void Repaint();
  // Runs before every repaint: how a dialog's controls follow values that change while it is open.
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
  // A second timer of the window (not kDialogTimer) whose ticks run `tick` while the dialog waits for a
  // command; it stops when the dialog closes.
  void SetTicker(uint32_t timer, uint32_t periodMs, std::function<void()> tick);
  // After another modal dialog opened over this one (which took the repaint timer with it when it closed):
  // this desktop on top again, the repaint timer restarted and one frame drawn.
  void Resume();
  // Stops the timer, drops the background and detaches; the owner then repaints its own screen.
  void Close();

  TDesktop& Desktop() { return desktop_; }
  const Rect& Area() const { return area_; }

 private:
  TDesktop desktop_;
  Window* window_ = nullptr;
  SurfacePtr background_;
  Rect area_ = {};
  std::function<void()> refresh_;
  uint32_t tickerTimer_ = 0;
  uint16_t returnId_ = 0;
  uint16_t escapeId_ = 0;
  std::function<void()> ticker_;
  bool open_ = false;
  bool quitPending_ = false;  // a quit arrived while the dialog was open
};
