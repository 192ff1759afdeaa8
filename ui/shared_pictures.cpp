/*
 * Loads the shared pictures and divides the bitmap sheets into strips of equal cells. The
 * constructor first fills the surfaces, then describes the strips over them; Pictures() builds the
 * one shared instance and hands out a const reference to it. The knobs stay plain surfaces with
 * separate masks, while the strips use a transparency key.
 */
#include "ui/shared_pictures.h"

#include "ui/images.h"
#include "ui/palette.h"

SharedPictures::SharedPictures()
    : knob39(LoadImageResource(171, "GIF")),
      knob39Mask(LoadImageResource(170, "GIF")),
      knob28(LoadImageResource(177, "GIF")),
      knob28Mask(LoadImageResource(176, "GIF")),
      knob55(LoadImageResource(173, "GIF")),
      knob55Mask(LoadImageResource(172, "GIF")),
      ledImage_(LoadImageResource(162, kBitmapResource)),
      faderThumbImage_(LoadImageResource(175, kBitmapResource)),
      sliderThumbImage_(LoadImageResource(164, kBitmapResource)),
      arrowImage_(LoadImageResource(126, kBitmapResource)),
      lightArrowImage_(LoadImageResource(130, kBitmapResource)),
      checkImage_(LoadImageResource(124, kBitmapResource)),
      listIconImage_(LoadImageResource(163, kBitmapResource)),
      horizontalArrowImage_(LoadImageResource(125, kBitmapResource)),
      zoomImage_(LoadImageResource(151, kBitmapResource)),
      toolImage_(LoadImageResource(201, kBitmapResource)) {
  // Strips receive bare pointers, and the private surfaces keep ownership, so both must live in
  // the same object. The counts are columns, then rows: 3, 1 for editTools is three tools side by
  // side.
  MakeImageStrip(leds, ledImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(faderThumb, faderThumbImage_.get(), 1, 1, kImageTransparencyKey);
  MakeImageStrip(sliderThumb, sliderThumbImage_.get(), 1, 1, kImageTransparencyKey);
  MakeImageStrip(arrowsVertical, arrowImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(arrowsVerticalLight, lightArrowImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(checkBoxes, checkImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(listIcons, listIconImage_.get(), 2, 1, kImageTransparencyKey);
  MakeImageStrip(arrowsHorizontal, horizontalArrowImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(zoomButtons, zoomImage_.get(), 2, 2, kImageTransparencyKey);
  MakeImageStrip(editTools, toolImage_.get(), 3, 1, kImageTransparencyKey);
}

const SharedPictures& Pictures() {
  // Built on the first call; later calls return the same object, so references to its members stay
  // good until program exit.
  static const SharedPictures pictures;
  return pictures;
}
