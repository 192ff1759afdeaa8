/*
 * Drives a list box with pen, key and timer messages and checks its selection, scrolling, items
 * and pixels. Messages enter through the desktop, and the list reports to its parent panel, which
 * logs the commands for the tests to compare. Clock and timer are separate here: a test advances
 * the time itself and then delivers the timer message by hand. Tests that tap rows or paint lay
 * the list out first, and drawing is checked by reading the screen surface back.
 */
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/images.h"
#include "ui/list_fill.h"
#include "ui/modal_dialog.h"

namespace {

using Command = CommandLog::Command;

class ListBoxTest : public HeadlessScreen {
 protected:
  static constexpr int32_t kLeft = 20, kTop = 30, kWidth = 150;
  static constexpr uint16_t kId = 7;

  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    panel.SetBounds(0, 0, 240, 320);
    desktop.AddChild(&panel);
    list.SetCaption(kId, nullptr, kCaptionBelow);
    list.SetListCapacity(50);
    list.SetListFont(&FontSmall);
    list.SetBounds(kLeft, kTop, kWidth, list.HeightForRows(5));
    list.SetFlags(kFlagVisible | kFlagFocusable);
    panel.AddChild(&list);
    desktop.FocusWidget(&list);
  }
  // Item i carries the data 100 + i. AddItem's result is not looked at, so count must stay within
  // the capacity of 50 from SetUp.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list.AddItem("Item " + std::to_string(i), 100 + i, 0);
    list.LayoutList();
  }
  int32_t Row() const { return list.RowHeight(); }
  // The middle of a visible row, on the screen.
  Point RowPoint(int32_t row, int32_t x = 60) const {
    // Rows start one pixel below the top because of the frame. The row counts from the top of the
    // view, not from the first item: once Top() is 3, row 0 shows item 3.
    return {kLeft + x, kTop + 1 + row * Row() + Row() / 2};
  }
  void TapRow(int32_t row, int32_t x = 60) {
    const Point p = RowPoint(row, x);
    SendPen(kMsgPenDown, p.x, p.y);
    SendPen(kMsgPenUp, p.x, p.y);
  }
  void Press(uint32_t key) { desktop.HandleMessage(kMsgKeyDown, key, 0); }
  // Delivers the timer message at once without moving the clock, so elapsed time has to come from
  // time.Advance.
  void Tick(uint32_t timer = kListHoldTimer) { desktop.HandleMessage(kMsgTimer, timer, 0); }
  // The notification codes the panel received, without the pen lifts.
  std::vector<uint16_t> Codes() const {
    std::vector<uint16_t> codes;
    for (const Command& c : panel.commands) {
      if (c.code != kListPenLifted) codes.push_back(c.code);
    }
    return codes;
  }
  void Paint() {
    // The odd background marks the pixels that the list leaves alone, which the check for text
    // beside the list relies on.
    FillSurface(Screen(), 0x1111);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }
  // Text, icons and frame all count as ink; only the plain and the selected row background do not.
  // The area must lie inside the list, since the 0x1111 around it would count too.
  int Ink(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return CountPixels(Screen(), left, top, right, bottom,
                       [](Colour c) { return c != 0xFFFF && c != 0x3358; });
  }

  CommandLog panel;
  UIListBox list;
};

TEST_F(ListBoxTest, ASecondTapWithinHalfASecondActivates) {
  Fill(3);
  struct Case {
    uint32_t gapMs;
    std::vector<uint16_t> codes;
  } cases[] = {{300, {1, 2}}, {700, {1, 1}}, {499, {1, 2}}, {500, {1, 1}}};
  // Code 1 is a selection change and 2 an activation. The window is still open at 499 ms and shut
  // at 500.
  for (const Case& c : cases) {
    list.SetSelection(-1);
    panel.commands.clear();
    TapRow(1);
    time.Advance(c.gapMs);
    TapRow(1);
    EXPECT_EQ(Codes(), c.codes) << c.gapMs;
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(panel.commands.front(),
              (Command{kListSelectionChanged, kId, reinterpret_cast<intptr_t>(&list)}));
    // Closes the double tap window, so that the next case's first tap is not paired with this
    // case's last one.
    time.Advance(1000);
  }

  // The second tap restarts the window: a third one soon after it activates.
  panel.commands.clear();
  TapRow(0);
  time.Advance(700);
  TapRow(0);
  time.Advance(300);
  TapRow(0);
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 1, 2}));

  // A tap below the last item selects it but never completes a double tap.
  panel.commands.clear();
  time.Advance(1000);
  TapRow(2);
  time.Advance(100);
  // Row 4 is empty with three items, so the selection stays on the last one, item 2. The gap of
  // 100 ms would be short enough for a double tap.
  TapRow(4);
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 1}));
  EXPECT_EQ(list.GetSelection(), 2);
}

