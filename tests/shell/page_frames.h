// Frames the shell tests place on the first page of a document, on top of the others.
#pragma once

#include <string>

#include "common/text_doc.h"
#include "drawing/draw_obj.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

inline TLPage* FirstPageOf(CTalDoc* doc) {
    return doc->m_pBodyPages->GetPage(1);
}

// The kinds of the first page's frames, as "5,16,".
inline std::string PageFrameKinds(CTalDoc* doc) {
    std::string kinds;
    TLPage* page = FirstPageOf(doc);
    for (TLFrame* f = page->GetFirstObjectFrame(); f; f = page->m_pObjectFrames->GetNext(f))
        kinds += std::to_string(f->m_nKind) + ",";
    return kinds;
}

// A frame of the kind over the rectangle, without content.
inline TLFrame* AddPageFrame(CTalDoc* doc, BYTE kind, const RECT& r) {
    TLFrame* frame = doc->NewFrame(kind);
    FirstPageOf(doc)->m_pObjectFrames->AddTail(frame);
    frame->SetPage(FirstPageOf(doc), 0);
    frame->SetRect(&r, FALSE);
    frame->ResetCorners();
    return frame;
}

// A drawing frame of the kind with its empty drawing object.
inline TLDrawObj* AddPageShape(CTalDoc* doc, BYTE kind, const RECT& r) {
    TLFrame* frame = AddPageFrame(doc, kind, r);
    frame->m_pContent = TLFrame::CreateContent(kind);
    return static_cast<TLDrawObj*>(frame->m_pContent);
}

// A rectangle drawing object filling the rectangle.
inline TLFrame* AddPageRectangle(CTalDoc* doc, const RECT& r) {
    const POINT from = {0, 0};
    const POINT to = {r.right - r.left, r.bottom - r.top};
    AddPageShape(doc, FRAME_RECTANGLE, r)->BuildRectangle(&from, &to);
    return FirstPageOf(doc)->m_pObjectFrames->GetLast();
}

// An empty text box with the plain border shape around it.
inline TLFrame* AddBorderedTextBox(CTalDoc* doc, const RECT& r) {
    TLFrame* frame = AddPageFrame(doc, FRAME_TEXTBOX, r);
    frame->SetLineList(MakeLines({"\n"}));
    frame->SetShape(1);
    return frame;
}
