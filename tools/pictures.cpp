/*
 * Picks the drawer for a catalogue entry by its id alone. The entry's width and height are not
 * read, so the sizes passed or built into the drawers must agree with the catalogue by themselves.
 * An id without a case gives null.
 */
#include "tools/pictures.h"

SurfacePtr DrawPicture(const PictureEntry& entry) {
  switch (entry.id) {
    case 119:
      return DrawTransportButtons();
    case 120:
      return DrawViewTabs();
    case 124:
      return DrawCheckBoxes();
    case 125:
      return DrawArrows(false, false);
    case 126:
      return DrawArrows(true, false);
    case 130:
      return DrawArrows(true, true);
    case 151:
      return DrawZoomButtons();
    case 152:
      return DrawCloseButton();
    case 156:
      return DrawFlatSliderThumb();
    case 158:
      return DrawMixerButtons();
    case 162:
      return DrawLeds();
    case 163:
      return DrawListIcons();
    case 164:
      return DrawSliderThumb();
    case 165:
      return DrawMeterPalette();
    // A mask and its knob must get the same size, because both derive their geometry from it.
    case 170:
      return DrawKnobMaskStrip(39);
    case 171:
      return DrawKnobStrip(39);
    case 172:
      return DrawKnobMaskStrip(55);
    case 173:
      return DrawKnobStrip(55);
    case 174:
      return DrawMarkers();
    case 175:
      return DrawFaderThumb();
    case 176:
      return DrawKnobMaskStrip(28);
    case 177:
      return DrawKnobStrip(28);
    case 200:
      return DrawTitle();
    case 201:
      return DrawEditTools();
    case 205:
      return DrawBanner();
    default:
      return nullptr;
  }
}
