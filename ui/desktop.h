#pragma once
// The root of a widget tree: routes pen, key and timer input (hit testing, pen capture, keyboard focus),
// paints whole frames and links the tree to the display and the window. The main screen and every modal
// dialog have their own desktop; desktops stack, and the top one (CurrentDesktop) receives input.
#include <cstdint>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/font.h"
#include "ui/tobject.h"

class TDesktop : public TObject {
 public:
  TDesktop();
  // A desktop destroyed while attached leaves the stack, so CurrentDesktop never points at it.
  ~TDesktop();

  // The font of every caption in the tree; without one, captions are not drawn.
  void SetFont(Font* font) { font_ = font; }
  Font* CaptionFont() const { return font_; }

  // Makes this the current desktop (remembering the one before), covering the whole display. Attaching a
  // desktop that is already on the stack moves it to the top. False without a display.
  bool Attach(Display* display, Window& window);
  // Clears the back buffer to black (without presenting it) and makes the previous desktop current again.
  void Detach();

  // Begins a frame: the back buffer, or null when the display cannot be drawn on now.
  Surface* BeginDraw();
  // One frame: the background (when given) copied into the back buffer, the tree painted over it (the
  // overlay's children last), then presented.
  void Paint(const Surface* background);

  // Moves the keyboard focus; a widget without kFlagFocusable is refused. Null clears the focus.
  void FocusWidget(TObject* widget);

  // These act on the current desktop, and do nothing without one.
  // Confines pen input to the widget and its descendants (null releases); returns the previous holder.
  static TObject* CapturePen(TObject* widget);
  // The widget whose children are painted after everything else; returns the previous overlay.
  static TObject* SetOverlay(TObject* widget);
  // Before a screen is rebuilt: capture, focus and overlay cleared, then the widget's children forgotten.
  static void ResetTree(TObject* widget);
  static void PostToWindow(uint32_t event, uintptr_t wparam, intptr_t lparam);

  // Fetches one message of the window, waiting for it, and routes it: key, character, timer and pen
  // messages go through this desktop (and stay in `message` for the caller), commands are left for the
  // caller, others go to the window procedure. 1, 0 for the quit message, negative when nothing can be
  // fetched (the desktop is not attached).
  int GetEvent(WindowMessage& message);
  // The same without waiting: false when no message is pending.
  bool PeekEvent(WindowMessage& message);

  // True for the first 15 of every 31 paints: the blink of the text cursor.
  bool BlinkPhase() const { return paintCounter_ < 15; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

  TObject* CaptureHolder() const { return capture_; }
  TObject* Focus() const { return focus_; }
  TObject* Overlay() const { return overlay_; }
  Display* GetDisplay() const { return display_; }
  Window* GetWindow() const { return window_; }

 private:
  void LeaveStack();
  void Route(const WindowMessage& message);
  int32_t RoutePen(uint32_t event, intptr_t lparam);

  TObject* capture_ = nullptr;
  TObject* focus_ = nullptr;
  TObject* overlay_ = nullptr;
  Display* display_ = nullptr;
  Window* window_ = nullptr;
  Font* font_ = nullptr;
  int32_t paintCounter_ = 0;
  TDesktop* previous_ = nullptr;
  bool attached_ = false;
};

// The desktop that receives input, or null.
TDesktop* CurrentDesktop();

// The widget under (x, y) (relative to root): the deepest visible descendant whose rectangle holds the point
// strictly inside its edges, earlier children winning over later ones. With a restriction, only the
// restriction and its descendants can be found.
TObject* HitTest(TObject* root, const TObject* restriction, int32_t x, int32_t y);
