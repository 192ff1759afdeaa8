/*
 * Turns pen, key, wheel, timer and control input on the track view into edits of the arrangement,
 * the mixer and the song position. Pen input runs as a gesture: PenDown picks a drag mode from the
 * region hit, PenMove and the edge timer feed FollowPen, and PenUp commits the result and resets
 * the mode. Part edits go through App().Changes().EditParts, while play position changes go
 * through the transport. Build must come first, because the row and scroll code reads the layout
 * it stores. Rows are screen positions, and adding firstTrack_ turns a row into a track.
 */
#include "app/track_view_page.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/pool_commands.h"
#include "app/render_commands.h"
#include "app/track_edit_commands.h"
#include "app/track_view_drawing.h"
#include "app/vantrel.h"
#include "dialogs/controllers_dialog.h"
#include "ui/font.h"
#include "ui/list_box.h"
#include "ui/menu_string.h"
#include "ui/popup_menu.h"

namespace {
// The chooser offers 100, 110 and so on up to 240, fifteen tempos in all.
constexpr int32_t kTempoLowest = 100;
constexpr int32_t kTempoHighest = 240;
constexpr int32_t kTempoStep = 10;
// Lets track numbers share lastTapTarget_ with clip numbers: a tap on track 3 is remembered as
// 1003.
constexpr uint32_t kTrackTapTarget = 1000;
constexpr ListColumn kWholeWidth{200, 0};

}  // namespace

TrackViewPage::TrackViewPage(MainScreen& screen) : screen_(screen) {}

Vantrel& TrackViewPage::App() {
  return screen_.App();
}

// The layout is stored before anything else, since the row buttons and the scroll range are worked
// out from layout_ rather than from the parameter.
void TrackViewPage::Build(TObject& container, const ScreenLayout& layout) {
  layout_ = layout;
  container_ = &container;
  const InterfaceImages& images = screen_.Images();
  const int32_t w = layout.width;
  tempo_.SetCaption(kTempoId, nullptr, 0);
  tempo_.InitCombo(w - 116, 23, 60, 6, 16, &FontSmall, &images.arrowsVertical, std::span(&kWholeWidth, 1));
  container.AddChild(&tempo_);
  snap_.SetCaption(kSnapId, nullptr, 0);
  snap_.InitCombo(w - 52, 23, 45, 6, 12, &FontSmall, &images.arrowsVertical, std::span(&kWholeWidth, 1));
  container.AddChild(&snap_);
  FillChoosers();

  // A layout with more rows leaves fewer tracks to scroll past. With 12 tracks and 8 visible rows
  // the first track can be 4 at most, so the last row never runs beyond the last track.
  firstTrack_ = std::min(firstTrack_, ScreenLayout::kMaxTracks - layout.visibleTracks);
  BuildRowButtons(container);
  trackScroll_.SetCaption(kTrackScrollId, nullptr, 0);
  trackScroll_.SetBounds(w - 15, ScreenLayout::kRowsTop, 14, ScreenLayout::kRowHeight * layout.visibleTracks);
  trackScroll_.SetScrollRange(0, ScreenLayout::kMaxTracks, layout.visibleTracks);
  trackScroll_.SetScrollValue(firstTrack_);
  container.AddChild(&trackScroll_);

  const int32_t y = layout.RowsBottom();
  PlaceImageButton(zoomOut_, container, kZoomOutId, images.zoom, 1, 60, y, 15, 15, kButtonAutoRepeat);
  viewScroll_.SetCaption(kViewScrollId, nullptr, 0);
  viewScroll_.SetScrollStyle(kScrollHorizontal);
  viewScroll_.SetBounds(74, y, w - 89, 14);
  container.AddChild(&viewScroll_);
  PlaceImageButton(zoomIn_, container, kZoomInId, images.zoom, 0, w - 15, y, 15, 15, kButtonAutoRepeat);
  RefreshScrollRange();
}

