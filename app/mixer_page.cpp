/*
 * Shows a window of mixer strips, starting at firstStrip_, in a fixed row of columns and writes
 * the controls' changes back to the project's mixer state. Command changes the state or opens a
 * dialog, then RefreshStrips reads the state back into the columns. The same read-back runs on
 * every Refresh, so changes made elsewhere appear too. Control ids carry the strip number, not the
 * column, so scrolling doesn't affect how Command finds its strip.
 */
#include "app/mixer_page.h"

#include <cstdio>
#include <string>

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/mixer_commands.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "dialogs/aux_levels_dialog.h"
#include "dialogs/track_insert_dialog.h"
#include "effects/effect_types.h"

namespace {

// The upper end is excluded, and the sum is computed as a 32-bit integer, so it can't wrap at 16
// bits.
bool InRange(uint16_t id, uint16_t base, int32_t count) {
  return id >= base && id < base + count;
}

}  // namespace

Vantrel& MixerPage::App() {
  return screen_.App();
}

void MixerPage::Build(TObject& container, const ScreenLayout& layout) {
  layout_ = layout;
  for (int32_t column = 0; column < layout.visibleStrips; ++column)
    columns_[static_cast<size_t>(column)].Build(container, column, layout, screen_.Images());
  scroll_.SetCaption(kScrollId, nullptr, 0);
  scroll_.SetScrollStyle(kScrollHorizontal);
  scroll_.SetArrowStrip(&screen_.Images().arrowsHorizontal);
  scroll_.SetBounds(0, layout.height - 42, layout.width - 1, 14);
  scroll_.SetScrollRange(0, MixerState::kStrips, layout.visibleStrips);
  container.AddChild(&scroll_);
  // Build can run again for a wider display, where the old scroll position could run past the last
  // strip. With 13 strips and 10 visible, a first strip of 5 becomes 3.
  firstStrip_ = std::min(firstStrip_, MixerState::kStrips - layout.visibleStrips);
  scroll_.SetScrollValue(firstStrip_);
  refreshed_ = false;
  RefreshStrips();
}

const char* MixerPage::EditMenu() const {
  return kMixerEditMenu;
}

void MixerPage::EditCommand(int32_t item, Point /*origin*/) {
  MixerEditCommand(App(), item);
  // Both resets also scroll back to the first strip; the other items leave the view where it was.
  if (item == kResetMixerItem || item == kResetPanAndFadersItem) {
    firstStrip_ = 0;
    scroll_.SetScrollValue(0);
  }
  RefreshStrips();
}

void MixerPage::Shown() {
  refreshed_ = true;
  RefreshStrips();
}

void MixerPage::RefreshStrips() {
  const MixerState& mixer = App().Doc().mixer;
  const TObject* held = screen_.Desktop().CaptureHolder();
  for (int32_t column = 0; column < layout_.visibleStrips; ++column) {
    const int32_t strip = firstStrip_ + column;
    bool anyInsert = false;
    // insertOn has rows for the tracks only, so the master strip must not be looked up there and
    // counts as having no insert.
    if (strip < MixerState::kTracks) {
      for (const SharedWord& on : mixer.insertOn[static_cast<size_t>(strip)]) anyInsert |= on != 0;
    }
    columns_[static_cast<size_t>(column)].Refresh(strip, mixer, anyInsert, held, refreshed_);
  }
}

void MixerPage::Refresh(const EngineSnapshot& /*engine*/) {
  RefreshStrips();
}

void MixerPage::PaintContent(Surface& surface, const EngineSnapshot& engine) {
  for (int32_t column = 0; column < layout_.visibleStrips; ++column) {
    const ChannelStripColumn& strip = columns_[static_cast<size_t>(column)];
    // The meter is picked by the strip the column shows: scrolled to strip 3, column 0 draws meter
    // 3.
    strip.DrawMeter(surface, engine.meters[static_cast<size_t>(strip.Strip())]);
  }
}

// Fills the dialog with pointers into the mixer state rather than copies, so what it writes
// through them lands in the project directly. The master strip gets the three aux returns in place
// of sends.
void MixerPage::OpenAuxDialog(int32_t strip) {
  Vantrel& app = App();
  MixerState& mixer = app.Doc().mixer;
  const bool master = strip == MixerState::kMasterStrip;
  AuxLevels levels;
  for (int32_t bus = 0; bus < MixerState::kAuxBuses; ++bus) {
    const auto index = static_cast<size_t>(bus);
    ChannelStrip& channel = mixer.strips[static_cast<size_t>(strip)];
    levels.level[index] = master ? &mixer.auxReturn[index] : &channel.auxSend[index];
    levels.on[index] = master ? &mixer.auxReturnOn[index] : &channel.auxSendOn[index];
    const char* name = EffectTypeName(app.Effects().BusType(bus));
    // A bus whose effect type has no name is captioned "No Effect", which also keeps a null
    // pointer out of the string.
    levels.captions[index] = std::string("#FFFFFF") + (name ? name : "No Effect");
  }
  char title[40];
  snprintf(title, sizeof title, "Channel %02d: Aux Sends", strip + 1);
  AuxLevelsDialog(app.GetDisplay(), *app.GetWindow(), master ? "Aux Returns 1-3" : title,
                  master ? "Master" : "Aux 1-3", levels);
}

// What lparam holds depends on the control: a number for faders and pans, the button itself for
// mute and solo. The branches that change the state end in the shared refresh at the bottom.
void MixerPage::Command(uint16_t id, uint16_t /*code*/, intptr_t lparam) {
  Vantrel& app = App();
  MixerState& mixer = app.Doc().mixer;
  const auto value = static_cast<int32_t>(lparam);
  if (InRange(id, ChannelStripColumn::kVolumeId, MixerState::kStrips)) {
    // The fader's value counts down from the top, so 0 stores kLevelMax and kLevelMax stores 0.
    mixer.strips[static_cast<size_t>(id - ChannelStripColumn::kVolumeId)].volume = MixerState::kLevelMax - value;
  } else if (InRange(id, ChannelStripColumn::kPanId, MixerState::kStrips)) {
    mixer.strips[static_cast<size_t>(id - ChannelStripColumn::kPanId)].pan = value;
  } else if (InRange(id, ChannelStripColumn::kMuteId, MixerState::kTracks)) {
    mixer.SetMute(id - ChannelStripColumn::kMuteId, reinterpret_cast<UIButton*>(lparam)->TestStyle(kButtonOn));
  } else if (InRange(id, ChannelStripColumn::kSoloId, MixerState::kTracks)) {
    mixer.SetSolo(id - ChannelStripColumn::kSoloId, reinterpret_cast<UIButton*>(lparam)->TestStyle(kButtonOn));
  } else if (id == kScrollId) {
    firstStrip_ = scroll_.GetScrollValue();
  } else if (!app.GetWindow()->System().Interactive()) {
    return;  // the dialogs need someone at the screen
  } else if (InRange(id, ChannelStripColumn::kAuxId, MixerState::kStrips)) {
    OpenAuxDialog(id - ChannelStripColumn::kAuxId);
  } else if (InRange(id, ChannelStripColumn::kInsertsId, MixerState::kTracks)) {
    TrackInsertDialog(app.GetDisplay(), *app.GetWindow(), id - ChannelStripColumn::kInsertsId, app.Effects(), mixer);
  }
  // The track view's mute and solo buttons follow too.
  static_cast<TrackViewPage&>(screen_.PageAt(MainScreen::kTrackPage)).RefreshTrackButtons();
  RefreshStrips();
}
