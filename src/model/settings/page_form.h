// A page form: manuscript, letter or grid paper laid over the body text area of every page. The
// form keeps its paper, margins, grid size, line styles and the computed grid line positions. The
// grid is drawn by the layout (TLFormInfo::DrawGrid, layout/page_form_draw.cpp).
#pragma once

#include "platform/afx/arrays.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CDC;

enum TLFormFlag {
    FORM_COVER_PAGE = 0x01,
    FORM_NOTE_AREA = 0x02,
    FORM_KEPT_04 = 0x04,
    FORM_ROW_GAPS = 0x08,
    FORM_PRINT = 0x10,
    FORM_SHOW = 0x20,
    FORM_INDENT = 0x40,
};

enum TLFormKind {
    FORM_KIND_200 = 0,
    FORM_KIND_400 = 1,
    FORM_KIND_600 = 2,
    FORM_KIND_1000 = 3,
    FORM_KIND_LETTER = 4,
    FORM_KIND_GRID = 5,
    FORM_KIND_USER = 6,
};

class TLFormInfo : public CValueObject {
    DECLARE_SERIAL(TLFormInfo)
  public:
    TLFormInfo();
    TLFormInfo(const TLFormInfo&) = default;
    TLFormInfo& operator=(const TLFormInfo&) = default;

    void SetDefaults();
    // Record 0x13000000. A loaded form whose position arrays do not fit its grid is laid out again.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const TLFormInfo& src) { *this = src; }
    // Every field from the paper to the note area height; not the position arrays.
    bool IsEqual(const TLFormInfo* other) const;

    // Paper, kind, orientation of the kind, its grid and style, margins and layout.
    void SetFormKind(int width, int height, BYTE kind);
    void SetGridByKind();
    void SetStyleByKind();
    // Centres the grid on the paper.
    void FitMarginsToGrid();
    // Cell sizes, row gap and position arrays from paper, margins, columns, rows and flags.
    void Layout();

    // Draws the grid into area, the device rectangle of the page's text area.
    void DrawGrid(CDC* dc, const RECT* area) const;

    // Grid snapping for the typesetter; with empty position arrays the value is returned as it is.
    int SnapY(int y) const;
    int GetRowBottom(int y) const;
    int SnapX(int x, bool exact) const;
    int GetOffsetInRow(int y) const;

    LONG m_nPaperWidth;
    LONG m_nPaperHeight;
    RECT m_rcMargins;
    WORD m_wColumns;
    WORD m_wRows;
    BYTE m_byKind;
    BYTE m_byRowGapPercent;
    WORD m_wFlags;
    BYTE m_byOutlineStyle;
    BYTE m_byInnerStyle;
    BYTE m_byOutlineWidth;
    BYTE m_byInnerWidth;
    BYTE m_byOutlineCap;
    BYTE m_byInnerCap;
    WORD m_wSpare;
    COLORREF m_crOutline;
    COLORREF m_crInner;
    LONG m_nCellWidth;
    LONG m_nCellHeight;
    LONG m_nRowGap;
    LONG m_nNoteHeight;
    CDWordArray m_xPositions;  // columns + 1, twips from the left margin
    CDWordArray m_yPositions;  // rows + 1, twips from the top margin

  private:
    bool IsPortrait() const { return m_nPaperHeight >= m_nPaperWidth; }
    bool PositionsFit() const;
    // Usable rows and columns: the grid size bounded by the arrays present.
    int RowCount() const;
    int ColumnCount() const;
};