TEST_F(ListBoxTest, HoldingThePenReportsOnceWithItsScreenPosition) {
  Fill(3);
  const Point p = RowPoint(1);
  SendPen(kMsgPenDown, p.x, p.y);
  EXPECT_TRUE(window.Queue().HasTimer(kListHoldTimer));
  // The two waits make 500 ms in all: the hold tick at 300 comes too early, and the first one at
  // 500 reports code 10. The report also ends the timer, and later ticks add nothing.
  time.Advance(300);
  Tick();
  Tick(kDialogTimer);
  time.Advance(200);
  Tick(kDialogTimer);  // another timer never reports the hold
  EXPECT_EQ(Codes(), std::vector<uint16_t>{1});
  Tick();
  Tick();
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 10}));
  EXPECT_EQ(panel.commands.back().lparam, PackWords(p.x, p.y));
  EXPECT_FALSE(window.Queue().HasTimer(kListHoldTimer));
  SendPen(kMsgPenUp, p.x, p.y);
  EXPECT_EQ(panel.commands.back(), (Command{kListPenLifted, kId, reinterpret_cast<intptr_t>(&list)}));
  time.Advance(1000);
  Tick();
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 10}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollAtTheEdges) {
  Fill(10);
  ASSERT_EQ(list.VisibleRows(), 5);
  // Filling the list has selected item 0, so that has to be undone first.
  list.SetSelection(-1);
  Press(kKeyDown);  // with nothing selected the first key selects the top row
  EXPECT_EQ(list.GetSelection(), 0);
  for (int i = 0; i < 4; ++i) Press(kKeyDown);
  EXPECT_EQ(list.GetSelection(), 4);
  EXPECT_EQ(list.Top(), 0);
  Press(kKeyDown);  // on the last visible row: the list scrolls by one
  EXPECT_EQ(list.GetSelection(), 5);
  EXPECT_EQ(list.Top(), 1);
  EXPECT_EQ(list.ScrollBar().GetScrollValue(), 1);
  // Only four of the ten presses move, from 5 to 9; the rest stop at the last item and send
  // nothing.
  for (int i = 0; i < 10; ++i) Press(kKeyDown);
  EXPECT_EQ(list.GetSelection(), 9);
  EXPECT_EQ(list.Top(), 5);
  // Items 5 to 9 are in view, so the first four moves do not scroll and the last two do: top 5,
  // then 4, then 3.
  for (int i = 0; i < 6; ++i) Press(kKeyUp);
  EXPECT_EQ(list.GetSelection(), 3);
  EXPECT_EQ(list.Top(), 3);
  Press(kKeyReturn);
  EXPECT_EQ(Codes().back(), kListActivated);
  EXPECT_EQ(Codes().size(), 1u + 4 + 1 + 4 + 6 + 1);  // a change for every move that moved
}

