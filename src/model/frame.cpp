#include "model/frame.h"

#include "files/tal_doc.h"
#include "model/char_node_array.h"
#include "model/frame_list.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/page.h"
#include "model/page_array.h"

TLFrame::TLFrame(BYTE kind) : m_nKind(kind) {}

TLFrame::~TLFrame() {
    delete m_pContent;
}

TLLineList* TLFrame::GetLineList() const {
    return IsTextFrameKind(this) ? static_cast<TLLineList*>(m_pContent) : nullptr;
}

TLFrameList* TLFrame::GetChildList() const {
    return m_nKind == FRAME_GROUP ? static_cast<TLFrameList*>(m_pContent) : nullptr;
}

void TLFrame::SetLineList(TLLineList* lines) {
    if (m_pContent != lines) delete m_pContent;
    m_pContent = lines;
    if (lines) lines->m_pOwnerFrame = this;
}

void TLFrame::SetChildList(TLFrameList* children) {
    if (m_pContent != children) delete m_pContent;
    m_pContent = children;
    if (children) {
        children->m_pOwnerFrame = this;
        children->SetPage(m_pPage);
    }
}

TLLine* TLFrame::GetFirstLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetFirst() : nullptr;
}

TLLine* TLFrame::GetLastLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetLast() : nullptr;
}

CTalDoc* TLFrame::GetDocument() const {
    if (m_pPage && m_pPage->m_pPageArray) return m_pPage->m_pPageArray->m_pDocument;
    // A frame anchored in text may not be placed yet: its list still knows the document.
    for (const TLFrame* f = this; f && f->m_pOwnerList; f = f->m_pOwnerList->m_pOwnerFrame) {
        if (f->m_pOwnerList->m_pOwnerDoc) return f->m_pOwnerList->m_pOwnerDoc;
    }
    return nullptr;
}

namespace {

// The walks need the frame's page in a page array of a document.
BOOL IsPlaced(const TLFrame* f) {
    return f->m_pPage && f->m_pPage->m_pPageArray && f->m_pPage->m_pPageArray->m_pDocument;
}

BOOL InAnchoredList(const TLFrame* f) {
    return f->m_pOwnerList && f->m_pOwnerList->m_pOwnerDoc;
}

BOOL IsTextBearing(const TLFrame* f) {
    return f->m_nKind == FRAME_BODY || f->m_nKind == FRAME_TEXTBOX || f->m_nKind == FRAME_CELL;
}

TLFrame* FirstOf(TLFrameList* list) {
    return list ? list->GetFirst() : nullptr;
}

TLFrame* LastOf(TLFrameList* list) {
    return list ? list->GetLast() : nullptr;
}

}  // namespace

TLFrame* TLFrame::GetNextInDocument(TLFrame* f) {
    if (!f || !IsPlaced(f) || InAnchoredList(f)) return nullptr;
    if (TLFrame* child = FirstOf(f->GetChildList())) return child;
    // Tables have no cells here yet, so a table is passed over like any other frame.
    if (f->m_pOwnerList) {
        if (TLFrame* next = f->m_pOwnerList->GetNext(f)) return next;
    }
    for (TLFrameList* list = f->m_pOwnerList; list && list->m_pOwnerFrame;) {
        TLFrame* owner = list->m_pOwnerFrame;
        TLFrameList* up = owner->m_pOwnerList;
        if (!up) break;
        if (up->m_pOwnerDoc) return nullptr;
        if (TLFrame* next = up->GetNext(owner)) return next;
        list = up;
    }
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() + 1; n <= pages->GetCount(); ++n) {
        TLPage* page = pages->GetPage(n);
        TLFrame* first = FirstOf(f->m_nKind == FRAME_BODY ? page->m_pBodyFrames : page->m_pObjectFrames);
        if (first) return first;
    }
    return nullptr;
}

TLFrame* TLFrame::GetPrevInDocument(TLFrame* f) {
    if (!f || !IsPlaced(f) || InAnchoredList(f)) return nullptr;
    if (TLFrame* child = LastOf(f->GetChildList())) return child;
    if (f->m_pOwnerList) {
        if (TLFrame* prev = f->m_pOwnerList->GetPrev(f)) return prev;
    }
    for (TLFrameList* list = f->m_pOwnerList; list && list->m_pOwnerFrame;) {
        TLFrame* owner = list->m_pOwnerFrame;
        TLFrameList* up = owner->m_pOwnerList;
        if (!up) break;
        if (up->m_pOwnerDoc) return nullptr;
        if (TLFrame* prev = up->GetPrev(owner)) return prev;
        list = up;
    }
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() - 1; n >= 1; --n) {
        TLPage* page = pages->GetPage(n);
        TLFrame* last = LastOf(f->m_nKind == FRAME_BODY ? page->m_pBodyFrames : page->m_pObjectFrames);
        if (last) return last;
    }
    return nullptr;
}

