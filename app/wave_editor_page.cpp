/*
 * Shows one clip of the pool as a waveform and turns pen, wheel and menu commands into scrolling,
 * selecting and editing it. state_ holds the clip, the start of its part in the arrangement, the
 * scrollable length and the selection, while the view and zoom live in the document's editor
 * position. RefreshClip derives the part's values from the arrangement again whenever they may
 * have changed, and it clears the clip once no part uses it. Audio edits pass through EditAudio,
 * which hands them to the document's changes and then refreshes. Painting reads the same state and
 * may itself move the view to follow the cursor.
 */
#include "app/wave_editor_page.h"

#include <algorithm>
#include <cstdio>

#include "app/main_screen.h"
#include "dialogs/apply_effect_dialog.h"
#include "dialogs/editing_dialogs.h"
#include "app/track_view_drawing.h"
#include "app/vantrel.h"
#include "editing/apply_effect.h"
#include "editing/edit_context.h"
#include "editing/time_stretch.h"
#include "editing/wave_edit_commands.h"
#include "foundation/op_result.h"
#include "pool/clip_group.h"
#include "pool/clip_labels.h"
#include "pool/clip_list.h"
#include "ui/font.h"
#include "ui/primitives.h"
#include "ui/prompt_text.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {
constexpr ListColumn kClipColumns[] = {{25, 0}, {200, 0}};
constexpr Colour kScaleColour = 0xC618;
constexpr Colour kWaveColour = 0x07E0;
constexpr Colour kWaveHighlight = 0xFFE0;
constexpr Colour kLabelColour = 0xFFFF;
}  // namespace

Vantrel& WaveEditorPage::App() {
  return screen_.App();
}

// On null the dialog commands give up before opening anything, with kOpNoSelection, or 0 from
// LabelClip.
Display* WaveEditorPage::DialogDisplay() {
  // Nobody could answer a dialog on a screen nobody looks at.
  Vantrel& app = App();
  return app.GetWindow() && app.GetWindow()->System().Interactive() ? app.GetDisplay() : nullptr;
}

void WaveEditorPage::Build(TObject& container, const ScreenLayout& layout) {
  // Kept first, because WaveRect and the scroll range computed by RefreshClip at the end depend on
  // it.
  layout_ = layout;
  const InterfaceImages& images = screen_.Images();
  const int32_t w = layout.width;
  clipChooser_.SetCaption(kClipChooserId, nullptr, 0);
  clipChooser_.InitCombo(w - 116, 23, 109, 8, 999, &FontSmall, &images.arrowsVertical, kClipColumns);
  container.AddChild(&clipChooser_);
  const int32_t y = layout.RowsBottom();
  PlaceImageButton(zoomOut_, container, kZoomOutId, images.zoom, 1, 6, y, 15, 15, kButtonAutoRepeat);
  viewScroll_.SetCaption(kViewScrollId, nullptr, 0);
  viewScroll_.SetScrollStyle(kScrollHorizontal);
  // Fills the space between the zoom buttons: on a screen 240 wide it ends at 225, where the
  // zoom-in button begins.
  viewScroll_.SetBounds(kWaveLeft, y, w - kWaveLeft - 15, 14);
  container.AddChild(&viewScroll_);
  PlaceImageButton(zoomIn_, container, kZoomInId, images.zoom, 0, w - 15, y, 15, 15, kButtonAutoRepeat);
  RefreshClip();
}

void WaveEditorPage::Shown() {
  FillClipChooser();
  RefreshClip();
}

void WaveEditorPage::FillClipChooser() {
  UIListBox& list = clipChooser_.List();
  list.ClearItems();
  Vantrel& app = App();
  const ClipList clips = ListPoolClips(app.Pool().Folder(), state_.clip, kAllClipGroups, true, Document::SilentNotice());
  // Each item carries its clip number as data, which Command passes to LoadClip.
  for (const ListItem& item : clips.items) list.AddItem(item.text.c_str(), item.value, 0);
  list.SetSelection(clips.selected);
}

