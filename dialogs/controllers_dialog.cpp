/*
 * Lets the pen draw automation events for one track, target and parameter on a time lane inside a
 * modal dialog. The message loop changes the view's track, type, parameter and tool; the view
 * turns pen strokes into events in the document's ControllerList and paints them from there, so it
 * keeps no copy of the lane. Scrolling and zooming go through the document's shared SongPosition,
 * which the dialog borrows: its view settings are saved once the window is open, replaced, and put
 * back on Done. Pen positions are kept in screen coordinates, while painting uses those of the
 * lane area.
 */
#include "dialogs/controllers_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "effects/controller_parameters.h"
#include "project/controller_lane.h"
#include "ui/blit.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/font.h"
#include "ui/modal_dialog.h"
#include "ui/primitives.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"
#include "ui/surface_view.h"
#include "ui/text_drawing.h"

namespace {

constexpr Colour kBlack = 0, kWhite = 0xFFFF, kGrey = 0x8410;
constexpr Colour kStripColour = 0x5ACB, kRulerBand = 0x645A, kRulerTick = 0xC618;
constexpr Colour kLaneColour = 0x6300, kEventColour = 0xFFE0, kCursorColour = 0xF800;
// The strip at the lane's bottom holds the scroll bar and the zoom buttons; the view ends above
// it, so they do not overlap.
constexpr int32_t kStripHeight = 14;
// Places in the lane area, below its top.
constexpr int32_t kRulerTop = 1, kRulerBottom = 15, kPartsTop = 14, kBandTop = 40;
// A stroke has to begin 30 to 77 pixels below the top, but once begun it draws down to 87.
constexpr int32_t kPenTop = 30, kPenStartBottom = 78, kPenBottom = 88;
constexpr int32_t kLaneBaselineAboveBottom = 16;
constexpr int32_t kContentLeft = 2;  // the parts, the lane and the ruler start 2 pixels into the area

struct ControllerTarget {
  const char* name;
  int32_t type;
};
// The order is that of the drop-down, and the number travels as the item's value, so rows can move
// as long as type 1 stays first: the view starts with that type and row 0 selected.
constexpr ControllerTarget kTargets[] = {
    {"Mixer Volume", 1}, {"Mixer Pan", 2},     {"Aux Send 1", 3},   {"Aux Send 2", 4},
    {"Aux Send 3", 5},   {"Aux Return 1", 9},  {"Aux Return 2", 10}, {"Aux Return 3", 11},
    {"Insert 1", 6},     {"Insert 2", 7},      {"Insert 3", 8},
};

enum class Tool { kEraser, kPencil, kLine };

// What the song position's view was before the dialog changed it.
struct SavedView {
  int32_t beatSize, viewWidth, viewStart;
  bool followCursor;
};

// The lane area above its bottom strip: draws the track's parts, the lane, the line being drawn and the
// ruler, and turns the pen into controller events.
class LaneView : public TObject {
 public:
  LaneView(Document& doc, const Rect& lane) : doc_(doc), lane_(lane) {
    SetFlags(kFlagVisible);
    SetBounds(lane.left, lane.top, lane.right - lane.left, lane.bottom - lane.top - kStripHeight);
  }

  int32_t track = 0;
  int32_t type = 1;
  int32_t parameter = 1;  // 0: nothing can be drawn
  Tool tool = Tool::kPencil;

  // The type fills the low four bits and the parameter the high four: type 6 with parameter 2
  // gives 38. Either one above 15 would spill out of its half.
  uint8_t Target() const { return static_cast<uint8_t>(type + 16 * parameter); }

  // A stroke runs from pen down through moves to pen up. The pencil and eraser edit on down and
  // move; the line is written on up. Pen messages are answered with 1 even when the position is
  // refused.
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override {
    // Pen positions arrive in the view's own coordinates; the lane works in the screen's.
    const Point at = LocalToScreen({Bounds().x + LowWord(lparam), Bounds().y + HighWord(lparam)});
    switch (event) {
      case kMsgPaint:
        Paint(*reinterpret_cast<Surface*>(wparam));
        return 0;
      case kMsgPenDown:
        if (at.x < lane_.left || at.x >= lane_.right || at.y < lane_.top + kPenTop ||
            at.y >= lane_.top + kPenStartBottom)
          return 1;
        dragging_ = true;
        start_ = at;
        HoldPen();
        // A tap without a move still edits, because the first point is drawn here.
        DrawAt(at);
        return 1;
      case kMsgPenMove:
        // The pen may wander outside during a stroke; DrawAt drops those points and drawing goes
        // on when it returns.
        if (dragging_) DrawAt(at);
        return 1;
      case kMsgPenUp:
        if (dragging_) ReleasePen();
        dragging_ = false;
        // The ramp ends at the last point inside the drawing area, even if the pen is lifted
        // outside it. With no parameter to draw, current_ stays empty and nothing is written.
        if (tool == Tool::kLine && start_ && current_) Ramp(*start_, *current_);
        start_.reset();
        current_.reset();
        return 1;
      default:
        return 0;
    }
  }

