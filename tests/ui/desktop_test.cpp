/*
 * Checks the desktop, the root of a widget tree, which routes window messages to its widgets and
 * paints them. Pen events go to the deepest widget under the point or to the capture holder, keys
 * to the focused widget, and timers to the capture holder or, without one, to the whole tree.
 * Painting follows child order but leaves the overlay's children for last. Probe widgets write to
 * one shared log, so a test can compare both who was reached and in what order. Attached desktops
 * form a stack whose top is the current one.
 */
#include "ui/desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/list_box.h"
#include "ui/text_layout.h"

namespace {

// Logs "name:event" for every event it handles, keeps the last parameters, and answers with `result`.
class Probe : public TObject {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override {
    // Size events return before the log and the saved parameters are touched, so laying out a
    // probe cannot disturb what a test expects. They are not passed on to the probe's children
    // either.
    if (event == kMsgSize) return 0;
    log_.push_back(name_ + ":" + std::to_string(event));
    lastWparam = wparam;
    lastLparam = lparam;
    // A result other than 0 ends the event here; with 0 it goes on to the children, which is how a
    // paint of "panel" also logs "deep" below it.
    return result ? result : Broadcast(event, wparam, lparam);
  }
  int32_t result = 0;
  uintptr_t lastWparam = 0;
  intptr_t lastLparam = 0;

 private:
  std::string name_;
  // A reference to the fixture's log, shared by the probes of a test, so that entries from
  // different widgets keep their true order.
  std::vector<std::string>& log_;
};

class DesktopTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
  }
  std::vector<std::string> log;
};

