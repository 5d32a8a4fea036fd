// A view on pages with drawing frames in frame selection, and the pen driven through the view's
// window: the moves and the release are queued, then the press runs the tracking that takes them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/view_fixture.h"
#include "drawing/draw_obj.h"
#include "model/context/selection_set.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/settings/view_option.h"

class FramePenTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(2, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        hwnd = view->GetSafeHwnd();
        op->m_ViewOption.Set(VO_SNAP_GRID, 0);
        op->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        op->m_nMode = MODE_SELECT;
        op->m_nTool = 0;
    }

    // A drawing frame of the kind over r (page twips) at the end of the page's object list.
    TLFrame* AddShape(TLPage* on, RECT r, BYTE kind = FRAME_RECTANGLE) {
        TLFrame* frame = d.doc.NewFrame(kind);
        frame->SetRect(&r, TRUE);
        on->AddObjectFrame(frame);
        frame->m_pContent = TLFrame::CreateContent(kind);
        auto* obj = static_cast<TLDrawObj*>(frame->m_pContent);
        const POINT lt = {0, 0};
        const POINT rb = {r.right - r.left, r.bottom - r.top};
        if (kind == FRAME_LINE)
            obj->BuildLine(&lt, &rb);
        else
            obj->BuildRoundRect(&lt, &rb, kind == FRAME_ROUNDRECT ? 200 : 0);
        return frame;
    }
    void Select(const std::vector<TLFrame*>& frames) {
        op->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) {
            op->m_pSelection->Add(f);
            f->m_dwFlags |= FF_SELECTED;
        }
    }
    std::vector<TLFrame*> Selected() const {
        std::vector<TLFrame*> out;
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
            out.push_back(n->m_pFrame);
        return out;
    }

    POINT Client(POINT docPt, TLPage* on = nullptr) const {
        op->DocPointToScreen(on ? on : page, &docPt);
        return docPt;
    }
    void Post(UINT msg, POINT client, WPARAM flags = 0) {
        PostMessageW(hwnd, msg, flags, MAKELPARAM(client.x, client.y));
    }
    void Press(POINT client, WPARAM flags = 0) {
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(client.x, client.y));
    }
    void Tap(POINT client, WPARAM flags = 0) {
        Post(WM_LBUTTONUP, client, flags);
        Press(client, flags);
    }
    void Drag(POINT from, POINT to, WPARAM flags = 0) {
        Post(WM_MOUSEMOVE, to, MK_LBUTTON | flags);
        Post(WM_LBUTTONUP, to, flags);
        Press(from, flags);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    HWND hwnd = nullptr;
};
