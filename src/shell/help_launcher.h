// The help file that the Help command shows, and its launch.
#pragma once

#include "platform/afx/cstring.h"

// The help file's absolute file: address with its first topic; empty when the file is not found.
CString GetHelpFileUrl();
// Opens the help file in the desktop's viewer; a failure to start it is ignored.
void LaunchHelpFile();
