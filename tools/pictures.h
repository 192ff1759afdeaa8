#pragma once
#include "platform/surface.h"
#include "tools/canvas.h"
#include "tools/picture_catalogue.h"

// Draws the catalogue's picture at its size, or null for an unknown id. Labels are drawn with the program's
// fonts, so LoadFont must have filled FontSmall, FontMedium and FontLarge.
SurfacePtr DrawPicture(const PictureEntry& entry);

// The drawers, by group.
SurfacePtr DrawTransportButtons();
SurfacePtr DrawViewTabs();
SurfacePtr DrawCheckBoxes();
SurfacePtr DrawArrows(bool vertical, bool light);
SurfacePtr DrawZoomButtons();
SurfacePtr DrawCloseButton();
SurfacePtr DrawMixerButtons();
SurfacePtr DrawLeds();
SurfacePtr DrawListIcons();
SurfacePtr DrawFlatSliderThumb();
SurfacePtr DrawSliderThumb();
SurfacePtr DrawFaderThumb();
SurfacePtr DrawMeterPalette();
SurfacePtr DrawMarkers();
SurfacePtr DrawEditTools();
SurfacePtr DrawKnobStrip(int32_t size);
SurfacePtr DrawKnobMaskStrip(int32_t size);
SurfacePtr DrawTitle();
// The program's mark, `size` wide at (x, y): a rounded square holding seven waveform bars. Also the
// program's icon.
void DrawMark(Surface& surface, float x, float y, float size);
// The mark's outline.
Shape MarkOutline(float x, float y, float size);
SurfacePtr DrawBanner();
