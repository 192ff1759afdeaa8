#include "ui/tobject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs every event it receives as "name:event" and answers with a set result.
class Probe : public TObject {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  int32_t HandleMessage(uint32_t event, uintptr_t, intptr_t lparam) override {
    log_.push_back(name_ + ":" + std::to_string(event));
    lastLparam = lparam;
    return result;
  }
  int32_t result = 0;
  intptr_t lastLparam = 0;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

std::vector<const TObject*> Children(const TObject& parent) {
  std::vector<const TObject*> children;
  for (const TObject* c = parent.FirstChild(); c; c = c->NextSibling()) {
    EXPECT_EQ(c->Parent(), &parent);
    children.push_back(c);
  }
  // The backward links must describe the same list.
  std::vector<const TObject*> backwards;
  for (const TObject* c = parent.LastChild(); c; c = c->PreviousSibling())
    backwards.insert(backwards.begin(), c);
  EXPECT_EQ(children, backwards);
  return children;
}

TEST(TObject, StartsVisibleWithCaptionBelowAndNoLinks) {
  TObject widget;
  EXPECT_EQ(widget.Flags(), kFlagVisible);
  EXPECT_EQ(widget.CaptionPlacement(), kCaptionBelow);
  EXPECT_EQ(widget.Id(), 0);
  EXPECT_EQ(widget.Type(), kTypeObject);
  EXPECT_EQ(widget.Caption(), nullptr);
  EXPECT_EQ(widget.Parent(), nullptr);
  EXPECT_EQ(widget.FirstChild(), nullptr);
}

TEST(TObject, SetBoundsStoresTheRectangleAndSendsTheSizeEvent) {
  std::vector<std::string> log;
  Probe widget("w", log);
  widget.SetBounds(3, -4, 240, 200);
  EXPECT_EQ(widget.Bounds().x, 3);
  EXPECT_EQ(widget.Bounds().y, -4);
  EXPECT_EQ(log, std::vector<std::string>{"w:5"});
  EXPECT_EQ(widget.lastLparam, 240 | (200 << 16));
}

TEST(TObject, ChildListKeepsInsertionOrderAndNeverLoops) {
  TObject parent, other, a, b, c;
  parent.AddChild(&a);
  parent.AddChild(&b);
  parent.AddChild(&c);
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&a, &b, &c}));
  // Adding a child again moves it to the end instead of linking it twice.
  parent.AddChild(&a);
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&b, &c, &a}));
  // Adding it to another parent takes it out of the first list.
  other.AddChild(&c);
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&b, &a}));
  EXPECT_EQ(Children(other), (std::vector<const TObject*>{&c}));

  parent.RemoveChildren();
  EXPECT_TRUE(Children(parent).empty());
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.NextSibling(), nullptr);
  parent.AddChild(&b);  // a forgotten child can be added again
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&b}));
}

TEST(TObject, DestroyedWidgetsLeaveNoDanglingLinks) {
  TObject parent, first, last;
  parent.AddChild(&first);
  {
    TObject middle, grandchild;
    parent.AddChild(&middle);
    middle.AddChild(&grandchild);
    parent.AddChild(&last);
    // grandchild goes first (reverse order of construction), then middle.
  }
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&first, &last}));
  {
    TObject owner;
    owner.AddChild(&first);
  }
  EXPECT_EQ(first.Parent(), nullptr);
  EXPECT_EQ(Children(parent), (std::vector<const TObject*>{&last}));
}

TEST(TObject, CoordinatesAddAncestorsOnTheWayOut) {
  TObject desktop, panel, knob;
  desktop.SetBounds(0, 0, 240, 320);
  panel.SetBounds(10, 40, 240, 200);
  knob.SetBounds(5, 7, 30, 40);
  desktop.AddChild(&panel);
  panel.AddChild(&knob);
  // Local-to-screen takes a point in the knob's parent space; screen-to-local gives the knob's own space.
  const Point screen = knob.LocalToScreen({5, 7});
  EXPECT_EQ(screen.x, 15);
  EXPECT_EQ(screen.y, 47);
  const Point local = knob.ScreenToLocal({15, 47});
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 0);

  EXPECT_TRUE(TObject::IsWithin(&desktop, &knob));
  EXPECT_TRUE(TObject::IsWithin(&knob, &knob));
  EXPECT_FALSE(TObject::IsWithin(&knob, &panel));
  EXPECT_FALSE(TObject::IsWithin(&desktop, nullptr));
}