// Both lists are emptied first, so this can run again whenever another project is loaded. Each
// item carries its value as data, and Command reads that data back instead of parsing the label.
void TrackViewPage::FillChoosers() {
  const SongPosition& song = App().Song();
  UIListBox& tempos = tempo_.List();
  tempos.ClearItems();
  for (int32_t bpm = kTempoLowest; bpm <= kTempoHighest; bpm += kTempoStep) {
    char text[16];
    snprintf(text, sizeof text, "%dbpm", bpm);
    tempos.AddItem(text, bpm, 0);
  }
  // A tempo of 120 is found at index 2. A tempo of 125 is not listed and gives a negative index,
  // which makes the combo show tempoText_ instead of an item.
  const int32_t tempoIndex = tempos.FindItemByData(song.Tempo());
  tempos.SetSelection(tempoIndex);
  tempoText_ = song.TempoText();  // a tempo the chooser does not list is shown as it is
  tempo_.SetComboText(tempoIndex < 0 ? tempoText_.c_str() : nullptr);

  UIListBox& grid = snap_.List();
  grid.ClearItems();
  const SongPosition::GridList values = song.Grid();
  // Stays at -1 when the arrangement's grid is not among the song's values, and the list's default
  // entry is then selected.
  int32_t chosen = -1;
  for (size_t i = 0; i < values.values.size(); ++i) {
    grid.AddItem(values.values[i].label, values.values[i].ticks, 0);
    if (values.values[i].ticks == App().Doc().arrangement.Grid()) chosen = static_cast<int32_t>(i);
  }
  grid.SetSelection(chosen >= 0 ? chosen : values.defaultIndex);
}

// Makes buttons for the full number of tracks and hides those below the last visible row. Their
// position depends on the row alone: row 2 sits at y 88 + 26 * 2 = 140.
void TrackViewPage::BuildRowButtons(TObject& container) {
  const InterfaceImages& images = screen_.Images();
  for (int32_t row = 0; row < ScreenLayout::kMaxTracks; ++row) {
    UIButton& mute = mute_[static_cast<size_t>(row)];
    UIButton& solo = solo_[static_cast<size_t>(row)];
    const bool shown = row < layout_.visibleTracks;
    const int32_t track = firstTrack_ + row;
    PlaceImageButton(mute, container, static_cast<uint16_t>(kMuteId + track), images.mixerButtons, 0, 22,
                     88 + 26 * row, 16, 18, kButtonToggle);
    PlaceImageButton(solo, container, static_cast<uint16_t>(kSoloId + track), images.mixerButtons, 1, 41,
                     88 + 26 * row, 16, 18, kButtonToggle);
    // The flag is set or cleared explicitly, so a button's visibility follows the current layout
    // whatever it was before.
    for (UIButton* button : {&mute, &solo})
      button->SetFlags(shown ? button->Flags() | kFlagVisible : button->Flags() & ~kFlagVisible);
  }
  RefreshTrackButtons();
}

// The buttons belong to rows, so scrolling gives them new ids and states instead of moving them.
// With firstTrack_ at 2, row 3 shows track 5 and its buttons get ids 55 and 85, from which Command
// works out the track again.
void TrackViewPage::RefreshTrackButtons() {
  const MixerState& mixer = App().Doc().mixer;
  for (int32_t row = 0; row < layout_.visibleTracks; ++row) {
    const int32_t track = firstTrack_ + row;
    UIButton& mute = mute_[static_cast<size_t>(row)];
    UIButton& solo = solo_[static_cast<size_t>(row)];
    mute.SetCaption(static_cast<uint16_t>(kMuteId + track), nullptr, 0);
    solo.SetCaption(static_cast<uint16_t>(kSoloId + track), nullptr, 0);
    mixer.IsMuted(track) ? mute.SetStyleBits(kButtonOn) : mute.ClearStyleBits(kButtonOn);
    mixer.IsSoloed(track) ? solo.SetStyleBits(kButtonOn) : solo.ClearStyleBits(kButtonOn);
  }
}

