#pragma once
// A headless screen for driving widgets and popups: a 240 x 320 display, a window whose queue the tests fill
// with pen, key and timer messages, a clock that moves only when slept on, and a window procedure that
// records what the modal loops hand on (and snapshots the screen or taps a widget on request).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/headless_display.h"
#include "platform/window_system.h"
#include "tests/support/fake_time.h"
#include "ui/desktop.h"
#include "ui/font.h"
#include "ui/lookup_tables.h"
#include "ui/message_dispatch.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"
#include "ui/widget_lookup.h"

// Posting this makes the window procedure keep a copy of the back buffer: a modal loop reaches it right
// after presenting its frame, so the copy is what the popup shows.
inline constexpr uint32_t kMsgSnapshot = kMsgUser + 7;
// Posting this with a widget's id as wparam taps that widget: see HeadlessScreen::TapWidget.
inline constexpr uint32_t kMsgTapWidget = kMsgUser + 8;

struct DispatchLog {
  std::vector<WindowMessage> messages;
  SurfacePtr snapshot;
  Display* display = nullptr;
};

inline DispatchLog& Dispatched() {
  static DispatchLog log;
  return log;
}

// Pen down and up at the centre of the current desktop's widget with that id, routed as a loop routes the
// pen messages it fetches.
inline void TapWidgetOfCurrentDesktop(uint16_t id) {
  TDesktop* desktop = CurrentDesktop();
  TObject* widget = desktop ? FindWidget(*desktop, id) : nullptr;
  if (!widget) {
    ADD_FAILURE() << "no widget with id " << id << " to tap";
    return;
  }
  const Rect r = ScreenRect(*widget);
  const intptr_t centre = PackWords((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  desktop->HandleMessage(kMsgPenDown, 0, centre);
  desktop->HandleMessage(kMsgPenUp, 0, centre);
}

inline intptr_t RecordingWindowProcedure(const WindowMessage& message) {
  DispatchLog& log = Dispatched();
  log.messages.push_back(message);
  if (message.message == kMsgSnapshot && log.display && log.display->BackBuffer())
    log.snapshot = CloneSurface(*log.display->BackBuffer(), 0, 0);
  if (message.message == kMsgTapWidget) TapWidgetOfCurrentDesktop(static_cast<uint16_t>(message.wparam));
  return 0;
}

// How many pixels of the rectangle (right and bottom excluded) satisfy `test`: finds text, whose glyphs blend
// into what is under them rather than replace it.
template <typename Test>
int CountPixels(const Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, Test test) {
  int count = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) count += test(GetPixel(surface, x, y)) ? 1 : 0;
  }
  return count;
}

// A container that keeps the commands its children send.
class CommandLog : public TObject {
 public:
  struct Command {
    uint16_t code, id;
    intptr_t lparam;
    bool operator==(const Command&) const = default;
  };
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override {
    if (event == kMsgCommand)
      commands.push_back({static_cast<uint16_t>(wparam >> 16), static_cast<uint16_t>(wparam), lparam});
    return Broadcast(event, wparam, lparam);
  }
  std::vector<uint16_t> Ids() const {
    std::vector<uint16_t> ids;
    for (const Command& c : commands) ids.push_back(c.id);
    return ids;
  }
  std::vector<Command> commands;
};

inline std::ostream& operator<<(std::ostream& out, const CommandLog::Command& c) {
  return out << "{" << c.code << ", " << c.id << ", " << c.lparam << "}";
}

class HeadlessScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildLookupTables();
    ASSERT_TRUE(LoadFonts());
  }

  void SetUp() override {
    Dispatched() = {};
    Dispatched().display = &display;
    SetWindowProcedure(RecordingWindowProcedure);
  }
  void TearDown() override {
    SetWindowProcedure(nullptr);
    Dispatched() = {};
    desktop.Detach();
  }

  void Pen(uint32_t event, int32_t x, int32_t y) { window.Post(event, 0, PackWords(x, y)); }
  void Tap(int32_t x, int32_t y) {
    Pen(kMsgPenDown, x, y);
    Pen(kMsgPenUp, x, y);
  }
  // Taps the widget with that id (pen down and up at its centre) when the loop that routes the queue reaches
  // this point of it, RouteQueued or a dialog's own: a dialog's widgets exist only while it runs, and a
  // layout may change on the way (the keypad's Shift). The first widget with the id on the current desktop
  // is tapped, so an id that a dialog uses twice must be tapped by place.
  void TapWidget(uint16_t id) { window.Post(kMsgTapWidget, id); }
  void Key(uint32_t event, uint32_t code) { window.Post(event, code); }
  // Sends the pen event to the desktop as its message loop would.
  int32_t SendPen(uint32_t event, int32_t x, int32_t y) {
    return desktop.HandleMessage(event, 0, PackWords(x, y));
  }
  // Routes every queued message through the desktop, as a dialog's loop does.
  void RouteQueued() {
    WindowMessage message;
    while (desktop.PeekEvent(message)) {
    }
  }
  Surface& Screen() { return *display.BackBuffer(); }
  Colour At(int32_t x, int32_t y) { return GetPixel(Screen(), x, y); }
  // The screen as it was when a kMsgSnapshot posted earlier reached the window procedure.
  const Surface& Snapshot() {
    EXPECT_NE(Dispatched().snapshot, nullptr);
    return *Dispatched().snapshot;
  }
  std::vector<uint32_t> DispatchedCodes() const {
    std::vector<uint32_t> codes;
    for (const WindowMessage& m : Dispatched().messages) codes.push_back(m.message);
    return codes;
  }

  FakeTime time;
  HeadlessWindowSystem system{time};
  Window window{system, time};
  HeadlessDisplay display{240, 320, time};
  TDesktop desktop;
};

// Pixels that differ between two surfaces of the same size: whether something was drawn over a screen.
inline int CountDifferingPixels(const Surface& a, const Surface& b) {
  int count = 0;
  for (int32_t y = 0; y < std::min(a.height, b.height); ++y) {
    for (int32_t x = 0; x < std::min(a.width, b.width); ++x) count += GetPixel(a, x, y) != GetPixel(b, x, y) ? 1 : 0;
  }
  return count;
}