Rect WaveEditorPage::WaveRect() const {
  return {kWaveLeft, ScreenLayout::kRowsTop, layout_.width - ScreenLayout::kRightBand, layout_.RowsBottom()};
}

// Returns 1 when the clip is shown and 0 when no part of the arrangement uses it; RefreshClip has
// then set state_.clip back to 0.
int32_t WaveEditorPage::LoadClip(int32_t clip) {
  const int32_t previous = state_.clip;
  state_.clip = clip;
  Vantrel& app = App();
  label_ = ReadClipLabel(app.Pool().Folder(), clip, kLabelLength).value_or("");
  const int32_t shown = RefreshClip();
  // Only a change of clip resets the view and the selection, so loading the shown clip again keeps
  // both.
  if (clip != previous) {
    App().EditorPosition().SetViewStart(0);
    viewScroll_.SetScrollValue(0);
    state_.selectionStart = state_.selectionEnd = 0;
  }
  return shown;
}

// Looks the part up anew on each call, since parts may move or go. clipLength is the scrollable
// length, not the clip's own: a part of 3840 ticks with 960 visible gives 4800 before snapping.
int32_t WaveEditorPage::RefreshClip() {
  Vantrel& app = App();
  const Arrangement& parts = app.Doc().arrangement;
  const int32_t part = state_.clip > 0 ? parts.FindPartOfClip(state_.clip) : -1;
  if (part < 0) {
    state_.clip = 0;
    state_.partStart = 0;
    state_.clipLength = 0;
    app.EditorPosition().SetViewStart(0);
    viewScroll_.SetScrollRange(0, 0, 0);
    viewScroll_.SetScrollValue(0);
    return 0;
  }
  const SongPosition& editor = app.EditorPosition();
  state_.partStart = parts.Part(part).start;
  // A screen beyond the clip's end, so that its end can be scrolled to the left.
  state_.clipLength = parts.Snap(static_cast<int32_t>(parts.Part(part).length) + editor.VisibleTicks());
  RefreshScrollRange();
  return 1;
}

void WaveEditorPage::RefreshScrollRange() {
  // A scroll bar the pen holds keeps what the pen says.
  if (screen_.Desktop().CaptureHolder() == &viewScroll_) return;
  const SongPosition& editor = App().EditorPosition();
  // The bar counts pixels at the current zoom while the view start is in ticks, so range and value
  // must both be set again after a zoom or a change of length.
  viewScroll_.SetScrollRange(0, editor.TicksToPixels(state_.clipLength), layout_.EditorRulerWidth());
  viewScroll_.SetScrollValue(editor.TicksToPixels(editor.ViewStart()));
}

// Takes ticks from the part's start and moves both positions: with the part at 1920, tick 480 puts
// the song at 2400. The engine is not told here; that takes the transport's Locate.
void WaveEditorPage::SetCursor(int32_t tick) {
  Vantrel& app = App();
  app.EditorPosition().Locate(tick);
  app.Song().Locate(state_.partStart + tick);
}

// An x left of the waveform counts as its left edge, which gives the view start. There is no upper
// limit here, so the pen handling caps the result at clipLength.
int32_t WaveEditorPage::PixelToTick(int32_t x, bool snap) const {
  const SongPosition& editor = screen_.App().EditorPosition();
  const int32_t tick = editor.ViewStart() + editor.PixelsToTicks(std::max(x - kWaveLeft, 0));
  return snap ? screen_.App().Doc().arrangement.Snap(tick) : tick;
}

bool WaveEditorPage::RecordingShownClip() {
  const RecordingClip* recording = App().Pool().Recording();
  return recording && state_.clip != 0 && recording->clip == state_.clip;
}

