#pragma once
// One column of the mixer panel, 40 pixels wide: the strip's label, pan knob, mute, solo, aux and insert
// buttons, volume fader and 13-segment level meter. Which mixer strip it shows is set on every refresh,
// so the columns stay put while the strip scroll bar moves the strips through them.
#include <cstdint>
#include <string>

#include "audio/mixer_state.h"
#include "ui/button.h"
#include "ui/knob.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"

struct InterfaceImages;
struct ScreenLayout;

class ChannelStripColumn {
 public:
  static constexpr int32_t kWidth = 40;
  // Control ids: each plus the mixer strip shown.
  enum ControlId : uint16_t {
    kPanId = 500,
    kVolumeId = 530,
    kMuteId = 560,
    kSoloId = 590,
    kAuxId = 620,
    kInsertsId = 650,
  };
  static constexpr int32_t kSegments = 13;

  // Creates the column's controls in `parent` at column `column` of the layout.
  void Build(TObject& parent, int32_t column, const ScreenLayout& layout, const InterfaceImages& images);
  // Shows mixer strip `strip` as the mixer state has it; `held` (the control the pen holds) keeps what the
  // pen says. `greyCaptions` gives the pan and volume captions their refreshed grey.
  void Refresh(int32_t strip, const MixerState& mixer, bool anyInsertOn, const TObject* held, bool greyCaptions);
  // The meter for a peak (0..32767) of the meter ring's display frame.
  void DrawMeter(Surface& surface, int32_t peak) const;

  int32_t Strip() const { return strip_; }
  const UIScrollBar& Fader() const { return volume_; }
  const UIKnob& Pan() const { return pan_; }

 private:
  int32_t left_ = 0;
  int32_t meterBottom_ = 0;
  int32_t strip_ = -1;
  std::string label_;
  const ImageStrip* buttonFaces_ = nullptr;
  UIStatic labelText_;
  UIKnob pan_;
  UIButton mute_, solo_, aux_, inserts_;
  UIScrollBar volume_;
};

// The meter's level in dB: 20 log10(peak / 32767), or -96 for silence.
double MeterDecibels(int32_t peak);
// How many of the 13 segments are lit for a level.
int32_t LitSegments(double decibels);
