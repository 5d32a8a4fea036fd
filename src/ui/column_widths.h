// The column page's arithmetic on one group's widths and gaps.
#pragma once

#include "platform/win/types.h"

class TLColumn;

// The least width of a column; gaps give up what they have above it too when the room is short.
constexpr int kMinColumnEntry = 5;

// The widths of count columns and the gaps between them, added up.
int ColumnEntriesSum(const WORD* lengths, const WORD* gaps, int count);
// Makes the entries fit the room: the excess is taken from the last entry backwards, each giving up
// what it has above the minimum before the one before it is touched. When even that is not enough
// every entry ends at the minimum (or below it, as it was).
void FitColumnEntries(WORD* lengths, WORD* gaps, int count, int room);
// dst takes src's columns, groups, direction and separator lines; dst's margins stay (a left-hand
// page's margins mirror a right-hand page's).
void CopyColumnLayout(const TLColumn& src, TLColumn* dst);
