// The drawing of a 3.00 picture of kind 3 as its bytes hold it: a head, then a tree of objects, each
// a 92-byte head and the blocks its kind has. Reading it makes nothing: the objects are checked
// against the drawing's data and kept as places in those bytes, for the frames to be made from.
#pragma once

#include <vector>

#include "platform/win/types.h"

// Object kinds of a drawing.
enum HwpDrawingKind {
    HWP_DRAW_GROUP = 0,
    HWP_DRAW_LINE = 1,
    HWP_DRAW_RECT = 2,
    HWP_DRAW_ELLIPSE = 3,
    HWP_DRAW_ARC = 4,
    HWP_DRAW_POLYGON = 5,
    HWP_DRAW_TEXTBOX = 6,
    HWP_DRAW_CURVE = 7,
};

// Object head fields.
const DWORD kHwpObjKind = 4;
const DWORD kHwpObjLinks = 6;
const DWORD kHwpObjWidth = 16;
const DWORD kHwpObjHeight = 20;
const DWORD kHwpObjX = 24;
const DWORD kHwpObjY = 28;
const DWORD kHwpObjLineStyle = 48;
const DWORD kHwpObjLineColor = 60;
const DWORD kHwpObjLineWidth = 64;
const DWORD kHwpObjFillColor = 68;
const DWORD kHwpObjFillPattern = 72;
const DWORD kHwpObjTextFlags = 88;

// One object: its head, and offsets and lengths of its blocks in the bytes it was read from.
struct HwpDrawingObject {
    const BYTE* head = nullptr;
    WORD kind = HWP_DRAW_GROUP;
    DWORD first = 0;  // kinds 1..7
    DWORD firstLength = 0;
    DWORD second = 0;  // kinds other than 0 and 6
    DWORD secondLength = 0;
    DWORD list = 0;  // kind 6: its paragraph list as stated
    DWORD listLength = 0;
};

// The objects of the drawing from offset to end, in the order they stand; FALSE when a head or a
// block runs outside the drawing's data.
BOOL HwpReadDrawing(const BYTE* data, DWORD offset, DWORD end, std::vector<HwpDrawingObject>* objects);

// Where a polygon's points stand: behind the count in the first block, or, when the first block
// holds the count alone, at the start of the second. FALSE when neither block holds them all.
BOOL HwpPolygonPoints(const BYTE* data, const HwpDrawingObject& object, DWORD* points, DWORD* count);
