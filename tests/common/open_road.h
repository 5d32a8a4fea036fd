// The road a document file takes in the running program, for the harness and the benchmark that
// follow it: a headless program with its main frame and view, the open through the document
// template with its version check, the layout of the whole text, every page drawn into a memory
// device context, and a save into a compound file kept in memory.
#pragma once

#include <algorithm>
#include <climits>
#include <string>

#include "files/doc_template.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/win_app.h"
#include "platform/ole/storage.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/png_io.h"
#include "shell/main_frame.h"
#include "shell/tal_app.h"
#include "shell/tal_view.h"

// The program, started once for the process on the host in place; it lives to the end of the
// process, its main frame and view with it.
inline CTalApp& RunningApp() {
    static CTalApp* s_app = [] {
        auto* app = new CTalApp;
        app->SetCommandLineArgs({});
        app->InitInstance();
        return app;
    }();
    return *s_app;
}

inline CTalView* RunningView() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CMainFrame))) return nullptr;
    return static_cast<CMainFrame*>(main)->GetActiveTalView();
}

inline CTalDoc* RunningDocument() {
    CTalView* view = RunningView();
    return view ? view->GetDocument() : nullptr;
}

// Opens the file as File Open does; the document, or null when the open failed. The document that
// was open counts as saved, so that nothing asks about it.
inline CTalDoc* OpenThroughTemplate(LPCWSTR path) {
    RunningApp();
    if (CTalDoc* open = RunningDocument()) open->SetModifiedFlag(FALSE);
    return g_pDocTemplate ? g_pDocTemplate->OpenDocumentFile(path, TRUE) : nullptr;
}

// Every line of the body text laid out again from the first, to the last page.
inline void LayOutWholeDocument(CTalDoc* doc) {
    TLLine* first = doc->GetFirstTextLine();
    if (!first) return;
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        line->m_nY = -1;
        line->SetFlag(LF_DIRTY, 1);
    }
    TE::ReformatFrom(doc, first);
    if (doc->m_pTalOp) TE::FormatToPage(doc->m_pTalOp.get(), doc->GetBodyPageCount());
}

// Pages drawn at 96 dpi into one memory bitmap of an A4 page's size (larger pages are clipped to
// it): draw(hdc, dc, scale) runs while the bitmap is selected.
template <class Draw>
inline void DrawIntoPageBitmap(CTalDoc* doc, Draw draw) {
    const int cx = 794, cy = 1123;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, cx, cy);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    CDC dc;
    dc.Attach(hdc);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_pDoc = doc;
    draw(hdc, &dc, &scale);
    dc.Detach();
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
}

inline void DrawPageOnWhite(HDC hdc, CDC* dc, TLDrawScale* scale, TLPage* page) {
    const RECT all{0, 0, 794, 1123};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    page->Draw(dc, scale, (page->m_dwFlags & PF_MASTER_APPLIES) != 0, true);
}

// Body page n (from 1) drawn at 96 dpi over white into the device context hdc of cx by cy pixels;
// false when the page does not exist.
inline bool DrawBodyPage(HDC hdc, CTalDoc* doc, int n, int cx, int cy) {
    TLPage* page = doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(n) : nullptr;
    if (!page) return false;
    CDC dc;
    dc.Attach(hdc);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_pDoc = doc;
    const RECT all{0, 0, cx, cy};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    page->Draw(&dc, &scale, (page->m_dwFlags & PF_MASTER_APPLIES) != 0, true);
    dc.Detach();
    return true;
}

// Draws every body page, or the first pageLimit of them; the number of pages drawn.
inline int DrawEveryPage(CTalDoc* doc, int pageLimit = INT_MAX) {
    int drawn = 0;
    DrawIntoPageBitmap(doc, [&](HDC hdc, CDC* dc, TLDrawScale* scale) {
        TLPageArray* pages = doc->m_pBodyPages.get();
        for (int n = 1; pages && n <= std::min(int(pages->GetSize()), pageLimit); ++n) {
            TLPage* page = pages->GetPage(n);
            if (!page) continue;
            DrawPageOnWhite(hdc, dc, scale, page);
            ++drawn;
        }
    });
    return drawn;
}

// Body page n drawn and written as a PNG file (for review); false when it was not.
inline bool WritePagePng(CTalDoc* doc, int n, const std::string& path) {
    bool written = false;
    DrawIntoPageBitmap(doc, [&](HDC hdc, CDC* dc, TLDrawScale* scale) {
        TLPage* page = doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(n) : nullptr;
        GdiSurface* surface = GdiGetSurface(hdc);
        if (!page || !surface) return;
        DrawPageOnWhite(hdc, dc, scale, page);
        written = WriteSurfacePng(*surface, path);
    });
    return written;
}

// The document written into a new compound file in memory, its own storage kept; null when the save
// failed. The caller releases the storage.
inline IStorage* SaveToMemory(CTalDoc* doc) {
    IStorage* memory = nullptr;
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE;
    if (StgCreateDocfile(nullptr, mode, 0, &memory) != S_OK || !memory) return nullptr;
    IStorage* own = doc->GetStorage();
    if (own) own->AddRef();
    doc->SetStorage(memory);
    BOOL saved = FALSE;
    try {
        saved = doc->SaveToStorage(nullptr);
    } catch (CException&) {
        saved = FALSE;
    }
    doc->SetStorage(own);
    if (own) own->Release();
    if (!saved) {
        memory->Release();
        return nullptr;
    }
    return memory;
}
