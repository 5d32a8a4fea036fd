// The program's view on a document, as a child of a plain top-level window of the current screen,
// with a client area of the size asked for. The view deletes itself with its window.
#pragma once

#include "model/document/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/geometry.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

class ViewWindow {
  public:
    ViewWindow() = default;
    ~ViewWindow() { reset(); }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // The view after its initial update: its own context, a copy of the document's, bound to it.
    CTalView* Open(CTalDoc* doc, int cx, int cy) {
        reset();
        // The document belongs to the test: losing its view must not close and delete it.
        doc->m_bAutoDelete = FALSE;
        static constexpr LPCWSTR kClass = u"TestViewParent";
        WNDCLASSW wc{};
        if (!GetClassInfoW(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = kClass;
            RegisterClassW(&wc);
        }
        m_hParent = CreateWindowExW(0, kClass, u"", WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cx + 64, cy + 64,
                                    nullptr, nullptr, nullptr, nullptr);
        auto* view = new CTalView;
        CCreateContext context;
        context.m_pCurrentDoc = doc;
        if (!view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                          CWnd::FromHandle(m_hParent), AFX_IDW_PANE_FIRST, &context))
            return nullptr;
        m_pView = view;
        // Scroll bars take their room from the window: the client keeps the size asked for.
        RECT rc;
        GetClientRect(view->m_hWnd, &rc);
        SetWindowPos(view->m_hWnd, nullptr, 0, 0, cx + (cx - rc.right), cy + (cy - rc.bottom),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        view->SendMessage(WM_INITIALUPDATE);
        return view;
    }

    void reset() {
        if (m_hParent && IsWindow(m_hParent)) DestroyWindow(m_hParent);
        m_hParent = nullptr;
        m_pView = nullptr;
    }

    CTalView* get() const { return m_pView; }
    CTalView* operator->() const { return m_pView; }
    explicit operator bool() const { return m_pView != nullptr; }
    HWND Parent() const { return m_hParent; }

  private:
    HWND m_hParent = nullptr;
    CTalView* m_pView = nullptr;
};
