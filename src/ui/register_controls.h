// The window classes of the program's own controls, registered once at start-up before any dialog.
#pragma once

#include "platform/win/types.h"

void RegisterTalControls(HINSTANCE hInstance);