void WaveEditorPage::Zoom(bool in) {
  Vantrel& app = App();
  SongPosition& editor = app.EditorPosition();
  const bool recording = app.Engine().Recording();
  // A refused zoom step changes nothing, so there is nothing to refresh.
  if (!(in ? editor.ZoomIn(recording) : editor.ZoomOut(recording))) return;
  // Comes before the rounding because it puts the view start into the scroll bar in pixels of the
  // new zoom. At 4 ticks a pixel a view start of 961 becomes pixel 240, and reading that back
  // gives 960.
  RefreshClip();
  // The view starts on a whole pixel of the new zoom.
  editor.SetViewStart(editor.PixelsToTicks(viewScroll_.GetScrollValue()));
}

void WaveEditorPage::ScrollView(int32_t pixels) {
  SongPosition& editor = App().EditorPosition();
  // std::clamp needs its upper bound not to lie below the lower one, hence the inner maximum.
  // Without a clip the length is 0 and the view stays at the start.
  editor.SetViewStart(std::clamp(editor.ViewStart() + editor.PixelsToTicks(pixels), 0, std::max(state_.clipLength, 0)));
  RefreshScrollRange();
}

// A press starts one of three gestures: scrolling at an edge, selecting on the waveform or moving
// the cursor on the ruler. The flags set here tell the later moves and the release which one is
// under way. A press is refused without a clip and while the shown clip is being recorded.
bool WaveEditorPage::Pen(uint32_t event, int32_t x, int32_t y) {
  // Kept for every event, as Timer has no position of its own.
  penX_ = x;
  const Rect wave = WaveRect();
  switch (event) {
    case kMsgPenDown: {
      if (state_.clip == 0 || RecordingShownClip()) return false;
      const bool onRuler = y >= ScreenLayout::kRulerTop && y < ScreenLayout::kRowsTop;
      const bool onWave = y >= wave.top && y < wave.bottom;
      if (!onRuler && !onWave) return false;
      if (x < wave.left || x >= wave.right) {
        // The edges scroll while the pen rests on them.
        ScrollView(x < wave.left ? -kEdgeStep : kEdgeStep);
        // The first step has already been made; Timer repeats it every 50 ms until the pen is
        // lifted.
        App().GetWindow()->SetTimer(kEdgeTimer, 50);
        edgeTimer_ = true;
        return true;
      }
      const int32_t tick = std::min(PixelToTick(x, true), state_.clipLength);
      if (onWave) {
        // Both ends start at the press, so a mere tap replaces the old selection with one of no
        // length.
        state_.selectionStart = state_.selectionEnd = tick;
        selecting_ = true;
      } else {
        movingCursor_ = true;
      }
      SetCursor(tick);
      screen_.Transport().Locate(state_.partStart + tick);
      return true;
    }
    case kMsgPenMove: {
      if (!selecting_ && !movingCursor_) return true;
      // A negative x may arrive as an unsigned 16-bit number, -5 as 65531 for example. Both forms
      // count as the left edge, or a drag past the left side would jump to the far right.
      const int32_t clamped = x < 0 || x > 32768 ? 0 : x;
      const int32_t tick = std::min(PixelToTick(clamped, true), state_.clipLength);
      if (selecting_) state_.selectionEnd = tick;
      // Moves the positions only. The transport is told at the press, and for a ruler drag once
      // more at the release, so a playing song is not relocated at every move.
      SetCursor(tick);
      return true;
    }
    case kMsgPenUp:
      if (edgeTimer_) App().GetWindow()->KillTimer(kEdgeTimer);
      edgeTimer_ = false;
      // During a drag to the left the end lies before the start: from 960 back to 480 is held as
      // 960 to 480 and becomes 480 to 960 here.
      if (selecting_ && state_.selectionStart > state_.selectionEnd)
        std::swap(state_.selectionStart, state_.selectionEnd);
      if (movingCursor_) screen_.Transport().Locate(App().Song().CurrentTick());
      selecting_ = movingCursor_ = false;
      return true;
    default:
      return false;
  }
}

// The timer runs only after a press on an edge. A pen that has since slid onto the waveform stops
// the scrolling, and going back to an edge resumes it.
bool WaveEditorPage::Timer(uint32_t id) {
  if (id != kEdgeTimer) return false;
  const Rect wave = WaveRect();
  if (penX_ < wave.left) ScrollView(-kEdgeStep);
  if (penX_ >= wave.right) ScrollView(kEdgeStep);
  return true;
}

