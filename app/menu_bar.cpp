/*
 * Turns presses on the bar's buttons and the menu keys into an open popup, and then into the
 * command of the item chosen. Open alternates between MenuString, which supplies a menu's items,
 * and OpenAt, which shows them, until an item is chosen or the menu is left without a move to a
 * neighbour. Run then carries out the item and lets the screen catch up. Ctrl+S and Ctrl+O go
 * straight to Run without a popup. OpenAt leaves the dismissing key in dismissedWith_, where Open
 * picks it up.
 */
#include "app/menu_bar.h"

#include "app/document_commands.h"
#include "app/main_screen.h"
#include "app/menus.h"
#include "app/options_commands.h"
#include "app/pool_commands.h"
#include "app/render_commands.h"
#include "app/vantrel.h"
#include "ui/popup_menu.h"

namespace {
struct ButtonPlace {
  const char* caption;
  int32_t x, width;
};
// Same order as MenuBar::Menu: the index gives the control id in Build, the menu number in Command
// and the position in Below, so an entry can't move on its own.
constexpr ButtonPlace kButtons[] = {
    {"File", 2, 26}, {"Edit", 30, 26}, {"Options", 63, 38}, {"Setup", 106, 30}};
// Alt with these letters opens the menus in bar order.
constexpr uint32_t kMenuLetters[] = {'F', 'E', 'O', 'S'};
}  // namespace

void MenuBar::Build(TDesktop& desktop, const ScreenLayout& layout, const InterfaceImages& images) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    UIButton& button = buttons_[i];
    button.SetCaption(static_cast<uint16_t>(kFileMenuId + i), kButtons[i].caption, kCaptionInside);
    button.SetFlags(kFlagVisible | kFlagHasCaption);
    button.SetButtonStyle(kButtonFramed);
    button.SetBounds(kButtons[i].x, 2, kButtons[i].width, 15);
    desktop.AddChild(&button);
  }
  PlaceImageButton(close_, desktop, kCloseId, images.close, 0, layout.width - 17, 1, 17, 17);
}

// Only the visible bit changes, so the caption flag set in Build survives hiding and showing.
void MenuBar::SetVisible(bool visible) {
  for (UIButton* button : {&buttons_[0], &buttons_[1], &buttons_[2], &buttons_[3], &close_})
    button->SetFlags(visible ? button->Flags() | kFlagVisible : button->Flags() & ~kFlagVisible);
}

bool MenuBar::Command(uint16_t id) {
  if (id == kCloseId) {
    screen_.App().RequestExit();
    return true;
  }
  if (id < kFileMenuId || id > kSetupMenuId) return false;
  // The four menu ids are consecutive, so the difference is the menu number: kOptionsMenuId 12 -
  // 10 = 2, which is kOptions.
  Open(id - kFileMenuId);
  return true;
}

bool MenuBar::Key(uint32_t code, intptr_t held) {
  if (held == kKeyControl && (code == 'S' || code == 'O')) {
    // The File branch of Run ignores the point, so the button's corner merely fills the argument.
    Run(kFile, code == 'S' ? kSaveProjectItem : kLoadProjectItem, Below(kFile));
    return true;
  }
  if (code == kKeyF10 && held == 0) {
    Open(kFile);
    return true;
  }
  if (held != kKeyAlt) return false;
  for (int32_t menu = 0; menu < kMenus; ++menu) {
    if (code == kMenuLetters[menu]) {
      Open(menu);
      return true;
    }
  }
  return false;
}

// Takes the button's bottom-left corner: Options at x 63, y 2 and 15 high gives (63, 17).
Point MenuBar::Below(int32_t menu) const {
  const WidgetBounds& button = buttons_[static_cast<size_t>(menu)].Bounds();
  return {button.x, button.y + button.height};
}

const char* MenuBar::MenuString(int32_t menu) {
  switch (menu) {
    case kFile:
      return kFileMenu;
    case kEdit:
      return screen_.PageAt(screen_.CurrentPage()).EditMenu();
    case kOptions:
      return kOptionsMenu;
    default:
      // Kept in a member because the returned pointer must stay valid after this function ends,
      // while the popup reads it.
      setupMenu_ = TickedSetupMenu(screen_.App());
      return setupMenu_.c_str();
  }
}

