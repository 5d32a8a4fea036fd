// Documents with footnotes and endnotes for the note tests: body pages whose lines hold references,
// note areas holding one line per note, endnote lines after the body text.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/note_lookup.h"
#include "model/settings/note_settings.h"

// A new document whose text, three paragraphs, was typed in and laid out whole: for the undo of
// note edits, which the snapshots of the whole document check.
struct ThreeParagraphDoc {
    ThreeParagraphDoc() {
        doc.OnNewDocument();
        op = doc.m_pTalOp.get();
        const char* text = "first line of text\nsecond words here\nlast\n";
        op->DoInsertString(text, int(strlen(text)), FALSE);
        undoprop::LayOutWhole(&doc);
    }
    // The caret at index of paragraph para, without a selection.
    TLCaret* At(int para, int index) {
        TLCaret* caret = doc.m_pCaret.get();
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(ParagraphLine(doc.GetFirstTextLine(), para), WORD(index), CARET_SHOWN, FALSE,
                           FALSE);
        return caret;
    }
    CTalDoc doc;
    TLTalOp* op = nullptr;
};

struct NoteDoc : EditDoc {
    // A reference of subkind (1 footnote, 4 endnote) to number at index of line.
    static void Ref(TLLine* line, int index, BYTE subkind, WORD number, WORD pageNumber = 0) {
        line->EnsureNodes()->InsertAt(index,
                                      TLCharNode{NODE_NOTE, subkind, 0, DWORD(pageNumber) << 16 | number});
        line->SetFlag(subkind == NOTE_FOOTNOTE ? LF_FOOTNOTE : LF_ENDNOTE, 1);
    }
    // A note line: its mark, a letter and the paragraph end.
    static TLLine* NoteLine(BYTE markFlags, WORD number, WORD pageNumber = 0) {
        TLLine* line = MakeLine("x\n");
        line->EnsureNodes()->InsertAt(0,
                                      TLCharNode{NODE_NOTE, markFlags, 0, DWORD(pageNumber) << 16 | number});
        line->m_byFlags[0] |= LINE_PARA_START;
        line->m_nNoteNumber = number;
        return line;
    }
    // The footnote area of the body frame with notes numbered first..last.
    TLFrame* Area(TLFrame* body, WORD first, WORD last) {
        TLFrame* area = AddNoteArea(body->m_pPage, {});
        for (WORD n = first; n <= last; ++n)
            area->GetLineList()->AddTail(NoteLine(0x02, n, WORD(n - first + 1)));
        area->m_rect = {body->m_rect.left, body->m_rect.bottom, body->m_rect.right, body->m_rect.bottom};
        area->m_nLinkedId = body->m_nId;
        body->m_nLinkedId = area->m_nId;
        return area;
    }
    // Endnote lines numbered 1..count after the last body line.
    void Endnotes(WORD count) {
        TLLine* last = GetDocumentLastLine(&doc);
        for (WORD n = count; n >= 1; --n) last->m_pOwner->InsertAfter(last, NoteLine(0x08, n));
    }
    TLNote* Footnotes() { return doc.m_pTypesetInfo->m_pFootnote.get(); }
    TLNote* EndnoteSettings() { return doc.m_pTypesetInfo->m_pEndnote.get(); }

    // The values of the note nodes of a subkind in the body text, in order, as "number/page".
    std::vector<std::string> Refs(BYTE subkind) { return RefsOf(&doc, subkind); }
    static std::vector<std::string> RefsOf(CTalDoc* doc, BYTE subkind) {
        std::vector<std::string> out;
        for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow()) {
            for (int i = 0; i < l->GetCharCount(); ++i) {
                const TLCharNode* node = l->GetNodeAt(i);
                if (node->kind == NODE_NOTE && node->flags == subkind)
                    out.push_back(std::to_string(node->value & 0xFFFF) + "/" +
                                  std::to_string(node->value >> 16));
            }
        }
        return out;
    }
    // The note lines of an area as "line number:mark number/page".
    static std::vector<std::string> Notes(TLFrame* area) {
        std::vector<std::string> out;
        for (TLLine* l = area->GetFirstLine(); l; l = TLLine::GetNextInList(l)) {
            const TLCharNode* mark = l->GetFirstNode();
            out.push_back(std::to_string(l->m_nNoteNumber) + ":" + std::to_string(mark->value & 0xFFFF) +
                          "/" + std::to_string(mark->value >> 16));
        }
        return out;
    }
};