 private:
  int32_t TickAt(int32_t x) const {
    return doc_.song.ViewStart() + doc_.song.PixelsToTicks(std::max(x - lane_.left, 0));
  }
  int32_t ValueAt(int32_t y) const { return LaneValueAt(y, lane_.top + kBandTop); }

  void DrawAt(Point at) {
    if (parameter == 0 || at.x < lane_.left || at.x >= lane_.right || at.y < lane_.top + kPenTop ||
        at.y >= lane_.top + kPenBottom)
      return;
    ControllerList& events = doc_.arrangement.Controllers();
    switch (tool) {
      case Tool::kEraser:
        events.Delete(Target(), track, TickAt(at.x));
        break;
      case Tool::kPencil:
        events.Set(Target(), track, TickAt(at.x), ValueAt(at.y));
        break;
      case Tool::kLine:
        // Just the end point moves here; Paint shows the line as a preview, and the events wait
        // for the pen to be lifted.
        current_ = at;
        break;
    }
  }

  void Ramp(Point from, Point to) {
    ControllerList& events = doc_.arrangement.Controllers();
    for (const LanePoint& point : RampPoints({from.x, from.y}, {to.x, to.y}))
      events.Set(Target(), track, TickAt(point.x), ValueAt(point.y));
  }

  // In the lane area's own coordinates, clipped to it.
  void Paint(Surface& surface) {
    SurfaceView view(surface, {lane_.left, lane_.top, lane_.right, lane_.bottom - kStripHeight});
    const SongPosition& song = doc_.song;
    const int32_t width = lane_.right - lane_.left;
    const auto xOf = [&](int64_t tick) {
      // The offset is worked out in 64 bits and limited to 16777216 ticks either way, so the
      // narrowing cast keeps its value and far-off parts still fall on their side of the view. A
      // tick at the view's start lands on x 2.
      const int64_t offset = std::clamp<int64_t>(tick - song.ViewStart(), -(1 << 24), 1 << 24);
      return kContentLeft + song.TicksToPixels(static_cast<int32_t>(offset));
    };
    // Later layers cover earlier ones: parts, lane, preview line, ruler, then the cursor on top.
    PaintParts(view, xOf, width);
    PaintLane(view, xOf, width);
    if (tool == Tool::kLine && start_ && current_)
      DrawLine(view, start_->x - lane_.left, start_->y - lane_.top, current_->x - lane_.left,
               current_->y - lane_.top, kWhite);
    PaintRuler(view, xOf, width);
    const int32_t cursor = xOf(song.DisplayTick());
    if (cursor >= kContentLeft && cursor < width)
      DrawVLine(view, cursor, 0, lane_.bottom - lane_.top - kStripHeight, kCursorColour);
  }

  template <typename XOf>
  void PaintParts(Surface& view, const XOf& xOf, int32_t width) {
    const Arrangement& arrangement = doc_.arrangement;
    const SongPosition& song = doc_.song;
    const int32_t top = kPartsTop + 4, bottom = kPartsTop + Arrangement::kTrackHeight - 5;
    for (int32_t i = 0; i < arrangement.PartCount(); ++i) {
      const PartRecord& part = arrangement.Part(i);
      if (static_cast<int32_t>(part.track) != track || part.length == 0) continue;
      // A part is cut to the visible columns; one that lies outside ends up with x2 below x1 and
      // is skipped.
      const int32_t x1 = std::max(xOf(part.start), kContentLeft);
      const int32_t x2 = std::min(xOf(part.End()), width - 1);
      if (x2 < x1) continue;
      FillRect(view, x1, top, x2, bottom, arrangement.Colours().Colour(track));
      DrawFrame(view, x1, top, x2, bottom, Arrangement::kOutlineColour);
      ThumbnailView thumbnail;
      thumbnail.area = {x1 + 1, top + 1, x2, bottom};
      // The columns of the picture that lie left of the view: a part starting 960 ticks earlier
      // skips the pixels of 960 ticks, one starting in view skips none.
      thumbnail.firstColumn =
          song.TicksToPixels(static_cast<int32_t>(std::max<int64_t>(song.ViewStart() - part.start, 0)));
      thumbnail.centreY = (top + bottom) / 2;
      thumbnail.halfHeight = (bottom - top) / 2 - 1;
      doc_.thumbnails.Draw(view, doc_.pool.Folder(), song, static_cast<int32_t>(part.clip), thumbnail);
      char caption[32];
      snprintf(caption, sizeof caption, "#FFFFFF|000000%02u", part.clip);
      const ScopedGlyphClip glyphs(Rect{x1, top, x2 + 1, bottom + 1});
      // The number is placed from the part's real start, so it slides out with the part while the
      // glyph clip keeps it within the visible piece.
      DrawText(FontSmall, view, xOf(part.start) + 1, top + 1, caption, kWhite, 0);
    }
  }