// With 4 beats to the bar and 480 ticks to the beat, the four extra bars come to 7680 ticks.
void TrackViewPage::RefreshScrollRange() {
  const SongPosition& song = App().Song();
  // The song (or the play position) and four bars more; a view scrolled further keeps its place.
  const int32_t end = std::max(song.CurrentTick(), App().Doc().arrangement.ProjectLength()) +
                      4 * song.BeatsPerBar() * song.TicksPerBeat();
  // If the song with its extra bars ends at pixel 2000 but the view starts at 3000 on a ruler 600
  // wide, the range becomes 3600, so the value 3000 still fits with a full page after it.
  const int32_t pixels =
      std::max(song.TicksToPixels(end), song.TicksToPixels(song.ViewStart()) + layout_.TrackRulerWidth());
  viewScroll_.SetScrollRange(0, pixels, layout_.TrackRulerWidth());
  viewScroll_.SetScrollValue(song.TicksToPixels(song.ViewStart()));
}

void TrackViewPage::Shown() {
  RefreshTrackButtons();
  RefreshScrollRange();
}

void TrackViewPage::FollowProject() {
  FillChoosers();
  Shown();
}

void TrackViewPage::Refresh(const EngineSnapshot& /*engine*/) {
  // The song grows while it records and the render thread pages the view while it follows the cursor: the
  // bar follows both, unless the pen holds it.
  if (screen_.Desktop().CaptureHolder() != &viewScroll_) RefreshScrollRange();
}

// The values fill the scene by position, so their order here must match what TrackViewScene
// expects.
TrackViewScene TrackViewPage::Scene() {
  Vantrel& app = App();
  return {layout_,
          app.Doc(),
          screen_.Images(),
          screen_.MeterColours(),
          firstTrack_,
          recordTrack_,
          app.Prefs().app.renderClips != 0,
          app.Prefs().app.showClipDescriptions != 0,
          app.FreeKilobytes(),
          app.TotalKilobytes()};
}

void TrackViewPage::PaintContent(Surface& surface, const EngineSnapshot& engine) {
  DrawTrackView(surface, Scene(), engine);
}

void TrackViewPage::PaintOver(Surface& surface) {
  if (dragMode_ == kMovingParts) DrawParts(surface, Scene(), true);
}

// Pixels count from the left edge of the clip area. With the view at tick 960 and 2 ticks to the
// pixel, 10 pixels into the area is tick 980. An x left of the area gives an earlier tick, but not
// one below 0.
int32_t TrackViewPage::TickAt(int32_t x) const {
  const SongPosition& song = screen_.App().Song();
  return std::max(song.ViewStart() + song.PixelsToTicks(x - ScreenLayout::kClipAreaLeft), 0);
}

int32_t TrackViewPage::SnappedTickAt(int32_t x) const {
  return std::max(screen_.App().Doc().arrangement.Snap(TickAt(x)), 0);
}

void TrackViewPage::Locate(int32_t tick) {
  screen_.Transport().Locate(tick);
}

// Accepts a track outside the range, so callers can pass firstTrack_ - 1 or a wheel offset
// unchecked. The clamp comes first because the scroll bar and the row buttons are set from the
// result.
void TrackViewPage::SetFirstTrack(int32_t track) {
  firstTrack_ = std::clamp(track, 0, ScreenLayout::kMaxTracks - layout_.visibleTracks);
  trackScroll_.SetScrollValue(firstTrack_);
  RefreshTrackButtons();
}

// Negative pixels move towards the start and stop at tick 0. There is no upper limit: the range is
// refreshed after the new start is set and grows to contain it.
void TrackViewPage::ScrollView(int32_t pixels) {
  SongPosition& song = App().Song();
  const int32_t start = std::max(song.ViewStart() + song.PixelsToTicks(pixels), 0);
  song.SetViewStart(start);
  RefreshScrollRange();
}

void TrackViewPage::Zoom(bool in) {
  Vantrel& app = App();
  const bool recording = app.Engine().Recording();
  // A zoom step the song position refuses leaves the scroll bar as it is.
  if (!(in ? app.Song().ZoomIn(recording) : app.Song().ZoomOut(recording))) return;
  RefreshScrollRange();
}

