// Tables of 95/4.5 documents as table holders of the record model: the table record, one cell
// record and one converted text frame per cell, row by row.
#pragma once

#include <functional>

#include "platform/win/types.h"

class TLRecFrame;
class TLRecTable;
struct TL95Frame;
struct TL95Page;
struct TL95Table;

// The frame conversion the table uses for its cell frames (the page given, or the frame's own).
using TL95ConvertFrame = std::function<void(TLRecFrame& dst, TL95Frame& src, TL95Page* page)>;

// Fills dst (table record, rows × columns cells and cell frames) from the 95 table; each cell frame
// gets byte 49 = 1 and is converted by convertFrame with the page, then given its cell's look.
void ConvertTable95(TLRecTable& dst, TL95Table& table, TL95Page* page, const TL95ConvertFrame& convertFrame);

// The width class (0 to 10) of a border width in dots.
int BorderWidthClass95(LONG dots);
// A stored colour word with its first and third bytes exchanged (the fourth dropped).
DWORD SwapColour95(DWORD colour);
