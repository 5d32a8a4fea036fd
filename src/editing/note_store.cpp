// Where the notes of a document live and how their numbers move.
#include "editing/note_store.h"
#include "editing/note_areas.h"

#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"

TLNote* GetNoteSettings(CTalDoc* doc, BYTE kind) {
    TLTypesetInfo* info = doc ? doc->m_pTypesetInfo.get() : nullptr;
    if (!info) return nullptr;
    return kind == NOTE_KIND_FOOTNOTE ? info->m_pFootnote.get() : info->m_pEndnote.get();
}

std::vector<TLLine*> CollectNoteLines(CTalDoc* doc, BYTE kind) {
    std::vector<TLLine*> lines;
    if (kind == NOTE_KIND_FOOTNOTE) {
        for (int n = 1; n <= doc->m_pBodyPages->GetCount(); ++n) {
            TLFrameList* areas = doc->m_pBodyPages->GetPage(n)->m_pAreaFrames;
            for (TLFrame* area = areas ? areas->GetFirst() : nullptr; area; area = areas->GetNext(area)) {
                if (area->m_nKind != FRAME_FOOTNOTE || !area->GetLineList()) continue;
                TLLineList* list = area->GetLineList();
                for (TLLine* line = list->GetFirst(); line; line = list->GetNext(line)) lines.push_back(line);
            }
        }
    } else {
        for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
            if (line->m_nNoteNumber) lines.push_back(line);
    }
    return lines;
}

TLLine* FindNoteLineFrom(CTalDoc* doc, BYTE kind, WORD number) {
    for (TLLine* line : CollectNoteLines(doc, kind))
        if (line->m_nNoteNumber >= number) return line;
    return nullptr;
}

namespace {

BYTE MarkFlags(BYTE kind) {
    return kind == NOTE_KIND_FOOTNOTE ? 0x02 : 0x08;
}

}  // namespace

void SetNoteNodeNumber(TLCharNode* node, WORD number) {
    node->value = (node->value & 0xFFFF0000u) | number;
}

void NumberNoteMarks(TLLine* line, BYTE kind, WORD number) {
    for (int i = 0; i < line->GetCharCount(); ++i) {
        TLCharNode* node = line->GetNodeAt(i);
        if (node->kind == NODE_NOTE && node->flags == MarkFlags(kind)) SetNoteNodeNumber(node, number);
    }
}

void ShiftNotes(CTalDoc* doc, BYTE kind, WORD from, int delta) {
    bool shifted = false;
    for (TLLine* line : CollectNoteLines(doc, kind)) {
        if (line->m_nNoteNumber < from) continue;
        line->m_nNoteNumber = WORD(line->m_nNoteNumber + delta);
        NumberNoteMarks(line, kind, line->m_nNoteNumber);
        line->SetFlag(LF_DIRTY, 1);
        shifted = true;
    }
    // With no note numbered from here on (a note added behind the last, as text is typed or
    // imported in order), no reference needs looking at either, unless the count says notes lie
    // there whose text lost its number (joined into the body text before the endnotes).
    const TLNote* settings = GetNoteSettings(doc, kind);
    if (!shifted && (!settings || settings->m_wCount < from)) return;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow()) {
        if (line->m_nNoteNumber) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            TLCharNode* node = line->GetNodeAt(i);
            if (node->kind != NODE_NOTE || node->flags != kind || WORD(node->value) < from) continue;
            SetNoteNodeNumber(node, WORD(WORD(node->value) + delta));
            line->SetFlag(LF_DIRTY, 1);
        }
    }
}

BOOL IsAsciiLetter(const TLCharNode* node) {
    if (!node) return FALSE;
    const WORD code = WORD(node->value);
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool IsNoteOnLaterPage(const TLLine* note, const TLPage* page) {
    const TLPage* notePage = note ? note->GetPage() : nullptr;
    return notePage && page && notePage->m_pPageArray == page->m_pPageArray &&
           notePage->GetPageNumber() > page->GetPageNumber();
}

TLFrame* GetLinkedNoteArea(TLFrame* body) {
    if (!body || !body->m_nLinkedId || !body->m_pPage) return nullptr;
    TLFrame* area = body->m_pPage->GetNoteFrame(body->m_nLinkedId);
    return area && area->m_nKind == FRAME_FOOTNOTE ? area : nullptr;
}

void LinkNoteArea(TLPage* page, TLFrame* body, TLFrame* area) {
    TLFrame* after = nullptr;
    for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f && f != body; f = page->m_pBodyFrames->GetNext(f)) {
        if (TLFrame* earlier = GetLinkedNoteArea(f)) after = earlier;
    }
    if (after)
        page->m_pAreaFrames->InsertAfter(after, area);
    else
        page->m_pAreaFrames->AddHead(area);
}

TLFrame* AddNoteAreaBelow(TLFrame* body, const TLNoteAreaPlace* place) {
    TLPage* page = body ? body->m_pPage : nullptr;
    if (!page || !page->m_pAreaFrames || !page->m_pBodyFrames) return nullptr;
    // The place only below the body frame the area stood below: notes that come back to another
    // page (their references' page, before the layout carries them on again) get an area of that
    // page's own, and the id that went stays kept for its body frame.
    const bool again = place && place->id && place->body == body->m_nId;
    RECT rect;
    if (again)
        rect = place->rect;
    else
        TLTalOp::LayoutFootnoteArea(body, &rect, 1);
    TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &rect);
    if (!area) return nullptr;
    if (again) body->m_nLinkedId = area->m_nId = place->id;
    LinkNoteArea(page, body, area);
    if (!area->GetLineList()) area->SetLineList(new TLLineList);
    // The body text keeps clear of the area.
    page->RebuildRunAround();
    return area;
}

bool DropEmptyNoteArea(TLFrame* area) {
    TLPage* page = area ? area->m_pPage : nullptr;
    if (!page || area->m_nKind != FRAME_FOOTNOTE || (area->GetLineList() && !area->GetLineList()->IsEmpty()))
        return false;
    DeleteFootnoteArea(area);
    page->RebuildRunAround();
    return true;
}
