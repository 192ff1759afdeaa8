/*
 * A box showing one text, with a child list that drops down below it. Opening enlarges the combo's
 * bounds to take in the list, holds the pen, makes the combo the desktop's overlay and gives the
 * list the focus; closing undoes this. The list reports back through command messages: a changed
 * selection is only noted in changed_, and lifting the pen on the list closes it. The parent hears
 * of the change once, when the combo closes.
 */
#include "ui/combo.h"

#include "ui/desktop.h"
#include "ui/palette.h"
#include "ui/primitives.h"

namespace {

constexpr uint16_t kDropDownId = 1;

// Each RGB565 channel at three quarters.
Colour ThreeQuarters(Colour c) {
  // The channels are scaled apart so that no bits carry over; white, 31 63 31, becomes 23 47 23.
  const int red = (c >> 11) & 31, green = (c >> 5) & 63, blue = c & 31;
  return static_cast<Colour>(((red * 3 / 4) << 11) | ((green * 3 / 4) << 5) | (blue * 3 / 4));
}

}  // namespace

UICombo::UICombo() {
  type_ = kTypeCombo;
}

UICombo::~UICombo() {
  // The desktop must not keep pointing at a destroyed combo; its owner is told nothing any more.
  changed_ = false;
  OpenCombo(false);
}

void UICombo::InitCombo(int32_t x, int32_t y, int32_t width, int32_t rows, int32_t capacity, Font* font,
                        const ImageStrip* arrows, std::span<const ListColumn> columns) {
  // Lets the combo be set up again without the list being added twice.
  RemoveChildren();
  font_ = font;
  arrows_ = arrows;
  rows_ = rows;
  SetBounds(x, y, width, BoxHeight());
  list_.SetColumns(columns);
  list_.SetCaption(kDropDownId, nullptr, kCaptionBelow);
  list_.SetListCapacity(capacity);
  list_.SetListFont(font);
  list_.SetBounds(0, BoxHeight(), width, list_.HeightForRows(rows));
  list_.SetListStyle(kListCached);
  // With no flags the list stays hidden and can't take the focus until OpenCombo sets them.
  list_.SetFlags(0);
  list_.LayoutList();
  AddChild(&list_);
  list_.SetArrowStrip(arrows);
}

void UICombo::SetComboColours(Colour listText, Colour listBackground, Colour frame, Colour face) {
  ListColours colours = list_.Colours();
  colours.text = listText;
  colours.background = listBackground;
  colours.frame = frame;
  list_.SetListColours(colours);
  faceColour_ = face;
  list_.ScrollBar().SetThumbColours(face, ThreeQuarters(face));
}

void UICombo::SetComboText(const char* text) {
  // Null goes back to showing the selected item; an empty string is a fixed text too.
  fixedText_ = text ? std::optional<std::string>(text) : std::nullopt;
}

void UICombo::OpenCombo(bool open) {
  // An empty list never opens, but an open combo closes whatever its list holds.
  if (open == open_ || (open && list_.ItemCount() == 0)) return;
  const WidgetBounds b = Bounds();
  TDesktop* desktop = CurrentDesktop();
  if (open) {
    list_.FitRows(rows_);
    // Read after FitRows, so the combo takes in the height the list has by then.
    SetBounds(b.x, b.y, b.width, BoxHeight() + list_.Bounds().height);
    list_.SetFlags(kFlagVisible | kFlagFocusable);
    open_ = true;
    HoldPen();
    TDesktop::SetOverlay(this);
    if (desktop) desktop->FocusWidget(&list_);
    return;
  }
  SetBounds(b.x, b.y, b.width, BoxHeight());
  list_.SetFlags(0);
  list_.SetBounds(0, BoxHeight(), b.width, list_.HeightForRows(rows_));
  // Cleared before the calls below, so a close asked for during them returns at once.
  open_ = false;
  ReleasePen();
  if (desktop) {
    // Focus and overlay are given up only if still held here, so another widget's are left alone.
    if (desktop->Focus() == &list_) desktop->FocusWidget(nullptr);
    if (desktop->Overlay() == this) TDesktop::SetOverlay(nullptr);
  }
  if (changed_) {
    // Cleared first, so a parent that opens and closes the combo while handling the command isn't
    // notified again of the same change.
    changed_ = false;
    NotifyParent(kMsgCommand, (uint32_t{kListSelectionChanged} << 16) | Id(),
                 reinterpret_cast<intptr_t>(this));
  }
}

