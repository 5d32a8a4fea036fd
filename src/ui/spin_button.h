// A two-way spin button with auto-repeat: while it is held, every 200 ms it tells its parent which
// half is pressed (1 the upper, 0 the lower) with WM_NOTIFY, code NM_CLICK, an NMVALUE; once more
// when it is released over itself. No dialog places it.
#pragma once

#include "platform/afx/gdi_object.h"
#include "platform/afx/wnd.h"

class CTalSpinButton : public CWnd {
  public:
    enum { kRepeatTimer = 100, kRepeatMs = 200 };
    // State bits: the button holds the pointer; the pointer is inside while it does; the edge is flat.
    enum { kPressed = 0x01, kInside = 0x02, kFlat = 0x04 };

    CTalSpinButton() = default;
    ~CTalSpinButton() override;

    // A child of pParent in a class with the light grey stock brush.
    BOOL Create(CWnd* pParent, UINT nID, const RECT& rect, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    // Takes the bitmap for the face and deletes the one it replaces.
    void SetBitmap(HBITMAP hBitmap);
    DWORD GetState() const { return m_dwState; }

  protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);

    bool IsInside(CPoint point) const;
    // 1 for the upper half, 0 for the lower.
    int HalfAt(CPoint point) const;
    void Notify(int nValue);
    void DrawEdgeNow(bool bRaised);
    void DrawEdgeOn(CDC* pDC, bool bRaised);
    // Ends the press: the timer and the pressed bits go.
    void EndPress();

    CBitmap m_bitmap;
    DWORD m_dwState = 0;

    DECLARE_MESSAGE_MAP()
};
