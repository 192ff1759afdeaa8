/*
 * Lays out one mixer column, fills its controls from the mixer state and paints its level meter.
 * Build has to run first: it sets the column's left edge, the button pictures and the meter's
 * bottom line, which Refresh and DrawMeter rely on. Refresh points every control at the strip it
 * is given, so one column can show a different strip on each call. DrawMeter takes a peak through
 * decibels to a count of lit segments and then to rectangles. Data flows one way here, from the
 * mixer state to the controls.
 */
#include "app/channel_strip.h"

#include <cmath>
#include <cstdio>

#include "app/interface_images.h"
#include "app/screen_layout.h"
#include "ui/primitives.h"
#include "ui/shared_pictures.h"

namespace {

// A segment lights when the level is strictly above its threshold; its colour has 8 bits a channel
// and is packed down when drawn.
struct Segment {
  int32_t threshold;  // dB
  uint8_t red, green, blue;
};
// Bottom to top.
constexpr Segment kSegmentTable[ChannelStripColumn::kSegments] = {
    {-96, 0, 255, 0},    {-78, 64, 255, 0},   {-60, 128, 255, 0}, {-48, 192, 255, 0}, {-36, 255, 255, 0},
    {-30, 255, 255, 0},  {-24, 255, 255, 0},  {-18, 255, 255, 0}, {-15, 255, 255, 0}, {-12, 255, 192, 0},
    {-9, 255, 128, 0},   {-6, 255, 64, 0},    {-3, 255, 0, 0}};
constexpr int32_t kSegmentHeight = 3;
constexpr int32_t kSegmentGap = 2;
constexpr int32_t kMeterLeft = 4;  // within the column, left of the fader
constexpr int32_t kMeterWidth = 8;
constexpr int32_t kCaptionRoom = 10;

// Packs the channels into a 5-6-5 pixel after the dimming shift. A green of 255 becomes 63 when
// lit, which gives 0x07E0; unlit it is first cut to 63 and then to 15, which gives 0x01E0.
Colour SegmentColour(const Segment& segment, bool lit) {
  // Unlit segments keep their hue at a quarter of its brightness.
  const int32_t shift = lit ? 0 : 2;
  return static_cast<Colour>(((segment.red >> shift) >> 3) << 11 | ((segment.green >> shift) >> 2) << 5 |
                             ((segment.blue >> shift) >> 3));
}

void SetOn(UIButton& button, bool on) {
  on ? button.SetStyleBits(kButtonOn) : button.ClearStyleBits(kButtonOn);
}

}  // namespace

// Zero and below are caught first because the logarithm has no finite value there. The smallest
// real peak, 1, still gives about -90.3 dB.
double MeterDecibels(int32_t peak) {
  return peak <= 0 ? -96.0 : 20.0 * std::log10(static_cast<double>(peak) / 32767.0);
}

// Counting the thresholds passed gives the lit segments from the bottom because the table rises. A
// level of -20 dB passes -96, -78, -60, -48, -36, -30 and -24, so 7 are lit. Silence, at exactly
// -96, passes none.
int32_t LitSegments(double decibels) {
  int32_t lit = 0;
  for (const Segment& segment : kSegmentTable) lit += decibels > segment.threshold ? 1 : 0;
  return lit;
}

void ChannelStripColumn::Build(TObject& parent, int32_t column, const ScreenLayout& layout,
                               const InterfaceImages& images) {
  left_ = column * kWidth;
  buttonFaces_ = &images.mixerButtons;
  const SharedPictures& pictures = Pictures();
  labelText_.SetFlags(kFlagVisible | kFlagHasCaption);
  labelText_.SetBounds(left_, 19, kWidth, 16);
  parent.AddChild(&labelText_);
  // Without the knob picture the layout falls back to a width of 28, so the control keeps its
  // place and size.
  const int32_t knob = pictures.knob28 ? pictures.knob28->width : 28;
  pan_.SetKnobStrips(pictures.knob28.get(), pictures.knob28Mask.get());
  pan_.SetKnobRange(0, MixerState::kLevelMax);
  pan_.SetKnobRadius(knob / 2);
  pan_.SetFlags(kFlagVisible | kFlagHasCaption);
  // Centres the knob in the column: at 28 pixels wide it starts 20 - 14 = 6 pixels in. The ten
  // extra pixels of height are for the caption below it.
  pan_.SetBounds(left_ + kWidth / 2 - knob / 2, 42, knob, knob + 10);
  parent.AddChild(&pan_);
  // Mute and solo toggle on one picture column each; aux and inserts have a pair of columns, 2 and
  // 3, 4 and 5, between which Refresh switches.
  PlaceImageButton(mute_, parent, kMuteId, images.mixerButtons, 0, left_ + 3, 80, 16, 18, kButtonToggle);
  PlaceImageButton(solo_, parent, kSoloId, images.mixerButtons, 1, left_ + 21, 80, 17, 20, kButtonToggle);
  PlaceImageButton(aux_, parent, kAuxId, images.mixerButtons, 2, left_ + 3, 100, 16, 18);
  PlaceImageButton(inserts_, parent, kInsertsId, images.mixerButtons, 4, left_ + 21, 100, 16, 18);
  // Ten pixels shorter than H - 168, so that its caption clears the strip scroll bar below it.
  const int32_t faderHeight = layout.height - 168 - kCaptionRoom;
  volume_.SetThumbStrip(&pictures.faderThumb);
  volume_.SetScrollRange(0, MixerState::kLevelMax, 0);
  volume_.SetFlags(kFlagVisible | kFlagHasCaption);
  volume_.SetBounds(left_ + 14, 120, 14, faderHeight);
  parent.AddChild(&volume_);
  // The last pixel row of the fader, so that meter and fader stand on one line. With a layout 480
  // high the fader is 302 high and this is 120 + 302 - 1 = 421.
  meterBottom_ = 120 + faderHeight - 1;
}

