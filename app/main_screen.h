#pragma once
// The program's only full screen: five pages chosen with the tab bar, drawn 20 times a second, with the pen,
// the keys, the wheel and the timers handed to the current page unless one of its controls takes them. The
// menu bar shows on every page but the effects page, the transport bar on the track view, the wave editor and
// the record page.
//
// Threads: the main thread only. The engine's words are read once per tick into a snapshot.
#include <array>
#include <cstdint>
#include <memory>

#include "app/engine_view.h"
#include "app/interface_images.h"
#include "app/level_meter.h"
#include "app/menu_bar.h"
#include "app/page.h"
#include "app/screen_layout.h"
#include "app/tab_bar.h"
#include "app/transport_control.h"
#include "ui/desktop.h"

class Vantrel;

class MainScreen {
 public:
  enum PageIndex : int32_t {
    kTrackPage = 0,
    kEditorPage = 1,
    kMixerPage = 2,
    kEffectsPage = 3,
    kRecordPage = 4
  };
  static constexpr int32_t kPageCount = 5;
  static constexpr uint16_t kTabBarId = 900;

  explicit MainScreen(Vantrel& app);
  ~MainScreen();
  MainScreen(const MainScreen&) = delete;
  MainScreen& operator=(const MainScreen&) = delete;

  // Lays out every page for the current display and shows the track view. Runs again when the display
  // changes size.
  void Build();
  // Before the display goes: the screen leaves it.
  void Close();
  // Draws the current page; nothing when the display cannot be drawn on now.
  void Draw();
  // Pen, wheel, key, timer and command messages of the window; false for the ones the screen does not use.
  bool HandleEvent(uint32_t message, uintptr_t wparam, intptr_t lparam);

  void ShowPage(int32_t page);
  int32_t CurrentPage() const { return current_; }
  // Loads the clip into the wave editor and shows that page.
  void OpenClipInEditor(int32_t clip);
  // After another project was loaded: the controls that show the project's settings follow it.
  void FollowProject();

  Vantrel& App() { return app_; }
  const ScreenLayout& Layout() const { return layout_; }
  const InterfaceImages& Images() const { return images_; }
  const MeterScale& MeterColours() const { return meterScale_; }
  TDesktop& Desktop() { return desktop_; }
  TransportControl& Transport() { return transport_; }
  MenuBar& Menus() { return menuBar_; }
  Page& PageAt(int32_t page) { return *pages_[static_cast<size_t>(page)]; }

 private:
  // A page's container: hands its controls' commands to the page.
  class PageContainer : public TObject {
   public:
    Page* page = nullptr;
    int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;
  };
  // The screen's own widgets: takes the tab bar's commands.
  class Root : public TDesktop {
   public:
    explicit Root(MainScreen& screen) : screen_(screen) {}
    int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

   private:
    MainScreen& screen_;
  };

  Page& Current() { return *pages_[static_cast<size_t>(current_)]; }
  bool ShowsTransport() const {
    return current_ == kTrackPage || current_ == kEditorPage || current_ == kRecordPage;
  }
  bool RoutePen(uint32_t message, intptr_t lparam);

  Vantrel& app_;
  ScreenLayout layout_;
  InterfaceImages images_;
  MeterScale meterScale_;
  Root desktop_{*this};
  TabBar tabs_;
  TransportControl transport_{*this};
  MenuBar menuBar_{*this};
  std::array<PageContainer, kPageCount> containers_;
  std::array<std::unique_ptr<Page>, kPageCount> pages_;
  std::array<SurfacePtr, kPageCount> backgrounds_;
  int32_t current_ = kTrackPage;
  bool pageHoldsPen_ = false;
};
