// The layout of a page's body: margins and up to six groups of up to eight text columns, with the
// separator lines between them. Stored byte for byte (300 bytes) in the page record and the settings.
// The column dialog's preview is drawn by the layout (TLColumn::DrawPreview, layout/column_preview.cpp).
#pragma once

#include "platform/win/types.h"

#define COLUMN_BLOCK_SIZE 300
#define MAX_COLUMN_GROUPS 6
#define MAX_GROUP_COLUMNS 8

class TLColumn {
  public:
    TLColumn();
    ~TLColumn() {}

    void SetDefaults();
    // One of the settings' two page-side blocks: the first for kind 1, the second otherwise.
    void LoadDefault(int kind);

    void ToBytes(BYTE out[COLUMN_BLOCK_SIZE]) const;
    void FromBytes(const BYTE in[COLUMN_BLOCK_SIZE]);

    // Codes 0 left, 1 right, 7 top, 8 bottom; 0 for any other code.
    int GetMargin(int code) const;
    // Leading groups with columns.
    int GetGroupCount() const;
    int GetColumnCount(int group) const;
    // Rectangles of the present columns; absent ones are left untouched.
    void GetColumnRects(RECT out[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS], int paperWidth) const;
    // The column whose rectangle holds the centre of a frame's rectangle.
    int FindColumnOfFrame(const RECT& frameRect, int paperWidth, int* group, int* column) const;
    void NumberColumns();
    void ClearGroupsFrom(int group);
    void SplitColumns(int group, int count, int length, int gap);
    void SplitGroupWidths(const RECT* paper, int count, int gap);
    void SplitAllGroups(const RECT* paper, int group, int count, int gap);
    void SetGroupCount(int mode, const RECT* paper, int groupGap, int columnGap);
    void MergeGroups();
    // The separator line after a group or after a column of a group.
    int GetGroupRect(int group, const SIZE* paper, POINT* a, POINT* b) const;
    int GetColumnRect(int group, int column, const SIZE* paper, POINT* a, POINT* b) const;
    void MmToTwips();
    void TwipsToMm();
    // The column layout for the column dialog's preview: dotted outlines with the column numbers.
    void DrawPreview(HDC dc, int paperWidth, int x0, int y0, float scale) const;

    WORD m_wTop, m_wBottom, m_wLeft, m_wRight;
    BYTE m_nColumns[MAX_COLUMN_GROUPS];
    BYTE m_bVertical;
    BYTE m_nReserved15;
    WORD m_wGroupSize[MAX_COLUMN_GROUPS];
    WORD m_wGroupGap[MAX_COLUMN_GROUPS];
    WORD m_wLength[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    WORD m_wGap[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    BYTE m_nNumber[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    BYTE m_nGroupLineStyle;
    BYTE m_nColumnLineStyle;
    BYTE m_nReserved282[2];
    LONG m_nGroupLineWidth;
    LONG m_nColumnLineWidth;
    LONG m_nGroupLineColor;
    LONG m_nColumnLineColor;

  private:
    void Clear();
    int GroupOffset(int group) const;
    void ConvertLengths(int num, int den);
};

// Divides length into count parts with gap between neighbours; parts before the remainder get one
// twip more. The gap after the last part is left alone.
void DivideEqually(WORD* parts, WORD* gaps, int count, int length, int gap);
