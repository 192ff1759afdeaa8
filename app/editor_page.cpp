/*
 * Paints the clip chosen with LoadClip, its number and label on top and its waveform below, or "No
 * clip" while the number is zero or less.
 */
#include "app/editor_page.h"

#include <cstdio>

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "ui/font.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"

void EditorPage::PaintContent(Surface& surface, const EngineSnapshot& /*engine*/) {
  if (clip_ <= 0) {
    DrawText(FontMedium, surface, 5, 18, "No clip", 0xFFFF, 0);
    return;
  }
  Document& doc = screen_.App().Doc();
  char name[96];
  const std::string label = doc.thumbnails.LabelOf(clip_);
  snprintf(name, sizeof name, "Clip %02d %s", clip_, label.c_str());
  DrawText(FontMedium, surface, 5, 18, name, 0xFFFF, 0);
  const Rect area{21, layout_.RowTop(0), layout_.width - ScreenLayout::kRightBand, layout_.RowsBottom()};
  ThumbnailView view;
  view.area = area;
  view.centreY = (area.top + area.bottom) / 2;
  // Leaves two pixels free above and below the wave: an area 200 high gives a half height of 98.
  view.halfHeight = (area.bottom - area.top) / 2 - 2;
  view.colour = 0x07E0;
  view.highlight = 0x07E0;
  doc.thumbnails.Draw(surface, doc.pool.Folder(), doc.song, clip_, view);
}
