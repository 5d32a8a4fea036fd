// Double-buffered painting of the dialogs' owner-drawn preview buttons.
#pragma once

#include <functional>

#include "platform/win/ctl_defs.h"
#include "platform/win/types.h"

class CDC;
class CWnd;

// Paints a preview into a memory device context on a bitmap, which is then copied to the item.
using TLPreviewDraw = std::function<void(HDC, const RECT&)>;

// The preview button nID of a dialog and the bitmap it is painted through: made when the dialog
// starts (Create, from OnInitDialog), deleted with the dialog.
class TLPreviewButton {
  public:
    TLPreviewButton(CWnd* pDialog, int nID) : m_pDialog(pDialog), m_nID(nID) {}
    ~TLPreviewButton();
    TLPreviewButton(const TLPreviewButton&) = delete;
    TLPreviewButton& operator=(const TLPreviewButton&) = delete;

    // A bitmap for the button's client area, compatible with the screen; none without the button.
    void Create();
    // For the button's WM_DRAWITEM: a whole-item request is painted with draw, other requests are
    // ignored; TRUE. FALSE for any other message.
    BOOL OnDrawItem(UINT message, WPARAM wParam, LPARAM lParam, const TLPreviewDraw& draw) const;
    // Paints a whole-item request with draw; other requests are ignored.
    void Paint(const DRAWITEMSTRUCT* dis, const TLPreviewDraw& draw) const;
    // Has the button painted again.
    void Redraw() const;

  private:
    CWnd* m_pDialog;
    int m_nID;
    HBITMAP m_hBitmap = nullptr;
};

// The background of a preview: the item enlarged by one filled with the window colour.
void FillPreviewBackground(HDC dc, const RECT& item);
// A sheet of paper: filled white, outlined black.
void DrawPreviewPaper(HDC dc, const RECT& paper);

// A window's rectangle given in screen coordinates into its client coordinates.
void ScreenToClientRect(CWnd* wnd, RECT* rect);
// A rectangle filled and outlined in one colour.
void FillColorRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color);
// A grid of rows x cols cells of thin solid black lines over the rectangle; the pitch is kept in
// fractions, so the last row and column end on the rectangle's edge.
void DrawGridPreview(CDC* dc, int rows, int cols, int left, int top, int right, int bottom);
