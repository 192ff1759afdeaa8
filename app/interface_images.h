#pragma once
// The pictures of the main screen, loaded once from the program's resources and cut into their cells. A
// missing picture leaves its strip empty, which draws nothing.
#include "platform/surface.h"
#include "ui/button.h"
#include "ui/image_strip.h"

// A button drawn from a column of a strip (row 0 on, row 1 off), placed in `parent`.
void PlaceImageButton(UIButton& button, TObject& parent, uint16_t id, const ImageStrip& strip, int32_t column,
                      int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style = 0);

struct InterfaceImages {
  InterfaceImages();

  ImageStrip transport;       // eight buttons in image order; rows normal, pressed, lit
  ImageStrip tabs;            // five tabs; rows normal, pressed, lit
  const ImageStrip& zoom;     // zoom in, zoom out; rows pressed, normal; shared with the dialogs
  ImageStrip close;           // one column; rows normal, pressed
  ImageStrip mixerButtons;    // M, S, E, I ...; rows on, off
  ImageStrip markers;         // triangle, flag, loop tag
  const ImageStrip& arrowsVertical;  // up, down; shared with the dialogs
  const ImageStrip& arrowsHorizontal;
  const ImageStrip& sliderThumb;  // shared with the dialogs

 private:
  SurfacePtr Load(int id);
  SurfacePtr transportImage_, tabImage_, closeImage_, mixerImage_, markerImage_;
};
