// Control identifiers of the drawing-attribute sheet's pages (253 line and fill, 254 text-frame
// border, 262 text flow), the stand-alone text-flow dialog (218), the colour dialog (220) and the
// line-thickness dialog (212). The line pickers of 253 share their numbers with dialog 238.
#pragma once

#include "res/dialog_line_attr_ids.h"

// Line and fill page.
#define IDC_DRAWATTR_ARROWS 585
#define IDC_DRAWATTR_FILL_COLOR 589
#define IDC_DRAWATTR_SHADOW_COLOR 593
#define IDC_DRAWATTR_SHADOW 2401

// Text-frame border page.
#define IDC_BORDER_AUTO_HEIGHT 548
#define IDC_BORDER_AUTO_WIDTH 549
#define IDC_BORDER_MARGIN 603

// Text flow (page and dialog).
#define IDC_FLOW_TOP 463
#define IDC_FLOW_LEFT 464
#define IDC_FLOW_BOTTOM 465
#define IDC_FLOW_RIGHT 466
#define IDC_FLOW_OVERLAP 504
#define IDC_FLOW_AROUND 505
#define IDC_FLOW_ABOVE_BELOW 506
#define IDC_FLOW_APPLY_ALL 581
#define IDC_FLOW_SINGLE_LINE 596
#define IDC_FLOW_MULTI_LINE 597
#define IDC_FLOW_ANCHORED 630

// Colour dialog.
#define IDC_COLOR_LINE 640
#define IDC_COLOR_FACE 641
#define IDC_COLOR_PATTERN 642
#define IDC_COLOR_SHAPE_PREVIEW 643
#define IDC_COLOR_TEXT 644
#define IDC_COLOR_BACK 645
#define IDC_COLOR_TEXT_PREVIEW 646

// Line-thickness dialog.
#define IDC_LINEWIDTH_VALUE 463