  template <typename XOf>
  void PaintLane(Surface& view, const XOf& xOf, int32_t width) {
    const SongPosition& song = doc_.song;
    const int32_t first = ControllerList::StepTick(std::max(song.ViewStart(), 0));
    // The division rounds down and the view can cut a step at either end, so two more steps are
    // asked for.
    const int32_t count = song.VisibleTicks() / ControllerList::kTickStep + 2;
    const std::vector<LaneStep> steps =
        LaneSteps(doc_.arrangement.Controllers(), Target(), track, first, count);
    const int32_t baseline = lane_.bottom - lane_.top - kLaneBaselineAboveBottom;
    for (size_t i = 0; i < steps.size(); ++i) {
      const int32_t tick = first + static_cast<int32_t>(i) * ControllerList::kTickStep;
      const int32_t x1 = std::max(xOf(tick), kContentLeft);
      // Each bar stops a pixel before the next step. When several steps share one pixel column,
      // the earlier ones come out empty and the last is drawn.
      const int32_t x2 = std::min(xOf(tick + ControllerList::kTickStep) - 1, width - 1);
      // A full value reaches kLaneBandHeight pixels; values too small for one pixel round down to
      // 0 and leave no bar.
      const int32_t height = steps[i].value * kLaneBandHeight / ControllerList::kMaxValue;
      if (x2 < x1 || height == 0) continue;
      FillRect(view, x1, baseline - height, x2, baseline, steps[i].event ? kEventColour : kLaneColour);
    }
  }

  template <typename XOf>
  void PaintRuler(Surface& view, const XOf& xOf, int32_t width) {
    const SongPosition& song = doc_.song;
    const int32_t ticksPerBeat = song.TicksPerBeat();
    // At least 1, because the beat number is divided by it below.
    const int32_t beatsPerBar = std::max(song.BeatsPerBar(), 1);
    const int32_t firstBeat = std::max(song.ViewStart() / ticksPerBeat - 1, 0);
    const int32_t lastBeat = (song.ViewStart() + song.VisibleTicks()) / ticksPerBeat + 1;
    for (int32_t beat = firstBeat; beat <= lastBeat; ++beat) {
      const int32_t x = xOf(int64_t{beat} * ticksPerBeat);
      if (x < kContentLeft || x >= width) continue;
      // With 4 beats per bar, beats 0, 4 and 8 are bars: 7 pixels high and labelled, the others 3,
      // both ending at kRulerBottom.
      const bool bar = beat % beatsPerBar == 0;
      DrawVLine(view, x, bar ? kRulerBottom - 7 : kRulerBottom - 3, bar ? 7 : 3, kRulerTick);
      if (bar) DrawText(FontSmall, view, x + 2, kRulerTop, song.RulerLabel(beat), kWhite, 0);
    }
  }

