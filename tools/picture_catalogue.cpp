/*
 * Holds the fixed table that ties each picture's id to its file, size, grid of cells and kind of
 * transparency. The generator walks it through PictureCatalogue, draws each entry by its id and
 * compares the result with the width and height given here. A new row therefore also needs a case
 * in DrawPicture, or the generator reports an error for it.
 */
#include "tools/picture_catalogue.h"

namespace {

using enum PictureKey;

constexpr PictureEntry kPictures[] = {
    {119, "transport_buttons.bmp", 240, 90, 8, 3, kNone, 0,
     "transport: play, stop, to end, pause, to start, forward, rewind, record / normal, pressed, lit"},
    {120, "view_tabs.bmp", 240, 66, 5, 3, kNone, 0,
     "view tabs: Track, Editor, Monitor, Mixer, Aux FX / normal, pressed, lit"},
    {124, "check_boxes.bmp", 26, 24, 2, 2, kMagenta, 0,
     "check boxes: radio square, cross / ticked, not ticked"},
    {125, "arrows_horizontal.bmp", 30, 30, 2, 2, kMagenta, 0, "left and right arrows / pressed, normal"},
    {126, "arrows_vertical.bmp", 30, 30, 2, 2, kMagenta, 0, "up and down arrows / pressed, normal"},
    {130, "arrows_vertical_light.bmp", 30, 30, 2, 2, kMagenta, 0, "up and down arrows, light on dark"},
    {151, "zoom_buttons.bmp", 30, 30, 2, 2, kMagenta, 0, "zoom in, zoom out / pressed, normal"},
    {152, "close_button.bmp", 17, 34, 1, 2, kMagenta, 0, "close / pressed, normal"},
    {156, "flat_slider_thumb.bmp", 25, 9, 1, 1, kMagenta, 0, "flat slider thumb"},
    {158, "mixer_buttons.bmp", 128, 36, 8, 2, kMagenta, 0,
     "mixer: mute, solo, aux (off, on), inserts (off, on, off, on) / on, off"},
    {162, "leds.bmp", 30, 30, 2, 2, kMagenta, 0, "green and red LEDs / lit, unlit"},
    {163, "list_icons.bmp", 32, 16, 2, 1, kMagenta, 0, "list icons: folder, audio file"},
    {164, "slider_thumb.bmp", 9, 17, 1, 1, kMagenta, 0, "horizontal slider thumb"},
    {165, "meter_palette.bmp", 16, 1, 16, 1, kNone, 0, "level meter colours, quiet to loud"},
    {170, "knob_39_mask.bmp", 39, 2457, 1, 63, kIsMask, 0, "39-pixel knob mask"},
    {171, "knob_39.png", 39, 2457, 1, 63, kMask, 170, "39-pixel knob"},
    {172, "knob_55_mask.png", 55, 3465, 1, 63, kIsMask, 0, "55-pixel knob mask"},
    {173, "knob_55.png", 55, 3465, 1, 63, kMask, 172, "55-pixel knob"},
    {174, "markers.bmp", 21, 9, 3, 1, kBlack, 0, "markers: triangle, flag, loop letter"},
    {175, "fader_thumb.bmp", 20, 11, 1, 1, kMagenta, 0, "mixer fader thumb"},
    {176, "knob_28_mask.bmp", 28, 1764, 1, 63, kIsMask, 0, "28-pixel knob mask"},
    {177, "knob_28.png", 28, 1764, 1, 63, kMask, 176, "28-pixel knob"},
    {200, "title.png", 220, 160, 1, 1, kNone, 0, "title picture"},
    {201, "edit_tools.bmp", 45, 15, 3, 1, kMagenta, 0, "editing tools: pointer, pencil, eraser"},
    {205, "banner.png", 168, 55, 1, 1, kNone, 0, "banner"},
};

}  // namespace

// The span views the constant table without copying it, so it stays valid for the whole run.
std::span<const PictureEntry> PictureCatalogue() {
  return kPictures;
}
