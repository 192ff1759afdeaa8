#pragma once
// A rotary control drawn from a strip of square frames stacked top to bottom, with an optional scale of
// ticks and numbers around it. Dragging sideways turns it: code 5 reports each change of the shown frame,
// code 4 the value when the pen is lifted.
#include <array>
#include <cstdint>

#include "ui/font.h"
#include "ui/tobject.h"

inline constexpr uint16_t kKnobTurned = 5;
inline constexpr uint16_t kKnobReleased = 4;

enum KnobMode : uint32_t {
  kKnobNormal = 0,
  kKnobEndless = 2,  // the frame wraps around and the value moves by a quarter of the pen's movement
};

class UIKnob : public TObject {
 public:
  UIKnob() { type_ = kTypeKnob; }

  // The frames and their masks (white where the knob is); the radius becomes half the strip width.
  void SetKnobStrips(const Surface* strip, const Surface* mask);
  void SetKnobRange(int32_t minimum, int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  // Ignored outside the range. In normal mode the frame follows the value.
  void SetKnobValue(int32_t value);
  int32_t GetKnobValue() const { return value_; }
  void SetKnobMode(uint32_t mode) { mode_ = (mode_ & kDragging) | (mode & kKnobEndless); }
  // The radius of the pen-sensitive circle and of the scale.
  void SetKnobRadius(int32_t radius) { radius_ = static_cast<uint16_t>(radius); }
  // Ticks every sweep / divisions degrees from `start` (clockwise from straight up), at most 16, with the
  // numbers of the range beside them when a label font is set.
  void SetKnobScale(int32_t start, int32_t sweep, int32_t divisions, Colour tickColour, Colour labelColour);
  void SetLabelFont(Font* font) { labelFont_ = font; }

  int32_t Frame() const { return frame_; }
  int32_t TickCount() const { return tickCount_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  static constexpr uint32_t kDragging = 1;
  struct Tick {
    int16_t innerX, innerY, outerX, outerY, labelX, labelY;
  };

  int32_t FrameOf(int32_t value) const;
  void PenDown(intptr_t lparam);
  void Drag(int32_t x);
  void Paint(Surface& surface);

  int32_t maximum_ = 0;
  int32_t minimum_ = 0;
  int32_t value_ = 0;
  uint32_t mode_ = 0;
  int32_t frameCount_ = 0;
  int32_t maskFrameCount_ = 0;
  int32_t dragStartValue_ = 0;
  int32_t dragStartX_ = 0;  // moves along in endless mode; the pen's height plays no part
  int16_t frame_ = 0;
  uint16_t radius_ = 0;
  int32_t tickCount_ = 0;
  Font* labelFont_ = nullptr;
  Colour tickColour_ = 0;
  Colour labelColour_ = 0;
  std::array<Tick, 16> ticks_ = {};
  const Surface* strip_ = nullptr;
  const Surface* mask_ = nullptr;
};