  Document& doc_;
  Rect lane_;
  bool dragging_ = false;
  // Screen positions of the stroke's first point and, for the line tool, its latest valid one;
  // both are empty between strokes.
  std::optional<Point> start_, current_;
};

void DrawLaneBackground(Surface& screen, const Rect& lane) {
  FillRect(screen, lane.left, lane.top, lane.right, lane.bottom - kStripHeight, kBlack);
  FillRect(screen, lane.left, lane.bottom - kStripHeight, lane.right, lane.bottom, kStripColour);
  DrawFrame(screen, lane.left, lane.top, lane.right, lane.bottom, kBlack);
  FillRect(screen, lane.left + 1, lane.top + kRulerTop, lane.right - 1, lane.top + kRulerBottom, kRulerBand);
  DrawHLine(screen, lane.left, lane.top + kBandTop - 1, lane.right - lane.left, kWhite);
  DrawHLine(screen, lane.left, lane.top + 60, lane.right - lane.left, kGrey);
}

void PlaceChooser(TDesktop& desktop, UICombo& combo, uint16_t id, const char* caption, int32_t x, int32_t y,
                  int32_t width, int32_t capacity) {
  const ListColumn whole{static_cast<uint16_t>(width), 0};
  combo.SetCaption(id, caption, kCaptionAboveLeft);
  combo.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  combo.InitCombo(x, y, width, 8, capacity, &FontSmall, &Pictures().arrowsVertical, std::span(&whole, 1));
  combo.SetComboColours(kBlack, kWhite, kBlack, kDialogDark);
  desktop.AddChild(&combo);
}

void PlaceImageButton(TDesktop& desktop, UIButton& button, uint16_t id, const ImageStrip& strip, int32_t column,
                      int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style) {
  button.SetCaption(id, nullptr, 0);
  button.SetFlags(kFlagVisible | kFlagPostsCommands);
  button.SetButtonImage(&strip, column);
  button.SetButtonStyle(style);
  button.SetFaceColour(kDialogLight);
  button.SetBounds(x, y, width, height);
  desktop.AddChild(&button);
}

}  // namespace

Rect ControllerLaneArea(const Rect& dialog) {
  // The 70 pixels above leave room for the title and the choosers, the 35 below for the tool row.
  return {dialog.left + 10, dialog.top + 70, dialog.right - 10, dialog.bottom - 35};
}