// With control held, each notch is one zoom step, inwards when positive. Otherwise a positive turn
// scrolls towards the start: 2 notches move the view back by 8 edge steps.
void WaveEditorPage::Wheel(int32_t notches, bool /*shift*/, bool control) {
  if (control) {
    for (int32_t i = 0; i < std::abs(notches); ++i) Zoom(notches > 0);
  } else {
    ScrollView(-notches * 4 * kEdgeStep);
  }
}

void WaveEditorPage::Command(uint16_t id, uint16_t code, intptr_t /*lparam*/) {
  switch (id) {
    case kClipChooserId:
      if (code == kListSelectionChanged)
        LoadClip(clipChooser_.List().GetItemData(clipChooser_.List().GetSelection()));
      break;
    case kViewScrollId:
      // The bar gives pixels and the view start takes ticks. While the pen holds the bar, its
      // value leads and RefreshScrollRange leaves it alone.
      App().EditorPosition().SetViewStart(App().EditorPosition().PixelsToTicks(viewScroll_.GetScrollValue()));
      break;
    case kZoomOutId:
    case kZoomInId:
      Zoom(id == kZoomInId);
      break;
    default:
      break;
  }
}

// Before the song reaches the part the difference is negative, so it is held at 0: song tick 1000
// with the part at 1920 shows the editor at 0.
void WaveEditorPage::Refresh(const EngineSnapshot& /*engine*/) {
  // The editor's position mirrors the arrangement's, shifted by the part's start.
  if (state_.clip != 0 && App().Song().Playing())
    App().EditorPosition().Locate(std::max(App().Song().CurrentTick() - state_.partStart, 0));
  // A clip being recorded grows, and parts may have moved or gone since the last frame.
  if (state_.clip != 0 && (RecordingShownClip() || !selecting_)) {
    RefreshClip();
  } else {
    // During a selection drag the part is not looked up again, so the length that limits the pen
    // stays the same under it. Without a clip this leaves an empty range.
    RefreshScrollRange();
  }
}

// Returns -1 for a cursor outside the view, and when following may then move the view for the next
// frame. A cursor ahead becomes the new view start; for one behind, the view goes back one screen
// per call. From 1920 with 960 visible and the cursor at 100, it goes to 960, then to 0, where the
// cursor appears.
int32_t WaveEditorPage::CursorX() {
  Vantrel& app = App();
  SongPosition& editor = app.EditorPosition();
  const Rect wave = WaveRect();
  const int32_t width = wave.right - wave.left;
  const int32_t cursor = app.Song().CurrentTick() - state_.partStart;
  const int32_t pixel = editor.TicksToPixels(cursor - editor.ViewStart());
  if (cursor >= editor.ViewStart() && pixel < width) return wave.left + pixel;
  const bool running = app.Song().Playing() || app.Engine().Recording();
  if (follow_ && running && cursor >= 0 && cursor <= state_.clipLength) {
    if (cursor >= editor.ViewStart()) {
      editor.SetViewStart(cursor);
    } else {
      editor.SetViewStart(std::max(editor.ViewStart() - editor.VisibleTicks(), 0));
    }
  }
  return -1;
}