// The position is kept on each event because the edge timer brings none of its own; ScrollAtEdge
// and FollowPen read it from penX_ and penY_.
bool TrackViewPage::Pen(uint32_t event, int32_t x, int32_t y) {
  penX_ = x;
  penY_ = y;
  switch (event) {
    case kMsgPenDown:
      PenDown(x, y);
      // A press is claimed only if it left something for later events to finish: a drag, a running
      // edge timer or a pending colour choice. A double tap that opened a clip leaves none of
      // these.
      return dragMode_ != kNoDrag || edgeTimer_ || colourTrack_ >= 0;
    case kMsgPenMove:
      PenMove(x, y);
      return true;
    case kMsgPenUp:
      PenUp(x, y);
      return true;
    default:
      return false;
  }
}

void TrackViewPage::PenDown(int32_t x, int32_t y) {
  Vantrel& app = App();
  Arrangement& arrangement = app.Doc().arrangement;
  const TrackViewRegion region = TrackViewHit(layout_, x, y);
  const bool recording = app.Engine().Recording();
  // The first step is taken at once and the timer repeats it, 5 pixels every 50 ms or about 100
  // pixels a second. This comes before the recording check, so the view can still be scrolled
  // while recording.
  if (region == TrackViewRegion::kRulerLeftEdge || region == TrackViewRegion::kRulerRightEdge) {
    ScrollView(region == TrackViewRegion::kRulerLeftEdge ? -kEdgeStep : kEdgeStep);
    app.GetWindow()->SetTimer(kEdgeTimer, kEdgePeriodMs);
    edgeTimer_ = true;
    return;
  }
  if (recording) return;
  const uint32_t now = app.GetWindow()->Time().Milliseconds();
  const int32_t row = RowAt(y);
  const int32_t track = firstTrack_ + row;
  switch (region) {
    case TrackViewRegion::kRuler: {
      const int32_t tick = SnappedTickAt(x);
      // The loop starts out empty at the pressed tick. Its start stays there as the anchor while
      // FollowPen moves the end.
      app.Song().SetLoopPoints(tick, tick);
      Locate(tick);
      dragMode_ = kLoopRange;
      break;
    }
    case TrackViewRegion::kClipArea: {
      const int32_t tick = TickAt(x);
      const int32_t clip = arrangement.ClipAt(track, tick);
      // A press on empty space drops the selection and drags the play position.
      if (clip < 0) {
        app.Changes().EditParts([](Arrangement& parts) {
          parts.UnselectAll();
          return 0;
        });
        Locate(SnappedTickAt(x));
        dragMode_ = kPlayCursor;
        break;
      }
      // The unsigned difference stays right when the millisecond counter wraps: a last tap at
      // 4294967196 and one at 100 are 200 ms apart. Returning before the selection code keeps the
      // second tap from starting a drag.
      if (lastTapTarget_ == clip && now - lastTapMs_ < kDoubleTapMs) {
        // Forgetting the target makes a third quick tap count as a first one.
        lastTapTarget_ = -1;
        screen_.OpenClipInEditor(clip);
        return;
      }
      app.Changes().EditParts([&](Arrangement& parts) {
        parts.SelectAt(track, tick);
        return 0;
      });
      lastTapMs_ = now;
      lastTapTarget_ = clip;
      // Pixels the view has scrolled by itself during this drag. It has to start at zero, or the
      // last drag's scrolling would shift this one.
      autoScroll_ = 0;
      downX_ = x;
      downRow_ = row;
      dragMode_ = kMovingParts;
      break;
    }
    case TrackViewRegion::kTrackNumber:
      if (track < ScreenLayout::kMaxTracks) {
        // Must be worked out before the two assignments below overwrite the time and target of the
        // previous tap.
        const bool second = lastTapTarget_ == static_cast<int32_t>(kTrackTapTarget) + track &&
                            now - lastTapMs_ < kDoubleTapMs;
        lastTapMs_ = now;
        lastTapTarget_ = static_cast<int32_t>(kTrackTapTarget) + track;
        TapTrackNumber(track);
        if (second) {
          lastTapTarget_ = -1;
          colourTrack_ = track;  // the popup opens once the pen is up, which would otherwise close it
        }
      }
      break;
    default:
      break;
  }
}

