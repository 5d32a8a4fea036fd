// The view as far as the operation context uses it: its window, its own operation context, device
// contexts, scrolling, the mode lock and the multi-page layout entry. The view class with its window
// procedure, drawing and commands belongs to the application shell, which grows this class.
#pragma once

#include <memory>

#include "platform/win/types.h"

class CTalDoc;
class TLTalOp;

class CTalView {
  public:
    explicit CTalView(HWND hWnd = nullptr);
    // The document's context forgets the view with it.
    ~CTalView();
    CTalView(const CTalView&) = delete;
    CTalView& operator=(const CTalView&) = delete;

    // First update: the view's own context, a copy of the document's, bound to the document.
    void AttachDocument(CTalDoc* doc);
    CTalDoc* GetDocument() const { return m_pDocument; }
    TLTalOp* GetTalOp() const { return m_pTalOp.get(); }
    HWND GetSafeHwnd() const { return m_hWnd; }

    HDC GetViewDC();
    void ReleaseViewDC(HDC hdc);
    // The view maps one pixel to one logical unit: the rectangle stays as it is.
    void DPtoLPRect(RECT*) const {}
    void DPtoLPSize(SIZE* size) const;
    // Scrolls by device pixels within the scroll range; the context's scroll origin follows.
    void OnScrollBy(SIZE size, BOOL bDoScroll);
    POINT GetScrollPosition() const { return m_ptScrollPos; }
    SIZE GetScrollLimit() const { return m_szScrollLimit; }
    void SetScrollLimit(SIZE limit) { m_szScrollLimit = limit; }
    void LayoutMultiPageView(short pagesAcross);

    BYTE m_nModeLock = 0;  // 2 once the user fixed the edit mode

  private:
    HWND m_hWnd;
    CTalDoc* m_pDocument = nullptr;
    std::unique_ptr<TLTalOp> m_pTalOp;
    POINT m_ptScrollPos = {0, 0};
    SIZE m_szScrollLimit = {0, 0};
};
