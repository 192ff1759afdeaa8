#pragma once
// Page 1: the wave editor. For now it shows the clip opened from the track view, its name and its waveform;
// the editing commands come with the editor's own screen.
#include <cstdint>

#include "app/page.h"

class MainScreen;

class EditorPage : public Page {
 public:
  explicit EditorPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& /*container*/, const ScreenLayout& layout) override { layout_ = layout; }
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;

  void LoadClip(int32_t clip) { clip_ = clip; }
  int32_t Clip() const { return clip_; }

 private:
  MainScreen& screen_;
  ScreenLayout layout_;
  int32_t clip_ = 0;
};
