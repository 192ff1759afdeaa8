#pragma once
#include <SDL2/SDL.h>

// The file descriptor of the window's X11 connection, which becomes readable when the display sends
// events; -1 when the window is not on X11. (Kept apart: the X11 headers' names clash with the program's.)
int DisplayConnectionFd(SDL_Window* window);
