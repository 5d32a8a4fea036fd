// Identifiers of the bitmaps.
#pragma once

// The 12 x 12 mark drawn where a frame's text does not fit.
#define IDB_OVERFLOW_MARK 139
#define OVERFLOW_MARK_SIZE 12

// 8 x 8 one-bit patterns of the frame drawn around a tracked shape, by outline style.
#define IDB_TRACK_PATTERN_0 125
#define IDB_TRACK_PATTERN_1 130
#define IDB_TRACK_PATTERN_OTHER 126

// Ruler markers: each a mask (drawn with SRCAND) and an image (then SRCINVERT).
#define IDB_RULER_BOX_IMAGE 100
#define IDB_RULER_BOX_MASK 101
#define IDB_RULER_DOWN_IMAGE 102
#define IDB_RULER_DOWN_MASK 103
#define IDB_RULER_UP_IMAGE 104
#define IDB_RULER_UP_MASK 105
#define IDB_RULER_TAB_IMAGE 106
#define IDB_RULER_TAB_LEFT_MASK 107
#define IDB_RULER_TAB_RIGHT_MASK 108
#define IDB_RULER_TAB_CENTER_MASK 109
#define IDB_RULER_TAB_DECIMAL_MASK 110
#define IDB_RULER_TAB_BAR_MASK 111

// The paper orientations of the page setup.
#define IDB_PAPER_PORTRAIT 149
#define IDB_PAPER_LANDSCAPE 150

// The border types of the cell attributes, in the order of their buttons.
#define IDB_BORDER_NONE 159
#define IDB_BORDER_RIGHT 168

// The font technologies of the face list, three glyphs of equal width side by side.
#define IDB_FONT_TYPES 4014
// The drop-down arrow of the picker buttons.
#define IDB_DROP_ARROW 4017
// The strips of the picker panels: line styles, line widths, arrow heads and shadows.
#define IDB_LINE_STYLES 4018
#define IDB_LINE_WIDTHS 4019
#define IDB_ARROW_HEADS 4020
#define IDB_SHADOWS 4021

// The attribute buttons of the find dialog: up, down, focused and disabled.
#define IDB_FIND_ATTR_UP u"IDB_FR_FINDATTRU"
#define IDB_FIND_ATTR_DOWN u"IDB_FR_FINDATTRD"
#define IDB_FIND_ATTR_FOCUS u"IDB_FR_FINDATTRF"
#define IDB_FIND_ATTR_DISABLED u"IDB_FR_FINDATTRX"