TEST_F(DesktopTest, HitTestingIsStrictOnEveryEdgeAndEarlierSiblingsWin) {
  TObject first, second, hidden;
  first.SetBounds(10, 10, 20, 20);   // inside: 11..29
  second.SetBounds(20, 20, 20, 20);  // overlaps first at 21..29
  hidden.SetBounds(0, 0, 240, 320);
  // Without the visible flag it must be skipped: it covers the whole screen and is the first
  // child, so it would otherwise win each hit below.
  hidden.SetFlags(0);
  desktop.AddChild(&hidden);
  desktop.AddChild(&first);
  desktop.AddChild(&second);
  struct Case {
    int32_t x, y;
    const TObject* hit;
  } cases[] = {
      {10, 15, nullptr}, {11, 15, &first},  {29, 15, &first}, {30, 15, nullptr}, {15, 10, nullptr},
      {15, 11, &first},  {15, 30, nullptr}, {25, 25, &first}, {35, 35, &second}, {40, 35, nullptr},
  };
  // An edge coordinate itself misses: x = 10 and x = 30 are both outside a widget at 10 that is 20
  // wide. At (25, 25) both widgets qualify and the one added first is hit.
  for (const Case& c : cases) EXPECT_EQ(HitTest(&desktop, nullptr, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(DesktopTest, HitTestingFindsTheDeepestWidgetWithinTheRestriction) {
  TObject panel, inner, other;
  panel.SetBounds(100, 100, 100, 100);
  inner.SetBounds(10, 10, 20, 20);  // screen 110..130
  other.SetBounds(0, 0, 90, 90);
  desktop.AddChild(&other);
  desktop.AddChild(&panel);
  panel.AddChild(&inner);
  EXPECT_EQ(HitTest(&desktop, nullptr, 115, 115), &inner);
  EXPECT_EQ(HitTest(&desktop, nullptr, 150, 150), &panel);  // no child there: the container itself
  EXPECT_EQ(HitTest(&desktop, &panel, 115, 115), &inner);   // a descendant of the holder qualifies
  EXPECT_EQ(HitTest(&desktop, &panel, 50, 50), nullptr);    // outside the holder's tree
  EXPECT_EQ(HitTest(&desktop, &inner, 150, 150), nullptr);  // the holder's parent does not qualify
}

TEST_F(DesktopTest, PenEventsReachTheHitWidgetInItsOwnCoordinates) {
  Probe panel("panel", log), button("button", log);
  panel.SetBounds(50, 60, 100, 100);
  button.SetBounds(10, 20, 30, 30);
  desktop.AddChild(&panel);
  panel.AddChild(&button);
  button.result = 7;
  // The button starts at (50 + 10, 60 + 20) = (60, 80) on the screen, so (65, 85) becomes (5, 5)
  // for it. Its answer 7 comes back to the sender, and the panel's absence from the log shows that
  // the event goes straight to the hit widget.
  EXPECT_EQ(SendPen(kMsgPenDown, 65, 85), 7);
  EXPECT_EQ(log, std::vector<std::string>{"button:513"});
  EXPECT_EQ(button.lastWparam, reinterpret_cast<uintptr_t>(&desktop));
  EXPECT_EQ(LowWord(button.lastLparam), 5);
  EXPECT_EQ(HighWord(button.lastLparam), 5);
  log.clear();
  EXPECT_EQ(SendPen(kMsgPenDown, 5, 5), 0);  // nothing there and no capture: dropped
  EXPECT_TRUE(log.empty());
}

TEST_F(DesktopTest, AWidgetThatIgnoresThePenSwallowsIt) {
  Probe cover("cover", log), below("below", log);
  cover.SetBounds(0, 0, 100, 100);
  below.SetBounds(0, 0, 100, 100);
  // The flag does not make the widget transparent to the pen: it is still the one hit, and the
  // event ends there instead of falling through to the sibling below.
  cover.SetFlags(kFlagVisible | kFlagIgnoresPen);
  desktop.AddChild(&cover);
  desktop.AddChild(&below);
  EXPECT_EQ(SendPen(kMsgPenDown, 50, 50), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(DesktopTest, CapturedPenGoesToTheHolderWithWrappedCoordinates) {
  Probe holder("holder", log), other("other", log);
  holder.SetBounds(100, 100, 50, 50);
  other.SetBounds(10, 10, 50, 50);
  desktop.AddChild(&other);
  desktop.AddChild(&holder);
  EXPECT_EQ(TDesktop::CapturePen(&holder), nullptr);
  EXPECT_TRUE(system.PenCaptured());
  SendPen(kMsgPenMove, 30, 40);  // over `other`, which the capture hides
  EXPECT_EQ(log, std::vector<std::string>{"holder:512"});
  // The pen is left of and above the holder: 30 - 100 = -70 and 40 - 100 = -60. Each is stored as
  // 16 bits, so the raw low word is 65466, and LowWord and HighWord have to restore the sign.
  EXPECT_EQ(holder.lastLparam & 0xFFFF, 0x10000 - 70);  // -70 in the 16-bit field
  EXPECT_EQ(LowWord(holder.lastLparam), -70);
  EXPECT_EQ(HighWord(holder.lastLparam), -60);
  // Returns the previous holder, and releasing the capture also releases the system's pen capture.
  EXPECT_EQ(TDesktop::CapturePen(nullptr), &holder);
  EXPECT_FALSE(system.PenCaptured());
}

TEST_F(DesktopTest, FocusFollowsPenDownOnlyToFocusableWidgets) {
  Probe edit("edit", log), label("label", log);
  edit.SetBounds(0, 0, 50, 50);
  label.SetBounds(100, 0, 50, 50);
  edit.SetFlags(kFlagVisible | kFlagFocusable);
  desktop.AddChild(&edit);
  desktop.AddChild(&label);

  EXPECT_EQ(desktop.HandleMessage(kMsgKeyDown, 'A', 0), 0);  // no focus: dropped
  EXPECT_TRUE(log.empty());

  SendPen(kMsgPenDown, 10, 10);
  EXPECT_EQ(desktop.Focus(), &edit);
  EXPECT_TRUE(edit.Flags() & kFlagFocused);
  SendPen(kMsgPenDown, 110, 10);  // not focusable: the focus stays
  EXPECT_EQ(desktop.Focus(), &edit);
  log.clear();
  desktop.HandleMessage(kMsgChar, 'x', 0);
  EXPECT_EQ(log, std::vector<std::string>{"edit:258"});

  desktop.FocusWidget(nullptr);
  EXPECT_FALSE(edit.Flags() & kFlagFocused);
}

TEST_F(DesktopTest, TimersGoToTheCaptureHolderAloneOrToEveryone) {
  Probe a("a", log), b("b", log);
  desktop.AddChild(&a);
  desktop.AddChild(&b);
  desktop.HandleMessage(kMsgTimer, 1000, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:275", "b:275"}));
  log.clear();
  // With a holder set, the timer skips "a" although it comes first in child order.
  TDesktop::CapturePen(&b);
  desktop.HandleMessage(kMsgTimer, 1000, 0);
  EXPECT_EQ(log, std::vector<std::string>{"b:275"});
}

TEST_F(DesktopTest, TheOverlayIsPaintedAfterEverythingElse) {
  Probe panel("panel", log), deep("deep", log), menu("menu", log), later("later", log);
  desktop.AddChild(&panel);
  panel.AddChild(&deep);
  deep.AddChild(&menu);
  desktop.AddChild(&later);
  // Only the overlay's children are put off: "deep" is still painted in its usual place, while
  // "menu" waits until "later" is done.
  EXPECT_EQ(TDesktop::SetOverlay(&deep), nullptr);
  desktop.Paint(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"panel:15", "deep:15", "later:15", "menu:15"}));
  EXPECT_TRUE(deep.Flags() & kFlagChildrenOnTop);

  // Resetting the tree has to clear the overlay and its flag along with the children, or the next
  // paint would still refer to a widget that is no longer in the tree.
  TDesktop::ResetTree(&desktop);
  EXPECT_EQ(desktop.Overlay(), nullptr);
  EXPECT_FALSE(deep.Flags() & kFlagChildrenOnTop);
  EXPECT_EQ(desktop.FirstChild(), nullptr);
}

TEST_F(DesktopTest, BlinkPhaseIsOnFor15PaintsAndOffFor16) {
  std::string phases;
  // The cycle is 31 paints long. The first one is a paint short, 14 on and 16 off, so 62 paints
  // cover it and one full cycle, with one to spare.
  for (int i = 0; i < 62; ++i) {
    desktop.Paint(nullptr);
    phases += desktop.BlinkPhase() ? '1' : '0';
  }
  // The first paint moves the counter to 1; from the wrap on, the cycle is 15 on, 16 off.
  EXPECT_EQ(phases.substr(0, 30), std::string(14, '1') + std::string(16, '0'));
  EXPECT_EQ(phases.substr(30, 31), std::string(15, '1') + std::string(16, '0'));
}

TEST_F(DesktopTest, PaintCopiesTheBackgroundDrawsCaptionsAndPresents) {
  SurfacePtr background = CreateMemorySurface(240, 320);
  FillSurface(*background, 0xFFFF);
  desktop.SetFont(&FontSmall);
  TObject label;
  label.SetBounds(20, 30, 100, 20);
  label.SetCaptionCopy("Hello", kCaptionLeft);  // copied: inside, 5 pixels from the left edge
  desktop.AddChild(&label);
  const int presents = display.PresentCount();
  desktop.Paint(background.get());
  EXPECT_EQ(display.PresentCount(), presents + 1);
  EXPECT_EQ(label.Flags() & kFlagHasCaption, kFlagHasCaption);
  EXPECT_EQ(label.CaptionPlacement(), kCaptionLeft | kCaptionInside);
  // The background is all 0xFFFF, so any other pixel is ink. The whole screen is sorted into
  // inside and outside the expected text area, x from 20 + 5 = 25 and y from 34 to 44, so that
  // stray drawing anywhere fails the test.
  int inkInside = 0, inkOutside = 0;
  for (int32_t y = 0; y < 320; ++y) {
    for (int32_t x = 0; x < 240; ++x) {
      if (At(x, y) == 0xFFFF) continue;
      const bool inCaption = x >= 25 && x < 25 + TextWidth(FontSmall, "Hello", false) && y >= 34 && y < 45;
      (inCaption ? inkInside : inkOutside)++;
    }
  }
  EXPECT_GT(inkInside, 10);
  EXPECT_EQ(inkOutside, 0);
}

TEST_F(DesktopTest, DesktopsStackAndDetachingRestoresThePreviousOne) {
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_EQ(desktop.Bounds().width, 240);
  EXPECT_EQ(desktop.Bounds().height, 320);
  TDesktop dialog;
  EXPECT_FALSE(dialog.Attach(nullptr, window));
  EXPECT_EQ(CurrentDesktop(), &desktop);
  ASSERT_TRUE(dialog.Attach(&display, window));
  EXPECT_EQ(CurrentDesktop(), &dialog);
  // If this put a second entry on the stack, the single Detach below would leave the dialog
  // current instead of the first desktop.
  ASSERT_TRUE(dialog.Attach(&display, window));  // attaching again does not stack it on itself

  FillSurface(Screen(), 0x1234);
  const int presents = display.PresentCount();
  dialog.Detach();
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_EQ(At(120, 160), 0);  // cleared, not presented
  EXPECT_EQ(display.PresentCount(), presents);

  {
    TDesktop forgotten;
    ASSERT_TRUE(forgotten.Attach(&display, window));
  }  // destroyed while attached: it leaves the stack
  EXPECT_EQ(CurrentDesktop(), &desktop);

  desktop.Detach();
  EXPECT_EQ(CurrentDesktop(), nullptr);
  TDesktop::PostToWindow(kMsgCommand, 1, 0);  // no desktop: nothing happens
  WindowMessage message;
  EXPECT_FALSE(window.Queue().Peek(message));
}

TEST_F(DesktopTest, AttachingAgainLeavesTheWidgetsGeometryAlone) {
  UIListBox list;
  list.SetBounds(10, 10, 100, 80);
  desktop.AddChild(&list);
  const int32_t bar = list.ScrollBar().Bounds().x;
  ASSERT_TRUE(desktop.Attach(&display, window));  // as a dialog does after another one closed over it
  // A second layout of the children during the attach could move the scroll bar within the list,
  // so its position is compared with the one from before.
  EXPECT_EQ(list.ScrollBar().Bounds().x, bar);
  desktop.RemoveChildren();
}

TEST_F(DesktopTest, NotifyParentPostsOnlyWithTheFlag) {
  Probe parent("parent", log);
  TObject child;
  parent.AddChild(&child);
  desktop.AddChild(&parent);
  child.NotifyParent(kMsgCommand, 3, 4);
  WindowMessage message;
  EXPECT_FALSE(window.Queue().Peek(message));
  // The parent is told either way, hence two log entries; the flag only adds the copy posted to
  // the window. SetFlags replaces the whole set, so the visible flag has to be named again.
  child.SetFlags(kFlagVisible | kFlagPostsCommands);
  child.NotifyParent(kMsgCommand, 3, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:273", "parent:273"}));
  ASSERT_TRUE(window.Queue().Peek(message));
  EXPECT_EQ(message.message, kMsgCommand);
  EXPECT_EQ(message.wparam, 3u);
  EXPECT_EQ(message.lparam, 4);
}

// GetEvent returns 1 for a message, 0 for the quit and a negative value when the desktop is not
// attached, so a loop has to test for more than zero. Input reaches the focused widget, a command
// is only handed to the caller, and other messages are dispatched to the window; in each case the
// caller gets the message too.
TEST_F(DesktopTest, GetEventRoutesInputKeepsCommandsAndDispatchesTheRest) {
  Probe edit("edit", log);
  edit.SetFlags(kFlagVisible | kFlagFocusable);
  desktop.AddChild(&edit);
  desktop.FocusWidget(&edit);
  window.Post(kMsgKeyDown, 'A');
  window.Post(kMsgCommand, 5);
  window.Post(kMsgUser, 9);
  window.Queue().PostQuit(3);

  WindowMessage message;
  EXPECT_EQ(desktop.GetEvent(message), 1);
  EXPECT_EQ(message.message, kMsgKeyDown);  // delivered and left for the caller
  EXPECT_EQ(log, std::vector<std::string>{"edit:256"});
  EXPECT_EQ(desktop.GetEvent(message), 1);
  EXPECT_EQ(message.message, kMsgCommand);
  EXPECT_EQ(desktop.GetEvent(message), 1);
  EXPECT_EQ(message.message, kMsgUser);
  EXPECT_EQ(desktop.GetEvent(message), 0);
  EXPECT_EQ(message.message, kMsgQuit);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(DispatchedCodes(), std::vector<uint32_t>{kMsgUser});
  EXPECT_FALSE(desktop.PeekEvent(message));

  TDesktop detached;
  EXPECT_LT(detached.GetEvent(message), 0);
}

}  // namespace
