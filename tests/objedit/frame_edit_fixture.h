// A page of frames in a view for the edits of the selected frames: drawing objects built at their
// rectangles, text boxes, groups, the selection, and an undo history with an entry in it.
#pragma once

#include <initializer_list>
#include <vector>

#include "common/view_fixture.h"
#include "drawing/draw_obj.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "undo/undo_manager.h"

class FrameEditTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        objects = page->m_pObjectFrames;
    }
    void TearDown() override {
        d.doc.m_pSelectionSet->RemoveAll();
        ViewTest::TearDown();
    }

    // A frame of the kind at rc on the page's object list (or in list); a drawing frame gets its
    // object spanning the rectangle, from its top-left to its bottom-right corner.
    TLFrame* AddFrame(BYTE kind, const RECT& rc, TLFrameList* list = nullptr) {
        TLFrame* frame = d.doc.NewFrame(kind);
        (list ? list : objects)->AddTail(frame);
        frame->SetPage(page, 0);
        frame->SetRect(&rc, FALSE);
        frame->ResetCorners();
        if (kind == FRAME_TEXTBOX) frame->SetLineList(MakeLines({"T\n"}));
        if (kind == FRAME_GROUP) frame->SetChildList(new TLFrameList);
        if (IsDrawingFrame(frame) && kind != FRAME_LINKER) {
            auto* obj = static_cast<TLDrawObj*>(TLFrame::CreateContent(kind));
            frame->m_pContent = obj;
            const POINT from = {0, 0};
            const POINT to = {rc.right - rc.left, rc.bottom - rc.top};
            if (kind == FRAME_LINE)
                obj->BuildLine(&from, &to);
            else
                obj->BuildRectangle(&from, &to);
        }
        return frame;
    }
    TLDrawObj* Obj(TLFrame* frame) { return static_cast<TLDrawObj*>(frame->m_pContent); }

    void Select(std::initializer_list<TLFrame*> frames) {
        op->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) op->m_pSelection->Add(f);
        d.doc.m_pCaret->m_nState = frames.size() ? CARET_FRAMES : CARET_OFF;
    }
    std::vector<TLFrame*> Selected() const {
        std::vector<TLFrame*> out;
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
            out.push_back(n->m_pFrame);
        return out;
    }
    static std::vector<TLFrame*> ListOf(const TLFrameList* list) {
        std::vector<TLFrame*> out;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) out.push_back(f);
        return out;
    }

    // An entry in the history, as an earlier edit leaves one.
    TLUndoManager* HistoryWithOneEntry() {
        TLUndoManager* manager = op->GetUndoManager();
        manager->Reset();
        manager->AddUndo(UNDO_TYPING, new TLUndoRecord);
        return manager;
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrameList* objects = nullptr;
};