TEST_F(ListBoxTest, SelectingScrollsTheItemIntoView) {
  Fill(10);
  struct Case {
    int32_t index, selection, top;
  } cases[] = {{7, 7, 3}, {4, 4, 3}, {1, 1, 1}, {20, 9, 5}, {-1, -1, 5}};
  // Each case starts from the scroll position the one before left, so their order matters. The
  // list scrolls no further than needed: item 7 in five rows gives top 7 - 4 = 3. An index past
  // the end becomes the last item, and -1 clears the selection without scrolling.
  for (const Case& c : cases) {
    list.SetSelection(c.index);
    EXPECT_EQ(list.GetSelection(), c.selection) << c.index;
    EXPECT_EQ(list.Top(), c.top) << c.index;
    EXPECT_EQ(list.ScrollBar().GetScrollValue(), c.top) << c.index;
  }
  // Scrolling with the bar keeps the selected item even out of view; the first key brings one back.
  list.SetSelection(6);
  ASSERT_EQ(list.Top(), 5);
  Paint();  // places the thumb
  const WidgetBounds& bar = list.ScrollBar().Bounds();
  SendPen(kMsgPenDown, kLeft + bar.x + bar.width / 2, kTop + 2);  // above the thumb: a page back
  SendPen(kMsgPenUp, kLeft + bar.x + bar.width / 2, kTop + 2);
  EXPECT_EQ(list.Top(), 0);
  EXPECT_EQ(list.GetSelection(), 6);
  // Item 6 lies below the visible rows 0 to 4, so the key picks the nearest visible item, 4,
  // instead of stepping to 5.
  Press(kKeyUp);
  EXPECT_EQ(list.GetSelection(), 4);
  EXPECT_EQ(list.Top(), 0);
}

TEST_F(ListBoxTest, ItemsAddRemoveAndClearWithinTheCapacity) {
  ASSERT_TRUE(list.SetListCapacity(3));
  EXPECT_TRUE(list.AddItem("a", 1, 0));
  EXPECT_TRUE(list.AddItem("b", 2, kItemNoCheckBox));
  // Shares its data with "b", so the search for 2 below has to return the first match.
  EXPECT_TRUE(list.AddItem("c", 2, 0));
  EXPECT_FALSE(list.AddItem("d", 4, 0));
  list.LayoutList();
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.FindItemByData(2), 1);
  EXPECT_EQ(list.FindItemByData(9), -1);
  EXPECT_EQ(list.GetItemFlags(1), static_cast<int32_t>(kItemNoCheckBox));
  // One below the first index and one past the last. The number getters answer -1, while
  // GetColumnText gives no value.
  for (const int32_t bad : {-1, 3}) {
    EXPECT_EQ(list.GetItemData(bad), -1);
    EXPECT_EQ(list.GetItemFlags(bad), -1);
    EXPECT_FALSE(list.GetColumnText(bad, 0));
  }
  list.SetSelection(1);
  list.RemoveItem(1);  // the same position: now "c"
  EXPECT_EQ(list.GetSelection(), 1);
  EXPECT_EQ(list.GetItemText(1), "c");
  list.RemoveItem(1);  // the last one: the new last
  EXPECT_EQ(list.GetSelection(), 0);
  list.RemoveItem(5);
  EXPECT_EQ(list.ItemCount(), 1);
  list.ClearItems();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.GetSelection(), -1);
  EXPECT_EQ(list.Capacity(), 3);
  list.AddItem("x", 0, 0);
  EXPECT_EQ(list.GetSelection(), 0);  // a cleared list selects its first item
}

TEST_F(ListBoxTest, SortingPutsDotEntriesThenFoldersFirstWithoutRegardToCase) {
  struct Entry {
    const char* text;
    uint32_t flags;
  } entries[] = {{"beta|2", 0},
                 {"Zulu|1", kItemNoCheckBox},
                 {"..|", kItemNoCheckBox},
                 {"alpha|3", 0},
                 {"Beta2|9", 0},
                 {"echo|5", kItemNoCheckBox},
                 {"Alpha|1", 0}};
  for (const Entry& e : entries) list.AddItem(e.text, 0, e.flags);
  const auto order = [&] {
    std::string texts;
    for (int32_t i = 0; i < list.ItemCount(); ++i) texts += *list.GetColumnText(i, 0) + " ";
    return texts;
  };
  // The first argument is the column, the second 1 for ascending or -1 for descending. In both
  // directions ".." comes first and folders stay ahead of files. "alpha" and "Alpha" compare
  // equal, and the ascending sort leaves them in the order they were added.
  list.SortItems(0, 1);
  EXPECT_EQ(order(), ".. echo Zulu alpha Alpha beta Beta2 ");
  list.SortItems(0, -1);
  EXPECT_EQ(order(), ".. Zulu echo Beta2 beta Alpha alpha ");
  list.SortItems(1, 1);  // by the second column
  EXPECT_EQ(order(), ".. Zulu echo Alpha beta alpha Beta2 ");
}

