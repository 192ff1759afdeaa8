/*
 * Takes the X11 socket from SDL's native window details, which SDL fills in only for a caller that
 * states its version.
 */
#include "platform/sdl/display_connection.h"

#include <SDL2/SDL_syswm.h>

int DisplayConnectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}
