#pragma once
// The four menu buttons and the close button that every page shares, and the menus they open. The File,
// Options and Setup menus are the same on every page; the Edit menu is the current page's, and some pages
// have none. The keyboard reaches them too: F10 opens the File menu and Alt with a menu's initial letter
// opens that menu; in an open menu Left and Right move to the neighbouring one. Ctrl+S saves the project
// and Ctrl+O loads one.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/interface_images.h"
#include "app/screen_layout.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/primitives.h"

class MainScreen;

class MenuBar {
 public:
  enum ControlId : uint16_t {
    kFileMenuId = 10,
    kEditMenuId = 11,
    kOptionsMenuId = 12,
    kSetupMenuId = 13,
    kCloseId = 20,
  };
  enum Menu : int32_t { kFile = 0, kEdit = 1, kOptions = 2, kSetup = 3 };
  static constexpr int32_t kMenus = 4;

  explicit MenuBar(MainScreen& screen) : screen_(screen) {}

  // The buttons on the desktop, before the pages so that they win the pen.
  void Build(TDesktop& desktop, const ScreenLayout& layout, const InterfaceImages& images);
  // Shows or hides the buttons (the effects page has its choosers where they stand); the keys work either
  // way.
  void SetVisible(bool visible);
  // A command of the desktop; true when it came from one of the bar's buttons.
  bool Command(uint16_t id);
  // The menu keys (`held`: kKeyAlt, kKeyControl); true when the key was one of them.
  bool Key(uint32_t code, intptr_t held);
  // Opens the menu below its button and runs the item chosen; Left and Right move on to the neighbouring
  // menu that the page has.
  void Open(int32_t menu);
  // A menu string opened with its top-left corner at `at` over a fresh frame: the item chosen (or 0) and
  // the point it was chosen at.
  std::pair<int32_t, Point> OpenAt(Point at, const char* menu);
  // The top-left corner of the menu of a button.
  Point Below(int32_t menu) const;

 private:
  // The menu's string for the current page, or none.
  const char* MenuString(int32_t menu);
  // Runs the chosen item of the menu; `released` is where it was chosen.
  void Run(int32_t menu, int32_t item, Point released);
  void RunOptions(Point released, int32_t item);

  MainScreen& screen_;
  std::array<UIButton, kMenus> buttons_;
  UIButton close_;
  std::string setupMenu_;  // the ticked Setup menu while it is open
  uint32_t dismissedWith_ = 0;
};