// The chosen track is the one that Record, mixdown, inserting from the pool and the controllers
// dialog work on.
void TrackViewPage::TapTrackNumber(int32_t track) {
  recordTrack_ = track;
  RefreshTrackButtons();
}

// Menu items count from 1 and palette entries from 0, hence the + 1 when the current colour is
// checked and the - 1 when the choice is stored.
void TrackViewPage::ChooseTrackColour(int32_t track) {
  Vantrel& app = App();
  TrackColours& colours = app.Doc().arrangement.Colours();
  std::string menu;
  for (int32_t i = 0; i < TrackColours::kPaletteSize; ++i) {
    char item[40];
    snprintf(item, sizeof item, "%s%02d?|%06X      ", i == 0 ? "" : ",", i + 1, TrackColours::PaletteRgb(i));
    menu += item;
  }
  CheckMenuItem(colours.Index(track) + 1, menu);
  PopupMenu popup;
  popup.UseApplicationStyle();
  const int32_t chosen =
      popup.RunPopupMenu(*app.GetDisplay(), *app.GetWindow(), 20, layout_.RowTop(track - firstTrack_), menu);
  // A result of 0 or less means nothing was chosen and keeps the old colour.
  if (chosen > 0) colours.Set(track, chosen - 1);
}

// Does the scrolling as well as the test, so each call on an edge moves the view one step.
bool TrackViewPage::ScrollAtEdge() {
  const TrackViewRegion region = TrackViewHit(layout_, penX_, penY_);
  const bool left = region == TrackViewRegion::kTrackHeader || region == TrackViewRegion::kTrackNumber ||
                    region == TrackViewRegion::kRulerLeftEdge;
  const bool right = region == TrackViewRegion::kRightEdge || region == TrackViewRegion::kRulerRightEdge;
  if (!left && !right) return false;
  // At the start of the song the pen still counts as on the edge, but autoScroll_ must not grow
  // while the view stands still.
  if (left && App().Song().ViewStart() == 0) return true;
  ScrollView(left ? -kEdgeStep : kEdgeStep);
  // The pen rests while the song slides beneath it, so the scrolled distance is added to the drag.
  // A pen 100 pixels right of its start after two steps to the right has dragged the parts 110
  // pixels.
  if (dragMode_ == kMovingParts) autoScroll_ += left ? -kEdgeStep : kEdgeStep;
  return true;
}

// Brings the gesture up to date with the stored pen position. The timer calls it too, because
// scrolling changes the tick under a pen that does not move.
void TrackViewPage::FollowPen() {
  Vantrel& app = App();
  if (colourTrack_ >= 0) {
    const int32_t track = colourTrack_;
    colourTrack_ = -1;
    ChooseTrackColour(track);
  }
  switch (dragMode_) {
    case kMovingParts: {
      // Clamped to the visible rows, so a pen above or below them counts as on the first or last
      // one. The result is a difference of rows: from row 2 to row 7 is 5.
      const int32_t rows =
          RowAt(std::clamp(penY_, ScreenLayout::kRowsTop, layout_.RowsBottom() - 1)) - downRow_;
      const int32_t dx = penX_ - downX_ + autoScroll_;
      app.Changes().EditParts([&](Arrangement& parts) {
        parts.SetDragOffset(dx, rows, app.Song());
        return 0;
      });
      break;
    }
    case kLoopRange: {
      // A pen left of the clip area counts as on its left edge. The end may lie before the start
      // during the drag; PenUp puts them in order.
      const int32_t tick = SnappedTickAt(std::max(penX_, ScreenLayout::kClipAreaLeft));
      app.Song().SetLoopPoints(app.Song().LoopStart(), tick);
      Locate(tick);
      break;
    }
    case kPlayCursor:
      Locate(SnappedTickAt(std::max(penX_, ScreenLayout::kClipAreaLeft)));
      break;
    default:
      break;
  }
}