TEST_F(ListBoxTest, ColumnsComeFromBarSeparatedTextsAndStayInTheirPlace) {
  const std::string longName(200, 'x');
  list.AddItem("one|two|three", 0, 0);
  list.AddItem(longName + "|W", 0, 0);
  struct Case {
    int32_t index, column;
    std::string text;
  } cases[] = {{0, 0, "one"}, {0, 1, "two"}, {0, 2, "three"}, {0, 3, ""}, {1, 0, longName}, {1, 1, "W"}};
  // A column that the text does not have reads as an empty string, unlike a row that does not
  // exist, which gives no value.
  for (const Case& c : cases) EXPECT_EQ(list.GetColumnText(c.index, c.column), c.text);

  // Each pair is a width and an alignment, 1 being right. The columns cover x 1 to 60 and 61 to
  // 120 of the list, so the "W" must lie near 120 and leave 61 to 99 blank.
  const ListColumn columns[] = {{60, 0}, {60, 1}};
  list.SetColumns(columns);
  list.LayoutList();
  Paint();
  // The long name is shortened inside its column; "W" is drawn against the right edge of its own.
  const int32_t rowTop = kTop + 1 + Row(), rowBottom = rowTop + Row();
  EXPECT_GT(Ink(kLeft + 1, rowTop, kLeft + 61, rowBottom), 0);
  EXPECT_EQ(Ink(kLeft + 61, rowTop, kLeft + 100, rowBottom), 0);
  EXPECT_GT(Ink(kLeft + 100, rowTop, kLeft + 121, rowBottom), 0);
  // Frame, background, and the selected first row (selected since the list was filled).
  EXPECT_EQ(At(kLeft, kTop + 5), 0);
  EXPECT_EQ(At(kLeft + 125, kTop + 3 * Row()), 0xFFFF);
  EXPECT_EQ(At(kLeft + 125, kTop + 2), 0x3358);

  // A column reaching past the list ends at its edge: nothing is drawn beside the list.
  const ListColumn wide[] = {{60, 0}, {150, 1}};
  list.SetColumns(wide);
  list.FitRows(5);  // two items: no scroll bar
  Paint();
  EXPECT_GT(Ink(kLeft + 100, rowTop, kLeft + kWidth, rowBottom), 0);
  // Anything but the 0x1111 put down by Paint would be drawing that spilled over the list's edge.
  EXPECT_EQ(
      CountPixels(Screen(), kLeft + kWidth + 1, kTop, 240, rowBottom, [](Colour c) { return c != 0x1111; }),
      0);
}