// A null menu string leaves `step` as it was, so the loop passes over a page's missing Edit menu
// in the same direction: Right from File (0) reaches Edit (1), finds nothing and goes on to
// Options (2).
void MenuBar::Open(int32_t menu) {
  uint32_t step = 0;  // the key that left the last menu for its neighbour
  for (;;) {
    if (const char* items = MenuString(menu)) {
      const auto [chosen, released] = OpenAt(Below(menu), items);
      if (chosen != 0) return Run(menu, chosen, released);
      step = dismissedWith_;
    }
    if (step == 0) return;  // dismissed, or a page without an Edit menu opened directly
    // Adding kMenus - 1 steps back without going negative: Left from File gives (0 + 3) % 4 = 3,
    // Setup.
    menu = (menu + (step == kKeyLeft ? kMenus - 1 : 1)) % kMenus;
  }
}

std::pair<int32_t, Point> MenuBar::OpenAt(Point at, const char* menu) {
  Vantrel& app = screen_.App();
  if (!app.GetDisplay() || !app.GetWindow()) return {0, at};
  screen_.Draw();
  PopupMenu popup;
  popup.UseApplicationStyle();
  const int32_t chosen = popup.RunPopupMenu(*app.GetDisplay(), *app.GetWindow(), at.x, at.y, menu);
  dismissedWith_ = popup.DismissedWith();
  screen_.Draw();
  // The point comes packed in one value, x in the low word and y in the high word.
  const intptr_t released = popup.ReleasePoint();
  return {chosen, {LowWord(released), HighWord(released)}};
}

// Only the height of the release point is used; x comes from the button, so the submenu stands at
// 63 + 50 = 113. Dismissing it still calls the command, with item 0.
void MenuBar::RunOptions(Point released, int32_t item) {
  // The submenu opens beside the item chosen, 50 pixels to the right of the menu.
  const Point at{Below(kOptions).x + kSubmenuOffset, released.y};
  if (item == kMarkersItem) MarkersCommand(screen_.App(), OpenAt(at, kMarkersMenu).first);
  if (item == kLoopPointsItem) LoopPointsCommand(screen_.App(), OpenAt(at, kLoopPointsMenu).first);
}

void MenuBar::Run(int32_t menu, int32_t item, Point released) {
  Vantrel& app = screen_.App();
  switch (menu) {
    case kFile:
      switch (item) {
        case kNewProjectItem:
          NewProjectCommand(app);
          break;
        case kLoadProjectItem:
          LoadProjectCommand(app);
          break;
        case kSaveProjectItem:
          SaveProjectCommand(app);
          break;
        case kLoadBundleItem:
          LoadBundleCommand(app);
          break;
        case kSaveBundleItem:
          SaveBundleCommand(app);
          break;
        case kExportMp3Item:
        case kExportWavItem:
          ExportCommand(app, item == kExportMp3Item ? ExportFormat::kMp3 : ExportFormat::kWav);
          break;
        case kProjectFolderItem:
          ProjectFolderCommand(app);
          break;
        case kAudioPoolItem:
          AudioPoolCommand(app);
          break;
        case kProjectPropertiesItem:
          ProjectPropertiesCommand(app);
          break;
        case kExitProgramItem:
          app.RequestExit();
          break;
        default:
          break;
      }
      break;
    case kEdit:
      // Edit items have meaning only to the page whose menu was shown, so the current page gets
      // the id and the menu's corner for placing a submenu.
      screen_.PageAt(screen_.CurrentPage()).EditCommand(item, Below(kEdit));
      break;
    case kOptions:
      RunOptions(released, item);
      break;
    default:
      SetupCommand(app, item);
      break;
  }
  // Whatever the command changed (the project, the tempo, the pool, the mixer), the screen follows it.
  screen_.FollowProject();
}
