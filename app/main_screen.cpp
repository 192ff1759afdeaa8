/*
 * Holds the pages and the control tree, draws each frame and decides who gets the input. Build
 * attaches the desktop, lays out the bars and one container per page, and ends in ShowPage, which
 * sets what is visible. Draw takes one engine snapshot and hands it to the transport and the
 * current page. Input enters through HandleEvent and goes to the page, the bars or the control
 * tree, and commands raised by controls are passed on by the containers and the root to the page,
 * menu or transport they concern.
 */
#include "app/main_screen.h"

#include "app/wave_editor_page.h"
#include "app/effects_page.h"
#include "app/mixer_page.h"
#include "app/page_backgrounds.h"
#include "app/record_page.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "ui/blit.h"
#include "ui/font.h"
#include "ui/surface_ops.h"

// A command is unpacked for the page, the id from the low 16 bits and the code from the high 16,
// and goes no further. Everything else is passed to the container's children.
int32_t MainScreen::PageContainer::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgCommand && page) {
    page->Command(static_cast<uint16_t>(wparam), static_cast<uint16_t>(wparam >> 16), lparam);
    return 1;
  }
  return Broadcast(event, wparam, lparam);
}

// Commands are tried in a fixed order: tab bar, menu bar, transport, then the desktop's own
// handling. For the tab bar lparam is the page number, for the transport it is the button.
int32_t MainScreen::Root::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgCommand && static_cast<uint16_t>(wparam) == kTabBarId) {
    screen_.ShowPage(static_cast<int32_t>(lparam));
    return 1;
  }
  if (event == kMsgCommand && screen_.menuBar_.Command(static_cast<uint16_t>(wparam))) return 1;
  if (event == kMsgCommand && static_cast<uint16_t>(wparam) == TransportControl::kBarId) {
    screen_.transport_.Command(static_cast<uint16_t>(lparam));
    return 1;
  }
  return TDesktop::HandleMessage(event, wparam, lparam);
}

MainScreen::MainScreen(Vantrel& app) : app_(app), meterScale_(LoadMeterScale()) {
  pages_[kTrackPage] = std::make_unique<TrackViewPage>(*this);
  pages_[kEditorPage] = std::make_unique<WaveEditorPage>(*this);
  pages_[kMixerPage] = std::make_unique<MixerPage>(*this);
  pages_[kEffectsPage] = std::make_unique<EffectsPage>(*this);
  pages_[kRecordPage] = std::make_unique<RecordPage>(*this);
  // The containers only borrow the pages that pages_ owns, so replacing a page later would mean
  // setting its container's pointer again.
  for (int32_t i = 0; i < kPageCount; ++i)
    containers_[static_cast<size_t>(i)].page = pages_[static_cast<size_t>(i)].get();
  desktop_.SetFont(&FontSmall);
}

MainScreen::~MainScreen() = default;

void MainScreen::Close() {
  desktop_.Detach();
}

void MainScreen::Build() {
  Display* display = app_.GetDisplay();
  Window* window = app_.GetWindow();
  // Without a display or window nothing is changed, and a screen built earlier stays as it was.
  if (!display || !window) return;
  layout_ = LayoutFor(display->Width(), display->Height());
  desktop_.Attach(display, *window);
  // Build runs again when a new project starts, so the old tree is taken apart before the same
  // controls are added once more.
  TDesktop::ResetTree(&desktop_);
  for (SongPosition* song : {&app_.Song(), &app_.EditorPosition()}) song->SetViewStart(0);
  app_.Song().SetViewWidth(layout_.TrackRulerWidth());
  app_.EditorPosition().SetViewWidth(layout_.EditorRulerWidth());
  for (int32_t i = 0; i < kPageCount; ++i)
    backgrounds_[static_cast<size_t>(i)] = MakePageBackground(i, layout_);
  // The tab bar, the transport and the menu bar come first among the desktop's children, so they win the
  // pen over the page containers.
  tabs_.SetImage(&images_.tabs);
  tabs_.SetCaption(kTabBarId, nullptr, 0);
  tabs_.SetBounds(0, layout_.TabBarTop(), TabBar::kTabs * TabBar::kTabWidth, TabBar::kTabHeight);
  desktop_.AddChild(&tabs_);
  TransportBar& bar = transport_.Bar();
  bar.SetImage(&images_.transport);
  bar.SetCaption(TransportControl::kBarId, nullptr, 0);
  bar.SetBounds(TransportBar::kLeft, TransportBar::kTop, TransportBar::kButtons * TransportBar::kButtonWidth,
                TransportBar::kButtonWidth);
  desktop_.AddChild(&bar);
  menuBar_.Build(desktop_, layout_, images_);
  for (int32_t i = 0; i < kPageCount; ++i) {
    PageContainer& container = containers_[static_cast<size_t>(i)];
    // Emptied before the page builds into it; the effects page, for one, takes an empty container
    // as the sign to add its controls again.
    container.RemoveChildren();
    container.SetBounds(0, 0, layout_.width, layout_.height);
    desktop_.AddChild(&container);
    pages_[static_cast<size_t>(i)]->Build(container, layout_);
  }
  ShowPage(kTrackPage);
}