TEST_F(ListBoxTest, CheckBoxesTickOnTheirCellExceptForFolders) {
  const SurfacePtr checks = LoadImageResource(124, kBitmapResource);
  ASSERT_NE(checks, nullptr);
  ImageStrip strip;
  MakeImageStrip(strip, checks.get(), 2, 2, 0xF81F);
  list.SetCheckImage(&strip, 1);
  list.SetListStyle(kListCheckBoxes);
  list.AddItem("Folder|[dir]", 0, kItemNoCheckBox);
  list.AddItem("take 1|10K", 0, 0);
  list.AddItem("take 2|12K", 0, 0);
  list.LayoutList();

  TapRow(1, 60);
  time.Advance(100);
  TapRow(1, 5);  // a tap on the box ticks it and is never the second tap of a double tap
  TapRow(0, 5);  // folders have no box
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 1, 1}));
  EXPECT_EQ(list.GetItemFlags(1), static_cast<int32_t>(kItemChecked));
  EXPECT_EQ(list.GetItemFlags(0), static_cast<int32_t>(kItemNoCheckBox));
  // Only the first column is returned, without the size after the bar.
  EXPECT_EQ(list.GetCheckedItems(), std::vector<std::string>{"take 1"});

  Paint();
  const auto box = [&](int row) {
    std::vector<Colour> pixels;
    const int32_t top = kTop + 1 + row * Row();
    for (int32_t y = top; y < top + Row(); ++y) {
      for (int32_t x = kLeft + 2; x < kLeft + 2 + strip.cellWidth; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
  };
  const auto blank = [](const std::vector<Colour>& pixels) {
    // Both backgrounds count as blank because row 0 was tapped last and is selected, which gives
    // its empty cell the selection colour.
    return std::all_of(pixels.begin(), pixels.end(), [](Colour c) { return c == 0xFFFF || c == 0x3358; });
  };
  EXPECT_TRUE(blank(box(0)));
  EXPECT_FALSE(blank(box(2)));
  // Neither of these rows is selected, so the tick alone makes the difference.
  EXPECT_NE(box(1), box(2));  // ticked and not

  list.CheckAllItems();
  EXPECT_EQ(list.GetCheckedItems(), (std::vector<std::string>{"take 1", "take 2"}));
}

TEST_F(ListBoxTest, ACachedListRedrawsOnlyAfterAChange) {
  // Static, so that the lambda can count without a capture. It is reset separately because a
  // static keeps its value when the test is repeated in one process.
  static int drawn;
  drawn = 0;
  list.SetListStyle(kListCached | kListIcons);
  list.SetIconCallback([](const ImageStrip*&, int32_t&, std::string_view, uint32_t) { ++drawn; });
  Fill(3);
  Paint();
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(At(kLeft + 100, kTop + 1 + 2 * Row() + 3), 0xFFFF);
  Paint();  // copied from the image kept
  EXPECT_EQ(drawn, 3);
  // Paint has just filled the screen with 0x1111, so white here shows that the kept image was
  // copied back.
  EXPECT_EQ(At(kLeft + 100, kTop + 1 + 2 * Row() + 3), 0xFFFF);
  EXPECT_EQ(At(kLeft, kTop + 5), 0);
  list.SetSelection(2);
  Paint();
  // A new selection redraws all three rows, not just the one selected: 3 + 3.
  EXPECT_EQ(drawn, 6);
  EXPECT_EQ(At(kLeft + 100, kTop + 1 + 2 * Row() + 3), 0x3358);
}

TEST_F(ListBoxTest, FitRowsShowsTheScrollBarOnlyWhenItemsRemain) {
  Fill(3);
  list.FitRows(8);
  EXPECT_EQ(list.Bounds().height, list.HeightForRows(3));
  EXPECT_FALSE(list.ScrollBar().Flags() & kFlagVisible);
  // Three items in two rows leave one step to scroll, hence the maximum of 3 - 2 = 1 below.
  list.FitRows(2);
  EXPECT_EQ(list.Bounds().height, list.HeightForRows(2));
  EXPECT_EQ(list.VisibleRows(), 2);
  EXPECT_TRUE(list.ScrollBar().Flags() & kFlagVisible);
  EXPECT_EQ(list.ScrollBar().Bounds().x, kWidth - 13);
  EXPECT_EQ(list.ScrollBar().Maximum(), 1);
}

TEST_F(ListBoxTest, PlainValueAndTextListsFillTheList) {
  const std::vector<ListEntry> entries = {{3, "003|Kick"}, {7, "007|Snare"}, {9, "009"}};
  ASSERT_TRUE(list.SetListCapacity(2));
  // FillList replaces the contents and makes room itself: three entries go into a list sized for
  // two. Its last argument is the selection, where -1 overrides the usual choice of the first
  // item.
  ASSERT_TRUE(FillList(list, entries, 1));
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.GetSelection(), 1);
  EXPECT_EQ(list.GetItemData(2), 9);
  EXPECT_EQ(list.GetColumnText(1, 1), "Snare");
  ASSERT_TRUE(FillList(list, std::vector<ListEntry>{{1, "x"}}, -1));
  EXPECT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(list.GetSelection(), -1);
}

}  // namespace
