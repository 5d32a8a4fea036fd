// The colour of a pixel of the desktop window's surface as shown, for the tests that run under a
// display.
#pragma once

#include <SDL.h>

#include "platform/host/sdl_host.h"
#include "platform/win/gdi_defs.h"
#include "platform/win/types.h"

inline COLORREF ShownPixel(SdlHost* host, int x, int y) {
    host->Present();
    SDL_Surface* shown = SDL_GetWindowSurface(host->Window());
    if (!shown || SDL_LockSurface(shown) != 0) return CLR_INVALID;
    Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(px, shown->format, &r, &g, &b);
    SDL_UnlockSurface(shown);
    return RGB(r, g, b);
}
