#pragma once
// The pictures that panels and dialogs share, loaded from the program's resources the first time they are
// asked for (on the UI thread) and kept for the program's life. A missing picture leaves its surface null,
// which draws nothing.
#include "platform/surface.h"
#include "ui/image_strip.h"

struct SharedPictures {
  SharedPictures();

  SurfacePtr knob39, knob39Mask;  // 63 frames of the 39-pixel knob, and their masks
  int32_t Knob39Width() const { return knob39 ? knob39->width : 39; }
  SurfacePtr knob28, knob28Mask;  // the 28-pixel knob
  SurfacePtr knob55, knob55Mask;  // the 55-pixel knob
  ImageStrip leds;                // green, red; rows lit, unlit
  ImageStrip faderThumb;          // the vertical faders' thumb
  ImageStrip sliderThumb;         // the horizontal sliders' thumb
  ImageStrip arrowsVertical;      // up, down; rows pressed, normal
  ImageStrip arrowsVerticalLight; // the same, drawn for dark boxes
  ImageStrip checkBoxes;          // the lists' check boxes: row 0 ticked, row 1 not
  ImageStrip listIcons;           // a list's folder and document icons
  ImageStrip arrowsHorizontal;    // left, right; rows pressed, normal
  ImageStrip zoomButtons;         // zoom in, zoom out; rows pressed, normal
  ImageStrip editTools;           // the arrow, the pencil and the eraser

 private:
  SurfacePtr ledImage_, faderThumbImage_, sliderThumbImage_, arrowImage_, lightArrowImage_, checkImage_,
      listIconImage_, horizontalArrowImage_, zoomImage_, toolImage_;
};

const SharedPictures& Pictures();