TLFrame* TLFrame::GetNextTextFrame(TLFrame* f) {
    TLFrame* g = GetNextInDocument(f);
    while (g) {
        if (IsTextBearing(g)) return g;
        if (g->m_nKind == FRAME_GROUP && g->GetChildList()) {
            g = g->GetChildList()->GetFirst();
            continue;
        }
        g = GetNextInDocument(g);
    }
    return nullptr;
}

TLFrame* TLFrame::GetPrevTextFrame(TLFrame* f) {
    TLFrame* g = GetPrevInDocument(f);
    while (g) {
        if (IsTextBearing(g)) return g;
        if (g->m_nKind == FRAME_GROUP && g->GetChildList()) {
            g = g->GetChildList()->GetLast();
            continue;
        }
        g = GetPrevInDocument(g);
    }
    return nullptr;
}

TLLine* TLFrame::GetSubtreeFirstLine(TLFrame* f) {
    while (f) {
        if (IsTextBearing(f)) return f->GetFirstLine();
        if (f->m_nKind != FRAME_GROUP) return nullptr;
        TLFrame* c = FirstOf(f->GetChildList());
        if (!c) return nullptr;
        if (TLLine* line = GetSubtreeFirstLine(c)) return line;
        f = GetNextTextFrame(c);
    }
    return nullptr;
}

TLLine* TLFrame::GetSubtreeLastLine(TLFrame* f) {
    while (f) {
        if (IsTextBearing(f)) return f->GetLastLine();
        if (f->m_nKind != FRAME_GROUP) return nullptr;
        TLFrame* c = LastOf(f->GetChildList());
        if (!c) return nullptr;
        if (TLLine* line = GetSubtreeLastLine(c)) return line;
        f = GetPrevTextFrame(c);
    }
    return nullptr;
}

TLFrame* TLFrame::GetNextLinkedFrame(TLFrame* f) {
    if (!f || (f->m_nKind != FRAME_BODY && f->m_nKind != FRAME_FOOTNOTE)) return nullptr;
    if (f->m_pOwnerList) {
        TLFrame* next = f->m_pOwnerList->GetNext(f);
        if (next && next->m_nKind == f->m_nKind) return next;
    }
    if (!f->m_pPage || !f->m_pPage->m_pPageArray) return nullptr;
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() + 1; n <= pages->GetCount(); ++n) {
        TLPage* page = pages->GetPage(n);
        TLFrame* first = f->m_nKind == FRAME_BODY ? FirstOf(page->m_pBodyFrames) : page->GetFirstNoteFrame();
        if (first) return first;
    }
    return nullptr;
}

TLFrame* TLFrame::GetPrevLinkedFrame(TLFrame* f) {
    if (!f || (f->m_nKind != FRAME_BODY && f->m_nKind != FRAME_FOOTNOTE)) return nullptr;
    if (f->m_pOwnerList) {
        TLFrame* prev = f->m_pOwnerList->GetPrev(f);
        if (prev && prev->m_nKind == f->m_nKind) return prev;
    }
    if (!f->m_pPage || !f->m_pPage->m_pPageArray) return nullptr;
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() - 1; n >= 1; --n) {
        TLPage* page = pages->GetPage(n);
        TLFrame* last = f->m_nKind == FRAME_BODY ? LastOf(page->m_pBodyFrames) : page->GetLastNoteFrame();
        if (last) return last;
    }
    return nullptr;
}

TLFrame* GetDocumentFirstTextFrame(CTalDoc* doc) {
    if (!doc) return nullptr;
    TLPageArray* pages = doc->GetCurPageArray();
    for (int n = 1; n <= pages->GetCount(); ++n) {
        TLFrame* f = FirstOf(pages->GetPage(n)->m_pObjectFrames);
        if (!f) continue;
        if (TLLine* line = TLFrame::GetSubtreeFirstLine(f)) return line->GetFrame();
        return TLFrame::GetNextTextFrame(f);
    }
    return nullptr;
}

TLLine* GetDocumentFirstLine(CTalDoc* doc) {
    if (!doc) return nullptr;
    TLPageArray* pages = doc->GetCurPageArray();
    for (int n = 1; n <= pages->GetCount(); ++n) {
        if (TLLine* line = pages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLLine* GetDocumentLastLine(CTalDoc* doc) {
    if (!doc) return nullptr;
    TLPageArray* pages = doc->GetCurPageArray();
    for (int n = pages->GetCount(); n >= 1; --n) {
        if (TLLine* line = pages->GetPage(n)->GetLastLine()) return line;
    }
    return nullptr;
}
