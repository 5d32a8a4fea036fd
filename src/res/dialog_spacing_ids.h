// Control identifiers of the character spacing (205) and line spacing (211) dialogs.
#pragma once

#define IDC_SPACING_VALUE 463
