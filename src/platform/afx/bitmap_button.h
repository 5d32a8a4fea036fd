// CBitmapButton: an owner-drawn button that shows one of up to four bitmaps: up, down (pressed),
// focused and disabled. AutoLoad attaches it to a dialog's button and loads the bitmaps named by the
// button's caption followed by "U", "D", "F" and "X".
#pragma once

#include "platform/afx/controls.h"
#include "platform/afx/gdi_object.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
  public:
    BOOL LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel = nullptr,
                     LPCWSTR lpszBitmapResourceFocus = nullptr, LPCWSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // The button takes the size of its up bitmap.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  protected:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
