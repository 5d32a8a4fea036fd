// Making tables: the default cell format of the settings, table frames anchored in text or drawn
// as floating frames, and the default border record of a new table.
#pragma once

#include "platform/win/types.h"
#include "tables/table_cell.h"

class CTalDoc;
class TLDBrush;
class TLFrame;
class TLPage;
struct TLCellAttr;

// The settings' format of new cells: text insets, vertical alignment, the six border lines (left,
// top, right, bottom, inner vertical, inner horizontal), the fill and whether new cells take it.
struct TLCellDefaults {
    int m_nInset[4];
    DWORD m_nVAlign;
    TLCellLine m_Lines[6];
    const TLDBrush* m_pFill;
    BOOL m_bFill;
};

// The defaults as the settings hold them now.
TLCellDefaults GetCellDefaults();

// A new table frame (kind 15, in no list) holding one part of rows x cols cells over the rectangle.
// With a template frame it takes that frame's writing direction, anchoring, margins and shape, and
// its part's column count, lock and title rows; rows 0 gives an empty part. nullptr on failure.
TLFrame* CreateTableFrame(CTalDoc* doc, TLPage* page, TLFrame* templateFrame, const WCHAR* name, int linkId,
                          int left, int top, int right, int bottom, int rows, int cols);
// A floating table frame over a drawn rectangle, clamped into the paper and at least one text line
// high, added to the page's object frames. nullptr without a name or on failure.
TLFrame* CreateTableFrameInRect(CTalDoc* doc, TLPage* page, const WCHAR* name, int linkId, int left, int top,
                                int right, int bottom, int rows, int cols);
// The border record a new table's cells get from the defaults.
void InitTableCellAttributes(TLCellAttr* record, const TLCellDefaults* defaults);
