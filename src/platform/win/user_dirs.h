// The user's folders on the host system.
#pragma once

#include <string>

// The program's folder in the user's configuration folder: $XDG_CONFIG_HOME/talword, or
// ~/.config/talword when that variable is unset or not an absolute path. Empty when neither is
// available. No trailing separator.
std::u16string GetUserConfigDir();
// Creates that folder (and its parents) when missing; false when it cannot be had.
bool CreateUserConfigDir();