void WaveEditorPage::PaintContent(Surface& surface, const EngineSnapshot& /*engine*/) {
  Vantrel& app = App();
  Document& doc = app.Doc();
  const SongPosition& editor = doc.editorPosition;
  const Rect wave = WaveRect();
  const int32_t width = wave.right - wave.left, height = wave.bottom - wave.top;
  DrawRuler(surface, {layout_, editor, screen_.Images().markers, nullptr, kWaveLeft});
  // The selection band over the waveform's whole height.
  if (state_.clip != 0 && state_.HasSelection()) {
    const TickRange range = state_.Selection();
    // Both ends are cut to the visible width. With 200 pixels, a range at -30 to 50 is drawn from
    // 0 to 50, while one at 250 to 300 becomes 250 to 199 and is not drawn.
    const int32_t from = std::max(editor.TicksToPixels(range.start - editor.ViewStart()), 0);
    const int32_t to = std::min(editor.TicksToPixels(range.end - editor.ViewStart()), width - 1);
    if (from <= to) FillRect(surface, wave.left + from, wave.top, wave.left + to, wave.bottom - 1, kSelectionColour);
  }
  if (state_.clip != 0) {
    ThumbnailView view;
    view.area = wave;
    // Columns count from the clip's start, not from the screen's edge. The highlight limits below
    // count the same way, so unlike the band above they do not subtract the view start.
    view.firstColumn = editor.TicksToPixels(editor.ViewStart());
    view.centreY = wave.top + height / 2;
    view.halfHeight = height / 2 - 5;
    view.colour = kWaveColour;
    view.highlight = kWaveHighlight;
    const TickRange range = state_.Selection();
    view.highlightFrom = editor.TicksToPixels(range.start);
    view.highlightTo = editor.TicksToPixels(range.end);
    doc.thumbnails.Draw(surface, doc.pool.Folder(), editor, state_.clip, view);
  }
  DrawText(FontSmall, surface, wave.left + 5, wave.top + 2, label_, kLabelColour, 0);
  // The level scale left of the waveform: 100 at the top and bottom, 0 in the middle, 50 between.
  const int32_t tickRight = wave.left - 6;
  // The 100 marks stand about 5 pixels inside the edges, like the waveform's half height. A height
  // of 210 gives a quarter of 50 and marks at 5, 55, 105, 155 and 204 below the top.
  const int32_t quarter = (height - 10) / 4;
  const struct {
    int32_t y, length;
    const char* text;
  } marks[] = {{wave.top + 5, 4, "100"},
               {wave.top + 5 + quarter, 2, "50"},
               {wave.top + height / 2, 4, "0"},
               {wave.top + height / 2 + quarter, 2, "50"},
               {wave.top + height - 6, 4, "100"}};
  for (const auto& mark : marks) {
    DrawHLine(surface, tickRight - mark.length + 1, mark.y, mark.length, kScaleColour);
    const int32_t textX = tickRight - 4 - TextWidth(FontSmall, mark.text, false);
    DrawText(FontSmall, surface, std::max(textX, 0), mark.y - FontSmall.height / 2, mark.text, kScaleColour, 0);
  }
  // The ruler and the scale are drawn without a clip too. The cursor comes last because CursorX
  // may move the view, and everything else in this frame must use the same one.
  if (state_.clip == 0) return;
  if (const int32_t x = CursorX(); x >= 0)
    DrawVLine(surface, x, wave.top, height, kPlayCursorColour);
}

// The common way for the editing commands: without a clip the edit is never started. The refresh
// follows a failure as well as a success, so the length and scroll range match whatever the
// arrangement now holds.
int WaveEditorPage::EditAudio(const std::function<int(EditContext&)>& edit) {
  if (state_.clip == 0) return kOpNoSelection;
  const int result = App().Changes().EditClipAudio(edit);
  RefreshClip();
  return result;
}

int WaveEditorPage::Cut() {
  return EditAudio([this](EditContext& ctx) { return CutSelection(ctx, state_); });
}

int WaveEditorPage::Copy() {
  return EditAudio([this](EditContext& ctx) { return CopySelection(ctx, state_); });
}

int WaveEditorPage::Paste() {
  return EditAudio([this](EditContext& ctx) { return PasteAtCursor(ctx, state_); });
}

// Does not go through EditAudio, so it makes its own clip test and also insists on a selection. A
// refusal carries clip number 0.
NewClipResult WaveEditorPage::ClipFromSelection() {
  if (state_.clip == 0 || !state_.HasSelection()) return {0, kOpNoSelection};
  return App().Changes().ClipFromSelection(state_.clip, state_.Selection());
}

int WaveEditorPage::Fade(FadeMode mode) {
  return EditAudio([this, mode](EditContext& ctx) { return FadeSelection(ctx, state_, mode); });
}