void TrackViewPage::PenMove(int32_t, int32_t) {
  if (dragMode_ == kNoDrag) return;
  // The mode is tested first because ScrollAtEdge scrolls; dragging the play position must not
  // move the view this way.
  const bool onEdge = (dragMode_ == kMovingParts || dragMode_ == kLoopRange) && ScrollAtEdge();
  if (onEdge && !edgeTimer_) {
    App().GetWindow()->SetTimer(kEdgeTimer, kEdgePeriodMs);
    edgeTimer_ = true;
  }
  FollowPen();
}

bool TrackViewPage::Timer(uint32_t id) {
  if (id != kEdgeTimer) return false;
  // During a drag the timer ends itself once the pen has left the edge. With no drag, after a
  // press on a ruler edge, it runs on until PenUp, so returning to the edge scrolls again.
  if (!ScrollAtEdge() && dragMode_ != kNoDrag) {
    App().GetWindow()->KillTimer(kEdgeTimer);
    edgeTimer_ = false;
  }
  FollowPen();
  return true;
}

void TrackViewPage::PenUp(int32_t x, int32_t) {
  Vantrel& app = App();
  if (edgeTimer_) {
    app.GetWindow()->KillTimer(kEdgeTimer);
    edgeTimer_ = false;
  }
  if (colourTrack_ >= 0) {
    const int32_t track = colourTrack_;
    // Cleared before the popup runs, so an event that reaches the page meanwhile finds no request
    // and cannot open a second one.
    colourTrack_ = -1;
    ChooseTrackColour(track);
  }
  switch (dragMode_) {
    case kMovingParts: {
      // Read before the edit below resets the drag offset to zero.
      const int32_t rows = App().Doc().arrangement.DragOffsetY();
      const int32_t pixels = x - downX_ + autoScroll_;
      app.Changes().EditParts([&](Arrangement& parts) {
        // The distance is snapped without its sign, so drags to the left and right snap alike. At
        // 2 ticks to the pixel, -250 pixels is 500 ticks; if that snaps to 480, the parts move by
        // -480.
        const int32_t ticks = app.Song().PixelsToTicks(std::abs(pixels));
        const int32_t snapped = parts.Snap(ticks);
        // The offset is display state for the drag and is dropped before the parts really move, or
        // they would be shown shifted twice.
        parts.SetDragOffset(0, 0, app.Song());
        // A plain tap ends with zero ticks and zero rows, so it selects without moving.
        if (snapped != 0 || rows != 0) parts.MoveSelected(pixels < 0 ? -snapped : snapped, rows);
        return 0;
      });
      RefreshScrollRange();
      break;
    }
    case kLoopRange: {
      SongPosition& song = app.Song();
      // A drag to the left leaves the end before the start: 960 and 480 become a loop from 480 to
      // 960.
      const int32_t start = std::min(song.LoopStart(), song.LoopEnd());
      const int32_t end = std::max(song.LoopStart(), song.LoopEnd());
      song.SetLoopPoints(start, end);
      app.EditorPosition().SetLoopPoints(start, end);  // both song positions keep the same loop
      break;
    }
    default:
      break;
  }
  dragMode_ = kNoDrag;
}

// The codes from the key table are tested first, so a letter assigned there takes precedence over
// its fixed meaning below. False tells the caller that the key was not used.
bool TrackViewPage::Key(uint32_t code) {
  Vantrel& app = App();
  const KeyTable& keys = app.Keys();
  if (code == keys.up) {
    SetFirstTrack(firstTrack_ - 1);
  } else if (code == keys.down) {
    SetFirstTrack(firstTrack_ + 1);
  } else if (code == keys.left || code == keys.right) {
    ScrollView(code == keys.left ? -kEdgeStep : kEdgeStep);
  } else if (code == keys.buttonA) {
    app.Doc().markers.Toggle(app.Doc().arrangement.Snap(app.Song().CurrentTick()));
  } else if (code == keys.buttonB || code == 'Q') {
    app.Changes().EditParts([](Arrangement& parts) {
      parts.QuantizeSelected();
      return 0;
    });
  } else if (code == 'D') {
    app.Changes().EditParts([](Arrangement& parts) { return parts.CloneSelected().result; });
    // The copies may reach past the old end of the song.
    RefreshScrollRange();
  } else if (code == kKeyDelete) {
    app.Changes().EditParts([](Arrangement& parts) {
      parts.DeleteSelected();
      return 0;
    });
  } else if (code == 'C') {
    app.RequestExit();
  } else if (code == 'P') {
    EditControllers();
  } else if (code == 'I') {
    InsertClipFromPool();
  } else {
    return false;
  }
  return true;
}

