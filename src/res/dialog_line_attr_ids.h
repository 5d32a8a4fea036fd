// Control identifiers of the line-attributes dialog (238).
#pragma once

#define IDC_LINEATTR_COLOR 584
#define IDC_LINEATTR_STYLE 586
#define IDC_LINEATTR_WIDTH 587
#define IDC_LINEATTR_PREVIEW 631
