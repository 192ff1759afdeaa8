#pragma once
// A vertical or horizontal bar with a proportional thumb and optional arrow buttons; with a thumb image
// instead of arrows it is a slider. Changes are reported to the parent as commands whose notification code
// says how (ScrollNotification) and whose lparam is the value.
#include <array>
#include <cstdint>

#include "ui/button.h"
#include "ui/image_strip.h"
#include "ui/tobject.h"

enum ScrollNotification : uint16_t {
  kScrollArrowBack = 0,
  kScrollArrowForward = 1,
  kScrollPageBack = 2,
  kScrollPageForward = 3,
  kScrollReleased = 4,  // the thumb (or a tap beside it) let go
  kScrollDragged = 5,   // lparam is the value with the drag in progress
};

enum ScrollStyle : uint32_t {
  kScrollHorizontal = 1,
  kScrollGrip = 2,          // grip lines across the thumb
  kScrollValueCaption = 4,  // the value is the caption
  kScrollTicksBefore = 8,   // slider ticks on the left or top side
  kScrollTicksAfter = 16,   // slider ticks on the right or bottom side
};

class UIScrollBar : public TObject {
 public:
  UIScrollBar();

  // Nothing to scroll when total - minimum <= page: the thumb fills the track and the range is 0..0.
  void SetScrollRange(int32_t minimum, int32_t total, int32_t page);
  // Limited to the range; a new value ends any drag offset.
  void SetScrollValue(int32_t value);
  // The value with the drag in progress.
  int32_t GetScrollValue() const { return value_ + dragOffset_; }
  void SetScrollStyle(uint32_t style);
  // Back and forward arrows from a strip of two columns (back, forward) by two rows (pressed, normal); the
  // bar becomes as thick as a cell. Null removes the arrows.
  void SetArrowStrip(const ImageStrip* strip);
  // Makes the bar a slider with this thumb, without arrows.
  void SetThumbStrip(const ImageStrip* strip);
  void SetTickCount(int32_t count) { tickCount_ = count; }
  void SetFrameColour(Colour colour) { frameColour_ = colour; }
  // The thumb's face, and its face while dragged.
  void SetThumbColours(Colour face, Colour dragging) {
    thumbColour_ = face;
    thumbDragColour_ = dragging;
  }

  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  int32_t Page() const { return page_; }
  // Where the thumb was last drawn, in the bar's own coordinates, edges included.
  const Rect& ThumbRect() const { return thumb_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  static constexpr uint32_t kDragging = 64;

  bool Horizontal() const { return style_ & kScrollHorizontal; }
  void Notify(uint16_t code, int32_t value);
  // Recomputes the thumb from the value, as at every paint.
  void Layout();
  void Paint(Surface& surface);
  void PaintSlider(Surface& surface, Point at);
  int32_t PenDown(int32_t x, int32_t y);
  void Drag(int32_t x, int32_t y);

  int32_t thickness_ = 14;
  uint32_t style_ = 0;
  const ImageStrip* thumbStrip_ = nullptr;
  const ImageStrip* arrowStrip_ = nullptr;
  Rect thumb_ = {};
  UIButton backArrow_;
  UIButton forwardArrow_;
  int32_t tickCount_ = 10;
  int32_t minimum_ = 0;
  int32_t maximum_ = 100;
  int32_t minimumThumb_ = 12;
  int32_t value_ = 0;
  float fraction_ = 50.0f;
  int32_t page_ = 0;
  int32_t dragOffset_ = 0;
  std::array<char, 14> valueText_ = {};
  Colour frameColour_ = 0;
  Colour thumbColour_ = 0xBE7F;
  Colour thumbEdgeColour_ = 0x6218;
  Colour thumbDragColour_ = 0x6418;
  int32_t dragStartX_ = 0;
  int32_t dragStartY_ = 0;
  int32_t trackLength_ = 0;
  int32_t trackStart_ = 1;  // where the thumb's travel begins along the bar
};
