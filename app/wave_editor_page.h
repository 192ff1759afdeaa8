#pragma once
// Page 1: the wave editor. One clip's waveform over the editor's own ruler, with a cursor and a selection
// dragged with the pen, and the commands of the editor's menu run on that clip and selection. The editor's
// song position is the arrangement's shifted by the start of the clip's first part; a clip that no part
// uses is not shown.
#include <cstdint>
#include <functional>
#include <string>

#include "app/page.h"
#include "platform/display.h"
#include "editing/clip_operations.h"
#include "editing/edit_state.h"
#include "editing/level_ops.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/scroll_bar.h"

class EditContext;
class MainScreen;
class Vantrel;

class WaveEditorPage : public Page {
 public:
  enum ControlId : uint16_t { kClipChooserId = 410, kViewScrollId = 411, kZoomOutId = 412, kZoomInId = 413 };
  static constexpr Colour kSelectionColour = 0x030C;
  static constexpr int32_t kWaveLeft = 21;  // the level scale is left of it
  static constexpr uint32_t kEdgeTimer = 103;
  static constexpr int32_t kEdgeStep = 5;
  static constexpr int32_t kLabelLength = 32;

  explicit WaveEditorPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override;
  void Refresh(const EngineSnapshot& engine) override;
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  bool Pen(uint32_t event, int32_t x, int32_t y) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;
  bool Timer(uint32_t id) override;
  void Wheel(int32_t notches, bool shift, bool control) override;
  // The Edit menu and its commands (app/wave_editor_menu.cpp).
  const char* EditMenu() const override;
  void EditCommand(int32_t item, Point origin) override;

  // Shows the clip; 1 when a part uses it, else 0 (and nothing is shown).
  int32_t LoadClip(int32_t clip);
  // Part start and clip length from the arrangement again; same result as LoadClip.
  int32_t RefreshClip();
  // The cursor at `tick` (relative to the part start), and the arrangement's position with it.
  void SetCursor(int32_t tick);
  void Zoom(bool in);

  const WaveEditorState& State() const { return state_; }
  int32_t Clip() const { return state_.clip; }
  const std::string& Label() const { return label_; }
  // The waveform's rectangle (right and bottom exclusive).
  Rect WaveRect() const;
  // The x of the play cursor in the waveform, or -1 outside it; pages the view to follow the cursor.
  int32_t CursorX();

  // The editor menu's commands on the shown clip and selection: each does nothing (kOpNoSelection) without
  // a clip, else returns the operation's result and brings the page up to date.
  int Cut();
  int Copy();
  int Paste();
  NewClipResult ClipFromSelection();
  int Fade(FadeMode mode);
  int Gain(int32_t percent);
  int Normalize(float percent);
  int RemoveDcOffset();
  int Reverse();
  int InsertSpace(int32_t lengthTicks);
  int TimeStretch(int32_t newLengthTicks);
  // "Label Clip": the text prompt on the clip's label; 1 when a new label was stored.
  int LabelClip();
  // The commands that ask first: their dialog, then the command with what it handed back. kOpAborted when
  // the dialog was cancelled.
  int GainWithDialog();
  int NormalizeWithDialog();
  int InsertSpaceWithDialog();
  // A failed stretch is told in a message box titled "Time Stretch".
  int TimeStretchWithDialog();
  // "Effects": the effect of the type tried in the Apply Effect dialog, then applied.
  int ApplyEffectWithDialog(int32_t type);

 private:
  Vantrel& App();
  // The display for the commands' dialogs, when someone is at the screen.
  Display* DialogDisplay();
  int32_t PixelToTick(int32_t x, bool snap) const;
  bool RecordingShownClip();
  void FillClipChooser();
  void ScrollView(int32_t pixels);
  void RefreshScrollRange();
  // Runs an edit of the shown clip's audio through the document's changes (the transport is stopped
  // first, so the render thread never streams a file that is being rewritten), then refreshes the page.
  int EditAudio(const std::function<int(EditContext&)>& edit);

  MainScreen& screen_;
  ScreenLayout layout_;
  WaveEditorState state_;
  std::string label_;
  bool selecting_ = false;
  bool movingCursor_ = false;
  bool follow_ = true;
  bool edgeTimer_ = false;
  int32_t penX_ = 0;
  UICombo clipChooser_;
  UIScrollBar viewScroll_;
  UIButton zoomOut_, zoomIn_;
};