void TrackViewPage::Wheel(int32_t notches, bool shift, bool control) {
  if (control) {
    // Each notch is one zoom step, up for in and down for out.
    for (int32_t i = 0; i < std::abs(notches); ++i) Zoom(notches > 0);
  } else if (shift) {
    SetFirstTrack(firstTrack_ - notches);
  } else {
    // One notch is 4 * 5 = 20 pixels; two notches up move the view 40 pixels towards the start.
    ScrollView(-notches * 4 * kEdgeStep);
  }
}

void TrackViewPage::Command(uint16_t id, uint16_t code, intptr_t lparam) {
  Vantrel& app = App();
  // The id carries the track, so 53 is the mute button of track 3. For these two id ranges lparam
  // must be the button itself, whose on state is copied to the mixer.
  if (id >= kMuteId && id < kMuteId + ScreenLayout::kMaxTracks) {
    app.Doc().mixer.SetMute(id - kMuteId, reinterpret_cast<UIButton*>(lparam)->TestStyle(kButtonOn));
    return;
  }
  if (id >= kSoloId && id < kSoloId + ScreenLayout::kMaxTracks) {
    app.Doc().mixer.SetSolo(id - kSoloId, reinterpret_cast<UIButton*>(lparam)->TestStyle(kButtonOn));
    return;
  }
  switch (id) {
    case kTempoId: {
      if (code != kListSelectionChanged) break;
      const int32_t bpm = tempo_.List().GetItemData(tempo_.List().GetSelection());
      // Item data of zero or less is not a tempo and changes nothing.
      if (bpm <= 0) break;
      app.Changes().ChangeTempo(bpm);
      // Drops the text FillChoosers set for an unlisted tempo, so that the combo shows the
      // selected item.
      tempo_.SetComboText(nullptr);
      RefreshScrollRange();
      break;
    }
    case kSnapId:
      if (code == kListSelectionChanged)
        app.Doc().arrangement.SetGrid(snap_.List().GetItemData(snap_.List().GetSelection()));
      break;
    case kTrackScrollId:
      SetFirstTrack(trackScroll_.GetScrollValue());
      break;
    case kViewScrollId:
      // The bar counts in pixels and the view start in ticks.
      app.Song().SetViewStart(app.Song().PixelsToTicks(viewScroll_.GetScrollValue()));
      break;
    case kZoomOutId:
    case kZoomInId:
      Zoom(id == kZoomInId);
      break;
    default:
      break;
  }
}

const char* TrackViewPage::EditMenu() const {
  return kTrackEditMenu;
}

// The items handled here need the page's record track or its scroll range; the others go to the
// shared command.
void TrackViewPage::EditCommand(int32_t item, Point /*origin*/) {
  switch (item) {
    case kInsertClipFromPoolItem:
      InsertClipFromPool();
      break;
    case kControllersItem:
      EditControllers();
      break;
    case kMixdownItem:
      MixdownCommand(App(), recordTrack_);
      break;
    default:
      TrackEditCommand(App(), item);
      break;
  }
}

void TrackViewPage::InsertClipFromPool() {
  if (InsertClipFromPoolCommand(App(), recordTrack_)) RefreshScrollRange();
}

void TrackViewPage::EditControllers() {
  Vantrel& app = App();
  if (Window* window = app.GetWindow()) ControllersDialog(app.GetDisplay(), *window, app.Engine(), recordTrack_);
  FollowProject();  // the dialog chose its own snap grid
}
