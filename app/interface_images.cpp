/*
 * Loads the main screen's pictures by resource number, cuts them into strips of cells and sets up
 * buttons that draw from a strip. The loaded surfaces are kept as members beside their strips,
 * while the strips shared with the dialogs are bound by reference to Pictures().
 */
#include "app/interface_images.h"

#include "ui/images.h"
#include "ui/shared_pictures.h"
#include "ui/palette.h"

SurfacePtr InterfaceImages::Load(int id) {
  return LoadImageResource(id, kBitmapResource);
}

InterfaceImages::InterfaceImages()
    : zoom(Pictures().zoomButtons),
      arrowsVertical(Pictures().arrowsVertical),
      arrowsHorizontal(Pictures().arrowsHorizontal),
      sliderThumb(Pictures().sliderThumb),
      transportImage_(Load(119)),
      tabImage_(Load(120)),
      closeImage_(Load(152)),
      mixerImage_(Load(158)),
      markerImage_(Load(174)) {
  // The two counts are columns and then rows, so they must match how each picture is divided.
  MakeImageStrip(transport, transportImage_.get(), 8, 3, 0);
  MakeImageStrip(tabs, tabImage_.get(), 5, 3, 0);
  MakeImageStrip(close, closeImage_.get(), 1, 2, kImageTransparencyKey);
  MakeImageStrip(mixerButtons, mixerImage_.get(), 8, 2, kImageTransparencyKey);
  MakeImageStrip(markers, markerImage_.get(), 3, 1, 0);
}

// The button stays the caller's own object; the parent is given only its address.
void PlaceImageButton(UIButton& button, TObject& parent, uint16_t id, const ImageStrip& strip, int32_t column,
                      int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style) {
  button.SetCaption(id, nullptr, 0);
  button.SetButtonImage(&strip, column);
  button.SetButtonStyle(style);
  button.SetBounds(x, y, width, height);
  parent.AddChild(&button);
}
