// A grid of small images from which one is picked: a click on a cell selects it (framed in red) and
// sends WM_COMMAND with the control id to the owner. The drawn grid is cached in a bitmap. Two
// kinds fill the cells with the caller's images: one strip of square images, or several pages of
// strips of which one is shown. No dialog places it.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/afx/wnd.h"

class CTalImageGrid : public CWnd {
  public:
    CTalImageGrid() = default;
    ~CTalImageGrid() override;

    // A bordered child of pOwner with the client edge, told of choices.
    BOOL Create(CWnd* pOwner, UINT nID, const RECT& rect);

    int GetSelected() const { return m_nSelected; }
    // Selects a cell (-1: none) without telling the owner.
    void SetSelected(int nCell);
    // The selected cell's value, -1 when none.
    int GetSelectedValue() const { return m_nSelected < 0 ? -1 : CellValue(m_nSelected); }

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetCellCount() const { return m_nCells; }
    int GetCellSide() const { return m_nCellSide; }
    // A cell's square in client coordinates (after the layout).
    CRect CellRect(int nCell) const;

    virtual void DrawCellFrame(CDC* pDC, int nCell, const CRect& rcCell);
    virtual void DrawGrid(CDC* pDC);
    // The cell under the point (client coordinates), -1 off the cells.
    virtual int HitTest(CPoint point) const;
    virtual void Layout();
    virtual void DrawCellContent(CDC* pDC, int nCell, const CRect& rcCell) = 0;
    // The value a cell stands for: the cell itself, -1 for a cell that holds no image.
    virtual int CellValue(int nCell) const;

  protected:
    // The grid's shape; the next paint lays it out and draws it again.
    void SetCells(int nColumns, int nCells);
    // Drops the cached drawing and repaints.
    void Redraw();
    // Draws one image of a strip of square images centred in the cell on a menu-coloured square.
    static void DrawStripImage(CDC* pDC, CBitmap& strip, int nImage, const CRect& rcCell);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    BOOL m_bCacheValid = FALSE;
    BOOL m_bLayoutNeeded = TRUE;
    int m_nSelected = -1;
    int m_nColumns = 1;
    int m_nCells = 0;
    int m_nRows = 0;
    int m_nCellSide = 0;
    int m_xOffset = 0;
    int m_yOffset = 0;
    CWnd* m_pOwner = nullptr;
    CDC m_dcCache;
    CBitmap m_bmCache;
    // What the cache DC held before the cache bitmap, put back before the bitmap goes.
    HGDIOBJ m_hOldCache = nullptr;
    CRect m_rcDraw;
    UINT m_nID = 0;

    DECLARE_MESSAGE_MAP()
};

// One strip of square images (the strip's height is the side), a cell each.
class CTalImageStripGrid : public CTalImageGrid {
  public:
    // Takes the strip; the cells are the images it holds, nColumns to a row.
    void SetImages(HBITMAP hStrip, int nColumns);
    void DrawCellContent(CDC* pDC, int nCell, const CRect& rcCell) override;

  private:
    CBitmap m_strip;
};

// Pages of images, one shown at a time: the cells are as many as the largest page holds; those
// past the shown page's images stay empty and cannot be chosen.
class CTalImagePageGrid : public CTalImageGrid {
  public:
    // Takes a strip of nImages square images whose first stands for nFirstValue.
    void AddPage(HBITMAP hStrip, int nImages, int nFirstValue);
    void SetColumns(int nColumns);
    // Shows another page; the selection goes.
    void SetPage(int nPage);
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return int(m_pages.size()); }
    // The value the selected image stands for over all pages, -1 when none.
    int GetSelectedPageValue() const;

    void DrawCellContent(CDC* pDC, int nCell, const CRect& rcCell) override;
    int CellValue(int nCell) const override;

  private:
    struct Page {
        std::unique_ptr<CBitmap> pStrip;
        int nImages;
        int nFirstValue;
    };
    void Reshape();

    std::vector<Page> m_pages;
    int m_nPage = 0;
    int m_nPageColumns = 1;
};
