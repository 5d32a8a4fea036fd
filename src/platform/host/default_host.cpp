/*
 * Chooses the starting host, with a screen of 800 by 600 either way.
 */
#include "platform/host/default_host.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/headless_host.h"
#include "platform/host/sdl_host.h"
#include "platform/win/host.h"

std::unique_ptr<Host> HostCreateDefault() {
    const char* headless = std::getenv("TAL_HEADLESS");
    // Only the exact value "1" skips SDL; "0" or "true" still tries it.
    if (!(headless && std::strcmp(headless, "1") == 0))
        if (auto sdl = SdlHost::Create(800, 600)) return sdl;
    return std::make_unique<HeadlessHost>(800, 600);
}