int32_t ControllersDialog(Display* display, Window& window, AudioEngine& engine, int32_t track) {
  if (!display) return 0;
  Document& doc = engine.Doc();
  SongPosition& song = doc.song;
  const int32_t top = (display->Height() - kControllersHeight) / 2;
  const Rect area{5, top, display->Width() - 5, top + kControllersHeight};
  const Rect lane = ControllerLaneArea(area);
  ModalDialog dialog;
  // The painter keeps a reference to lane, which is declared before the dialog and so outlives it.
  if (!dialog.Open(display, window, area, "Edit Controllers",
                   [&lane](Surface& screen) { DrawLaneBackground(screen, lane); }))
    return 0;
  TDesktop& desktop = dialog.Desktop();

  // Taken after the window has opened, so the early returns above leave the song's view untouched.
  const SavedView saved{song.BeatSize(), song.ViewWidth(), song.ViewStart(), song.FollowCursor()};
  song.SetBeatSize(kControllersBeatSize);
  // Two pixels of margin on each side, matching kContentLeft.
  song.SetViewWidth(lane.right - lane.left - 4);
  song.SetFollowCursor(false);
  doc.arrangement.SetGrid(kControllersGrid);

  LaneView view(doc, lane);
  view.track = std::clamp(track, 0, Arrangement::kTrackCount - 1);
  desktop.AddChild(&view);
  UIButton done, clear, eraser, pencil, line;
  PlaceDialogButton(desktop, done, kControllersDone, "Done", area.right - 60, area.bottom - 30);
  PlaceDialogButton(desktop, clear, kControllersDelete, "Delete", area.right - 120, area.bottom - 30);
  const ImageStrip& tools = Pictures().editTools;
  // The eraser is added first and opens the radio group, though the pencil stands left of it; the
  // pencil starts pressed to match the view's default tool.
  PlaceImageButton(desktop, eraser, kControllersEraser, tools, 2, area.left + 40, area.bottom - 30, 25, 20,
                   kButtonFramed | kButtonRadio | kButtonGroupStart);
  PlaceImageButton(desktop, pencil, kControllersPencil, tools, 1, area.left + 10, area.bottom - 30, 25, 20,
                   kButtonFramed | kButtonRadio | kButtonOn);
  PlaceImageButton(desktop, line, kControllersLine, tools, 0, area.left + 70, area.bottom - 30, 25, 20,
                   kButtonFramed | kButtonRadio);
  UIScrollBar scroll;
  scroll.SetCaption(kControllersScroll, nullptr, 0);
  scroll.SetFlags(kFlagVisible | kFlagPostsCommands);
  scroll.SetScrollStyle(kScrollHorizontal);
  scroll.SetArrowStrip(&Pictures().arrowsHorizontal);
  scroll.SetBounds(lane.left + kStripHeight, lane.bottom - kStripHeight, lane.right - lane.left - 2 * kStripHeight,
                   kStripHeight);
  UIButton zoomOut, zoomIn;
  PlaceImageButton(desktop, zoomOut, kControllersZoomOut, Pictures().zoomButtons, 1, lane.left,
                   lane.bottom - kStripHeight, kStripHeight, kStripHeight, 0);
  PlaceImageButton(desktop, zoomIn, kControllersZoomIn, Pictures().zoomButtons, 0, lane.right - kStripHeight,
                   lane.bottom - kStripHeight, kStripHeight, kStripHeight, 0);
  desktop.AddChild(&scroll);
  // The bar spans the song (or the play position, when that lies further) and shows the view's start.
  const auto rangeScroll = [&] {
    // The bar counts in pixels, so its range depends on the zoom and has to be set again when the
    // beat size changes.
    const int32_t length = std::max(song.CurrentTick(), doc.arrangement.ProjectLength());
    scroll.SetScrollRange(0, song.TicksToPixels(length), scroll.Bounds().width);
    scroll.SetScrollValue(song.TicksToPixels(song.ViewStart()));
  };
  rangeScroll();

  UICombo tracks, targets, parameters;
  PlaceChooser(desktop, tracks, kControllersTrack, "Track", area.left + 10, area.top + 45, 35, 13);
  // The rows read from 1 while their values count from 0, like view.track.
  for (int32_t n = 1; n <= Arrangement::kTrackCount; ++n) tracks.List().AddItem(std::to_string(n), n - 1, 0);
  tracks.List().SetSelection(view.track);
  PlaceChooser(desktop, targets, kControllersTarget, "Controller", area.left + 50, area.top + 45, 80, 12);
  for (const ControllerTarget& target : kTargets) targets.List().AddItem(target.name, target.type, 0);
  targets.List().SetSelection(0);
  PlaceChooser(desktop, parameters, kControllersParameter, "Param", area.left + 135, area.top + 45, 85, 12);
  const auto fillParameters = [&] {
    // The choices depend on the target and the track, so this runs again when either changes. The
    // list and view.parameter are set together, and a parameter of 0 turns drawing off.
    const ParameterChoices choices = ControllerParameters(doc.effects, view.type, view.track);
    parameters.List().ClearItems();
    for (const EffectParameter& item : choices.items) parameters.List().AddItem(item.name, item.id, 0);
    parameters.List().SetSelection(0);
    view.parameter = choices.parameter;
  };
  fillParameters();

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    const auto code = static_cast<uint16_t>(message.wparam >> 16);
    switch (id) {
      case kControllersDone:
        // The desktop holds pointers to widgets that live in this function, so they are detached
        // before they go out of scope.
        desktop.RemoveChildren();
        // The view alone comes back: the play position and the transport carry on from where they are.
        song.SetBeatSize(saved.beatSize);
        song.SetViewWidth(saved.viewWidth);
        song.SetViewStart(saved.viewStart);
        song.SetFollowCursor(saved.followCursor);
        return 0;
      case kControllersDelete:
        doc.arrangement.Controllers().ClearLane(view.Target(), view.track);
        break;
      case kControllersScroll:
        // The bar's pixels are turned back into ticks, the reverse of rangeScroll.
        song.SetViewStart(song.PixelsToTicks(scroll.GetScrollValue()));
        break;
      case kControllersTrack:
        if (code != kListSelectionChanged) break;
        view.track = tracks.List().GetItemData(tracks.List().GetSelection());
        fillParameters();
        break;
      case kControllersTarget:
        if (code != kListSelectionChanged) break;
        view.type = targets.List().GetItemData(targets.List().GetSelection());
        fillParameters();
        break;
      case kControllersParameter:
        if (code == kListSelectionChanged)
          view.parameter = parameters.List().GetItemData(parameters.List().GetSelection());
        break;
      case kControllersZoomIn:
      case kControllersZoomOut:
        if (id == kControllersZoomIn ? song.ZoomIn(engine.Recording()) : song.ZoomOut(engine.Recording()))
          rangeScroll();
        break;
      case kControllersEraser:
      case kControllersPencil:
      case kControllersLine:
        view.tool = id == kControllersEraser ? Tool::kEraser : id == kControllersPencil ? Tool::kPencil : Tool::kLine;
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  // The loop can also end without Done; the widgets must leave the desktop here as well.
  desktop.RemoveChildren();
  return 0;
}