void ChannelStripColumn::Refresh(int32_t strip, const MixerState& mixer, bool anyInsertOn, const TObject* held,
                                 bool greyCaptions) {
  const bool master = strip == MixerState::kMasterStrip;
  // The label is formatted only when the strip changes; strip_ starts at -1, so the first refresh
  // sets it.
  if (strip != strip_) {
    strip_ = strip;
    char text[24];
    if (master) {
      snprintf(text, sizeof text, "#FFFFFFMaster");
    } else {
      snprintf(text, sizeof text, "#FFFFFFCH-%02d", strip + 1);
    }
    label_ = text;
    labelText_.SetCaption(0, label_.c_str(), kCaptionInside);
  }
  // The ids move with the strip, so a command names the mixer strip and not the column: mute on
  // strip 3 is 563. The bases lie 30 apart, so strip numbers must stay below 30 or the ranges
  // would overlap.
  const auto id = [strip](ControlId base) { return static_cast<uint16_t>(base + strip); };
  pan_.SetCaption(id(kPanId), greyCaptions ? "#C0C0C0Pan" : "#FFFFFFPan", kCaptionBelow | kCaptionInside);
  volume_.SetCaption(id(kVolumeId), greyCaptions ? "#C0C0C0Vol" : "#FFFFFFVol", kCaptionBelow);
  mute_.SetCaption(id(kMuteId), nullptr, 0);
  solo_.SetCaption(id(kSoloId), nullptr, 0);
  aux_.SetCaption(id(kAuxId), nullptr, 0);
  inserts_.SetCaption(id(kInsertsId), nullptr, 0);
  const ChannelStrip& channel = mixer.strips[static_cast<size_t>(strip)];
  if (held != &pan_) pan_.SetKnobValue(channel.pan);
  // The scroll value runs against the volume: full volume is 0 and silence is kLevelMax. Code that
  // reads the fader has to turn it round again.
  if (held != &volume_) volume_.SetScrollValue(MixerState::kLevelMax - channel.volume);
  // The master has no mute or solo of its own: its bits would mute nothing and solo away every track.
  for (UIButton* button : {&mute_, &solo_})
    button->SetFlags(master ? button->Flags() & ~kFlagVisible : button->Flags() | kFlagVisible);
  // For the master both are switched off as well as hidden, so no on state stays behind from the
  // strip shown before.
  SetOn(mute_, !master && mixer.IsMuted(strip));
  SetOn(solo_, !master && mixer.IsSoloed(strip));
  // One bus is enough to light the aux button. The master looks at the buses' returns, the other
  // strips at their own sends.
  bool anyAux = false;
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus)
    anyAux |= (master ? mixer.auxReturnOn[static_cast<size_t>(bus)] : channel.auxSendOn[static_cast<size_t>(bus)]) != 0;
  aux_.SetButtonImage(buttonFaces_, anyAux ? 3 : 2);
  inserts_.SetButtonImage(buttonFaces_, anyInsertOn ? 5 : 4);
}

// Every segment is painted, lit or not, so a falling level needs no erasing. Each one sits 5
// pixels above the last, and all 13 take 13 * 3 + 12 * 2 = 63 pixels.
void ChannelStripColumn::DrawMeter(Surface& surface, int32_t peak) const {
  const int32_t lit = LitSegments(MeterDecibels(peak));
  for (int32_t i = 0; i < kSegments; ++i) {
    const int32_t bottom = meterBottom_ - i * (kSegmentHeight + kSegmentGap);
    FillRect(surface, left_ + kMeterLeft, bottom - kSegmentHeight + 1, left_ + kMeterLeft + kMeterWidth - 1, bottom,
             SegmentColour(kSegmentTable[i], i < lit));
  }
}
