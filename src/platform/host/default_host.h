// The host a program starts with: the SDL2 host, or the headless one when TAL_HEADLESS=1 is set or
// no display can be opened.
#pragma once

#include <memory>

#include "platform/win/host.h"

std::unique_ptr<Host> HostCreateDefault();
