/*
 * Builds the Setup menu's string, adding the landscape item between the switches and the dialogs
 * only when the display isn't square.
 */
#include "app/menus.h"

std::string SetupMenu(bool squareDisplay) {
  std::string menu =
      "01?Metronome,04?Count In,05?Follow Cursor,08?Record Monitor,09?Bars+Beats,10?Show Clip Labels,"
      "11?Render Clip Previews,12?Loop Mode,13?Mute Tracks During Record,14?Synchronize Audio Threads,";
  if (!squareDisplay) menu += "06?Landscape Mode,";
  return menu + "00,02Metronome Setup...,03Audio Setup...,00,07Speed Test...,00,15About";
}