void MainScreen::ShowPage(int32_t page) {
  if (page < 0 || page >= kPageCount) return;
  current_ = page;
  // Drops a pen stroke begun on the page being left, so that its remaining moves are not sent to
  // the new page as a held stroke.
  pageHoldsPen_ = false;
  for (int32_t i = 0; i < kPageCount; ++i) {
    TObject& container = containers_[static_cast<size_t>(i)];
    container.SetFlags(i == page ? container.Flags() | kFlagVisible : container.Flags() & ~kFlagVisible);
  }
  tabs_.SetCurrentPage(page);
  TObject& bar = transport_.Bar();
  bar.SetFlags(ShowsTransport() ? bar.Flags() | kFlagVisible : bar.Flags() & ~kFlagVisible);
  menuBar_.SetVisible(page != kEffectsPage);
  // Comes last, when current_ and the visible flags already describe the new page.
  Current().Shown();
}

void MainScreen::FollowProject() {
  // The cast relies on the constructor having put a TrackViewPage in this place. The track view
  // follows the project even while hidden, and the page on show is then brought up to date as
  // well.
  static_cast<TrackViewPage&>(PageAt(kTrackPage)).FollowProject();
  Current().Shown();
}

void MainScreen::OpenClipInEditor(int32_t clip) {
  // The clip is set before the page is shown, so that Shown already finds it. The loop points are
  // copied once from the song; later changes there do not reach the editor by this path.
  static_cast<WaveEditorPage&>(PageAt(kEditorPage)).LoadClip(clip);
  app_.EditorPosition().SetLoopPoints(app_.Song().LoopStart(), app_.Song().LoopEnd());
  ShowPage(kEditorPage);
}

void MainScreen::Draw() {
  Surface* surface = desktop_.BeginDraw();
  if (!surface) return;
  const EngineSnapshot snapshot = TakeSnapshot(app_.Engine());
  if (const Surface* background = backgrounds_[static_cast<size_t>(current_)].get())
    CopySurface(*surface, *background);
  Page& page = Current();
  // The order makes the layers: background, page content, controls, then PaintOver on top. The
  // refreshes come before the controls are painted, so that the controls show this frame's values.
  transport_.Refresh(snapshot.state);
  page.Refresh(snapshot);
  page.PaintContent(*surface, snapshot);
  desktop_.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface), 0);
  page.PaintOver(*surface);
  app_.GetDisplay()->Present(0);
}

bool MainScreen::RoutePen(uint32_t message, intptr_t lparam) {
  const int32_t x = LowWord(lparam);
  const int32_t y = HighWord(lparam);
  // Once a page has taken a pen down it gets every move up to and including the pen up, even over
  // the bars or other controls.
  if (pageHoldsPen_) {
    Current().Pen(message, x, y);
    if (message == kMsgPenUp) pageHoldsPen_ = false;
    return true;
  }
  // Hitting the page's container itself means that no control lies under the pen, so the stroke
  // belongs to the page's own drawing. While a control holds the capture, the pen goes to the
  // desktop wherever it is.
  const TObject* hit = HitTest(&desktop_, desktop_.CaptureHolder(), x, y);
  const bool onPage =
      !desktop_.CaptureHolder() && (!hit || hit == &containers_[static_cast<size_t>(current_)]);
  if (!onPage) {
    desktop_.HandleMessage(message, 0, lparam);
    return true;
  }
  // Only an accepted pen down starts a hold; a page that merely handles a move does not keep the
  // pen.
  if (Current().Pen(message, x, y) && message == kMsgPenDown) pageHoldsPen_ = true;
  return true;
}

bool MainScreen::HandleEvent(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kMsgPenDown:
    case kMsgPenMove:
    case kMsgPenUp:
      return RoutePen(message, lparam);
    case kMsgWheel:
      // The high word of wparam is the wheel movement, and the Shift and Ctrl flags are tested in
      // the same value.
      Current().Wheel(HighWord(static_cast<intptr_t>(wparam)), (wparam & kWheelShift) != 0,
                      (wparam & kWheelControl) != 0);
      return true;
    // With no capture, the key is offered to the menu bar, the page, the transport and last the
    // control tree, and the first to accept it ends the search. With a control holding the
    // capture, the tree alone gets it.
    case kMsgKeyDown:
      // Keys held with Alt or Ctrl are the menus' alone, so that a page's letter keys do not act on them.
      if (!desktop_.CaptureHolder() && (menuBar_.Key(static_cast<uint32_t>(wparam), lparam) || lparam != 0))
        return true;
      if (!desktop_.CaptureHolder() && Current().Key(static_cast<uint32_t>(wparam))) return true;
      if (!desktop_.CaptureHolder() && transport_.Key(static_cast<uint32_t>(wparam))) return true;
      desktop_.HandleMessage(message, wparam, lparam);
      return true;
    case kMsgKeyUp:
    case kMsgChar:
      desktop_.HandleMessage(message, wparam, lparam);
      return true;
    case kMsgTimer:
      // The page sees a timer first; one it does not claim goes on to the controls.
      if (Current().Timer(static_cast<uint32_t>(wparam))) return true;
      desktop_.HandleMessage(message, wparam, lparam);
      return true;
    // False tells the caller that the message was not handled here.
    default:
      return false;
  }
}
