#pragma once
// Page 0: the arrangement on the track rows under the ruler, with the tempo and snap choosers, each row's
// number, mute and solo buttons and meter, the zoom buttons and both scroll bars. Pen gestures select, move
// and open parts, set the loop range and move the play position. Its Edit menu works on the parts.
#include <array>
#include <cstdint>
#include <string>

#include "app/page.h"
#include "app/track_view_drawing.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/scroll_bar.h"

class MainScreen;
class Vantrel;

class TrackViewPage : public Page {
 public:
  // Control ids; a row's mute and solo buttons take kMuteId and kSoloId plus the track.
  enum ControlId : uint16_t {
    kTempoId = 21,
    kSnapId = 22,
    kTrackScrollId = 23,
    kViewScrollId = 24,
    kZoomOutId = 25,
    kZoomInId = 26,
    kMuteId = 50,
    kSoloId = 80,
  };
  // Gestures of the pen.
  enum DragMode : int32_t { kNoDrag = 0, kMovingParts = 1, kLoopRange = 2, kPlayCursor = 5 };
  static constexpr uint32_t kEdgeTimer = 102;
  static constexpr uint32_t kEdgePeriodMs = 50;
  static constexpr int32_t kEdgeStep = 5;  // pixels scrolled per edge timer step and arrow key
  static constexpr uint32_t kDoubleTapMs = 250;

  explicit TrackViewPage(MainScreen& screen);

  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override;
  void Refresh(const EngineSnapshot& engine) override;
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  void PaintOver(Surface& surface) override;
  bool Pen(uint32_t event, int32_t x, int32_t y) override;
  bool Key(uint32_t code) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;
  bool Timer(uint32_t id) override;
  void Wheel(int32_t notches, bool shift, bool control) override;
  const char* EditMenu() const override;
  void EditCommand(int32_t item, Point origin) override;

  int32_t FirstTrack() const { return firstTrack_; }
  const UICombo& TempoChooser() const { return tempo_; }
  int32_t RecordTrack() const { return recordTrack_; }
  // Another project was loaded: the tempo and snap choosers, the row buttons and the scroll range follow it.
  void FollowProject();
  // The mute and solo buttons of the visible rows from the mixer's masks.
  void RefreshTrackButtons();
  // The view scroll bar's range: the song (or the current tick) plus four bars, in pixels.
  void RefreshScrollRange();

 private:
  Vantrel& App();
  // What the drawing reads, for this tick.
  TrackViewScene Scene();
  void BuildRowButtons(TObject& container);
  void SetFirstTrack(int32_t track);
  void ScrollView(int32_t pixels);
  void Zoom(bool in);
  // The tick under x of the clip area, unsnapped.
  int32_t TickAt(int32_t x) const;
  int32_t SnappedTickAt(int32_t x) const;
  void Locate(int32_t tick);
  void PenDown(int32_t x, int32_t y);
  void PenMove(int32_t x, int32_t y);
  void PenUp(int32_t x, int32_t y);
  // Scrolls for a pen resting on an edge while dragging; true when the pen is on one.
  bool ScrollAtEdge();
  void FollowPen();
  void TapTrackNumber(int32_t track);
  void ChooseTrackColour(int32_t track);
  void FillChoosers();
  void InsertClipFromPool();
  void EditControllers();

  MainScreen& screen_;
  ScreenLayout layout_;
  TObject* container_ = nullptr;
  UICombo tempo_;
  std::string tempoText_;  // the combo shows it without copying
  UICombo snap_;
  std::array<UIButton, 12> mute_;
  std::array<UIButton, 12> solo_;
  UIScrollBar trackScroll_;
  UIScrollBar viewScroll_;
  UIButton zoomOut_;
  UIButton zoomIn_;

  int32_t firstTrack_ = 0;
  int32_t recordTrack_ = 0;
  DragMode dragMode_ = kNoDrag;
  int32_t downX_ = 0;
  int32_t downRow_ = 0;
  int32_t penX_ = 0;
  int32_t penY_ = 0;
  int32_t autoScroll_ = 0;
  uint32_t lastTapMs_ = 0;
  int32_t lastTapTarget_ = -1;  // what the last tap hit: a part's clip, or 1000 + a track number
  bool edgeTimer_ = false;
  int32_t colourTrack_ = -1;  // a double tap on its number asked for its colour
};
