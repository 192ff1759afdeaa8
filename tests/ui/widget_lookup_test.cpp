#include "ui/widget_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

TEST(FindWidget, TheFirstMatchDepthFirstWithTheRootFirst) {
  // Ids: root 9, with a 1 (holding a1 5 and a2 3), b 3 (holding b1 7) and c 5.
  TObject root, a, a1, a2, b, b1, c;
  const std::pair<TObject*, uint16_t> ids[] = {{&root, 9}, {&a, 1},  {&a1, 5}, {&a2, 3},
                                               {&b, 3},    {&b1, 7}, {&c, 5}};
  for (const auto& [widget, id] : ids) widget->SetCaption(id, nullptr, kCaptionBelow);
  root.AddChild(&a);
  a.AddChild(&a1);
  a.AddChild(&a2);
  root.AddChild(&b);
  b.AddChild(&b1);
  root.AddChild(&c);

  struct Case {
    TObject* from;
    uint16_t id;
    TObject* expected;
  } cases[] = {
      {&root, 9, &root},    // the root itself
      {&root, 3, &a2},      // inside an earlier sibling before a later sibling
      {&root, 5, &a1},      // deeper, yet before the later sibling c
      {&root, 7, &b1},      // in a later subtree
      {&root, 8, nullptr},  // nowhere
      {&b, 5, nullptr},     // only below where the search starts
  };
  for (const Case& t : cases) EXPECT_EQ(FindWidget(*t.from, t.id), t.expected) << t.id;
}

TEST(ScreenRect, AddsThePositionsOfEveryAncestor) {
  TObject root, panel, button;
  root.SetBounds(1, 2, 240, 320);
  panel.SetBounds(10, 20, 100, 100);
  button.SetBounds(5, 7, 30, 12);
  root.AddChild(&panel);
  panel.AddChild(&button);
  const Rect r = ScreenRect(button);
  EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{16, 29, 46, 41}));
  const Rect p = ScreenRect(panel);
  EXPECT_EQ((std::array{p.left, p.top, p.right, p.bottom}), (std::array{11, 22, 111, 122}));
}

}  // namespace