int32_t UICombo::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPenDown:
      OpenCombo(!open_);
      return 1;
    case kMsgPenUp: {
      const int32_t x = LowWord(lparam), y = HighWord(lparam);
      // While open the bounds take in the list, so lifting the pen on the box after opening leaves
      // it open.
      if (x < 0 || y < 0 || x > Bounds().width || y > Bounds().height) OpenCombo(false);
      return 0;
    }
    case kMsgCommand:
      if ((wparam & 0xFFFF) != kDropDownId) break;
      if ((wparam >> 16) == kListSelectionChanged) changed_ = true;
      if ((wparam >> 16) == kListPenLifted) OpenCombo(false);
      return 1;
    case kMsgActivate:
      if (wparam == 0) OpenCombo(false);  // the window is being deactivated
      break;
    case kMsgPaint:
      Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  // Paint messages come through here too, so the list is drawn after the box.
  return Broadcast(event, wparam, lparam);
}

void UICombo::Paint(Surface& surface) {
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  // The box height is used, not that of the bounds, which cover the list as well while open.
  const int32_t width = Bounds().width, height = BoxHeight();
  const int32_t buttonWidth = arrows_ ? arrows_->cellWidth : 14;
  const int32_t right = at.x + width, bottom = at.y + height, buttonLeft = right - buttonWidth;
  const ListColours& colours = list_.Colours();
  FillRect(surface, at.x, at.y, buttonLeft, bottom, colours.background);
  DrawFrame(surface, at.x, at.y, right, bottom, colours.frame);

  FillRect(surface, buttonLeft + 1, at.y + 1, right - 1, bottom - 1, faceColour_);
  DrawVLine(surface, buttonLeft, at.y, height, colours.frame);
  const int32_t innerWidth = buttonWidth - 2, innerHeight = height - 2;
  if (open_) {
    DrawHLine(surface, buttonLeft + 1, bottom - 1, innerWidth, kButtonFace);
    DrawVLine(surface, right - 1, at.y + 1, innerHeight, kButtonFace);
    DrawHLine(surface, buttonLeft + 1, at.y + 1, innerWidth, kBevelOuterShadow);
    DrawVLine(surface, buttonLeft + 1, at.y + 1, innerHeight, kBevelOuterShadow);
    DrawHLine(surface, buttonLeft + 2, at.y + 2, innerWidth - 1, kBevelInnerShadow);
    DrawVLine(surface, buttonLeft + 2, at.y + 2, innerHeight - 1, kBevelInnerShadow);
  } else {
    DrawHLine(surface, buttonLeft + 1, bottom - 1, innerWidth, kBevelOuterShadow);
    DrawVLine(surface, right - 1, at.y + 1, innerHeight, kBevelOuterShadow);
    DrawHLine(surface, buttonLeft + 1, bottom - 2, innerWidth - 1, kBevelOuterShadowInnerLine);
    DrawVLine(surface, right - 2, at.y + 1, innerHeight - 1, kBevelOuterShadowInnerLine);
    DrawHLine(surface, buttonLeft + 1, at.y + 1, innerWidth - 1, kButtonFace);
    DrawVLine(surface, buttonLeft + 1, at.y + 1, innerHeight - 1, kButtonFace);
  }

  const std::string_view text =
      fixedText_ ? std::string_view(*fixedText_) : list_.GetItemText(list_.GetSelection());
  // Drawn by the list, so the text falls into the same columns as the rows below.
  list_.DrawColumns(surface, text, at, at.y, colours.text, width - buttonWidth);

  const int32_t shift = open_ ? 1 : 0;
  const int32_t tipX = buttonLeft + buttonWidth / 2 + shift, topY = at.y + height / 2 - 1 + shift;
  // Rows of 6, 4, 2 and 0 pixels, each starting one further right, form a tip pointing down.
  for (int32_t i = 0; i <= 3; ++i) DrawHLine(surface, tipX - 3 + i, topY + i, 6 - 2 * i, colours.text);
}