TEST(TObject, BroadcastRoutesEachEventKind) {
  std::vector<std::string> log;
  TObject root;
  Probe a("a", log), hidden("hidden", log), b("b", log);
  root.AddChild(&a);
  root.AddChild(&hidden);
  root.AddChild(&b);
  hidden.SetFlags(0);

  // Other events reach every child, visible or not, until one answers.
  EXPECT_EQ(root.Broadcast(kMsgTimer, 10, 0), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:275", "hidden:275", "b:275"}));
  log.clear();
  hidden.result = 9;
  EXPECT_EQ(root.Broadcast(kMsgTimer, 10, 0), 9);
  EXPECT_EQ(log, (std::vector<std::string>{"a:275", "hidden:275"}));
  log.clear();

  // Paint skips hidden children.
  Surface surface;
  EXPECT_EQ(root.Broadcast(kMsgPaint, reinterpret_cast<uintptr_t>(&surface), 0), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:15", "b:15"}));
  log.clear();

  // Command and pen events are never broadcast.
  for (uint32_t event : {kMsgCommand, kMsgPenMove, kMsgPenDown, kMsgPenUp})
    EXPECT_EQ(root.Broadcast(event, 0, 0), 0);
  EXPECT_TRUE(log.empty());

  // While its children are painted by the overlay pass, a widget's own paint broadcast does nothing.
  root.SetFlags(kFlagVisible | kFlagChildrenOnTop);
  root.Broadcast(kMsgPaint, reinterpret_cast<uintptr_t>(&surface), 0);
  EXPECT_TRUE(log.empty());
}

std::vector<std::string>* captionLog = nullptr;
void LogCaption(Surface&, const TObject& widget) {
  captionLog->push_back(std::string("caption:") + widget.Caption());
}

TEST(TObject, CaptionsAreDrawnAfterEachVisibleChildPaints) {
  std::vector<std::string> log;
  captionLog = &log;
  SetCaptionPainter(LogCaption);
  TObject root;
  Probe a("a", log), plain("plain", log), b("b", log);
  a.SetCaption(1, "A", kCaptionBelow);
  a.SetFlags(kFlagVisible | kFlagHasCaption);
  plain.SetCaption(2, "not flagged", kCaptionBelow);
  b.SetCaption(3, "B", kCaptionBelow);
  b.SetFlags(kFlagVisible | kFlagHasCaption);
  b.result = 1;
  root.AddChild(&a);
  root.AddChild(&plain);
  root.AddChild(&b);
  Surface surface;
  // b answers, yet its caption is still drawn before the broadcast stops.
  EXPECT_EQ(root.Broadcast(kMsgPaint, reinterpret_cast<uintptr_t>(&surface), 0), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:15", "caption:A", "plain:15", "b:15", "caption:B"}));
  SetCaptionPainter(nullptr);
  captionLog = nullptr;
}

TEST(TObject, CaptionOriginFollowsThePlacementBits) {
  // Widget (100, 50, 60, 30); caption 30 wide, font 10 high.
  struct Case {
    uint16_t placement;
    int32_t x, y;
  } cases[] = {
      {kCaptionLeft, 65, 60},
      {kCaptionLeft | kCaptionInside, 105, 60},
      {kCaptionRight, 165, 60},
      {kCaptionRight | kCaptionInside, 125, 60},
      {kCaptionAbove, 115, 38},
      {kCaptionAbove | kCaptionInside, 115, 55},
      {kCaptionBelow, 115, 82},
      {kCaptionBelow | kCaptionInside, 115, 65},
      {kCaptionAboveLeft, 100, 38},
      {kCaptionAboveLeft | kCaptionInside, 105, 55},
      {0, 115, 60},
      {kCaptionInside | kCaptionPressed, 117, 62},
      {kCaptionLeft | kCaptionBelow, 65, 60},      // left is tested first
      {kCaptionBelow | kCaptionPressed, 115, 82},  // the press shift needs the inside bit
  };
  for (const Case& c : cases) {
    TObject widget;
    widget.SetBounds(100, 50, 60, 30);
    widget.SetCaption(0, "x", c.placement);
    const Point origin = widget.CaptionOrigin(30, 10);
    EXPECT_EQ(origin.x, c.x) << c.placement;
    EXPECT_EQ(origin.y, c.y) << c.placement;
  }
}

}  // namespace