int WaveEditorPage::Gain(int32_t percent) {
  return EditAudio([this, percent](EditContext& ctx) { return GainSelection(ctx, state_, percent); });
}

int WaveEditorPage::Normalize(float percent) {
  return EditAudio([this, percent](EditContext& ctx) { return NormalizeSelection(ctx, state_, percent); });
}

int WaveEditorPage::RemoveDcOffset() {
  return EditAudio([this](EditContext& ctx) { return RemoveDcOffsetSelection(ctx, state_); });
}

int WaveEditorPage::Reverse() {
  return EditAudio([this](EditContext& ctx) { return ReverseSelection(ctx, state_); });
}

int WaveEditorPage::InsertSpace(int32_t lengthTicks) {
  return EditAudio([this, lengthTicks](EditContext& ctx) { return InsertSpaceAtSelection(ctx, state_, lengthTicks); });
}

int WaveEditorPage::TimeStretch(int32_t newLengthTicks) {
  return EditAudio(
      [this, newLengthTicks](EditContext& ctx) { return TimeStretchSelection(ctx, state_, newLengthTicks); });
}

int WaveEditorPage::LabelClip() {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return 0;
  // The prompt edits a copy, so cancelling leaves the shown label alone.
  std::string text = label_;
  if (PromptText(DialogDisplay(), *app.GetWindow(), "Label Clip", text) != kPromptOk) return 0;
  if (!SetClipLabel(app.Pool().Folder(), state_.clip, text, Document::SilentNotice())) return 0;
  // Taken over only once the label has been stored, so the page does not show one that the clip
  // failed to get.
  label_ = text;
  app.Doc().thumbnails.Drop(state_.clip);  // its cached label is the old one
  return 1;
}

int WaveEditorPage::GainWithDialog() {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return kOpNoSelection;
  const int32_t percent = GainDialog(DialogDisplay(), *app.GetWindow(), "Gain");
  // 100 percent would leave the audio as it is, so it counts as a cancelled dialog and no edit is
  // started.
  return percent == 100 ? kOpAborted : Gain(percent);
}

int WaveEditorPage::NormalizeWithDialog() {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return kOpNoSelection;
  const std::optional<float> percent = NormalizeDialog(DialogDisplay(), *app.GetWindow());
  return percent ? Normalize(*percent) : kOpAborted;
}

int WaveEditorPage::InsertSpaceWithDialog() {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return kOpNoSelection;
  const int32_t ticks = InsertSpaceDialog(DialogDisplay(), *app.GetWindow(), app.Song());
  // A length of 0 or less is treated as cancelled, which the menu passes over in silence.
  return ticks > 0 ? InsertSpace(ticks) : kOpAborted;
}

int WaveEditorPage::TimeStretchWithDialog() {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return kOpNoSelection;
  // The dialog gets the length of the whole clip, whatever is selected.
  const TickRange range = WholeClipRange(state_, app.Doc().arrangement);
  const std::optional<int32_t> length =
      TimeStretchDialog(DialogDisplay(), *app.GetWindow(), app.Song(), range.end - range.start);
  if (!length) return kOpAborted;
  const int result = TimeStretch(*length);
  // Told here because the menu returns without looking at this command's result.
  if (result != kOpSuccess) app.Prompts().Notify("Time Stretch", OpResultMessage(result));
  return result;
}

int WaveEditorPage::ApplyEffectWithDialog(int32_t type) {
  Vantrel& app = App();
  if (state_.clip == 0 || !DialogDisplay()) return kOpNoSelection;
  // The dialog runs inside the edit: ApplyEffectToSelection calls the inner function with its
  // session. The display is therefore tested before the edit begins. Capturing by reference relies
  // on both functions running before EditAudio returns.
  return EditAudio([&](EditContext& ctx) {
    return ApplyEffectToSelection(ctx, app.Engine().Mixer(), state_, type, [&](ApplyEffectSession& session) {
      return RunApplyEffectDialog(DialogDisplay(), *app.GetWindow(), session);
    });
  });
}
