// Inserting a footnote or an endnote at the caret: the reference in the body text and the note's
// first line, numbered among the notes already there.
#include <algorithm>

#include "drawing/draw_obj.h"
#include "editing/clip_insert.h"
#include "editing/note_store.h"
#include "model/context/caret.h"
#include "model/context/named_styles.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "res/string_ids.h"
#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

namespace {

struct NoteStyle {
    WORD id = 0;
    WORD textAtt = 0;
    WORD paraAtt = 0;
};

bool GetNoteStyle(CTalDoc* doc, UINT nameId, NoteStyle* out) {
    CString name;
    if (!name.LoadString(nameId)) return false;
    out->id = GetNamedStyleAtts(doc, name, &out->textAtt, &out->paraAtt);
    return out->id != 0;
}

// A note's first line: its mark and a line end in the note style.
TLLine* NewNoteLine(CTalDoc* doc, const NoteStyle& style, BYTE markFlags, DWORD value, WORD number) {
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    nodes->Add(TLCharNode{NODE_NOTE, markFlags, style.textAtt, value});
    nodes->Add(TLCharNode{NODE_CHAR, 0, style.textAtt, 10});
    line->m_nParaAtt = style.paraAtt;
    line->m_nStyleId = style.id;
    line->SetFlag(LF_PARAPOS, 3);
    line->SetFlag(LF_DIRTY, 1);
    line->m_nNoteNumber = number;
    const TLTextAtt& chars = doc->m_pTextAttArray->GetAtOrDefault(style.textAtt);
    line->m_nAscent = std::max(chars.m_wHanSize, chars.m_wLatSize);
    return line;
}

// The attribute of a footnote reference at index: the attribute of the node before it (else of the
// first node) with one size for both scripts, the Latin one after an ASCII letter.
WORD ReferenceAtt(CTalDoc* doc, TLLine* line, int index) {
    const TLCharNode* before = index > 0 ? line->GetNodeAt(index - 1) : line->GetFirstNode();
    TLTextAtt att = doc->m_pTextAttArray->GetAtOrDefault(before ? before->attr : 0);
    const WORD size = index > 0 && IsAsciiLetter(before) ? att.m_wLatSize : att.m_wHanSize;
    att.m_wHanSize = size;
    att.m_wLatSize = size;
    return doc->m_pTextAttArray->FindOrAdd(&att);
}

// The endnote reference takes the attribute of the node before it unchanged.
WORD PlainAtt(TLLine* line, int index) {
    const TLCharNode* before = index > 0 ? line->GetNodeAt(index - 1) : line->GetFirstNode();
    return before ? before->attr : 0;
}

// The caret after the mark of a new note, shown.
void PlaceAfterMark(TLCaret* caret, TLLine* note) {
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(note, 1, CARET_SHOWN, TRUE, TRUE);
    caret->Show();
    if (caret->m_pOp) caret->m_pOp->ScrollToCaret(note, 1, 0);
}

// The height the endnote separator takes above the first endnote.
int SeparatorHeight(const TLNote* settings) {
    int height = int(settings->m_dwSepGap);
    if (settings->m_dwSepShown && settings->m_pSepLine)
        height += settings->m_pSepLine->m_pen.GetWidthForStyle();
    return height;
}

// Undo gives the old first endnote back the attribute it had, which need not be the room for the
// separator that passes to it as the new note goes.
void KeepOldFirstAtt(TLUndoManager* manager, const TLUndoEntry* before, WORD att) {
    const TLUndoEntry* top = manager ? manager->GetUndoTop() : nullptr;
    if (!top || top == before || top->code != UNDO_INSERT_BLOCK) return;
    auto* record = static_cast<TLUndoTextBlock*>(top->record);
    record->m_bFirstEndnoteAtt = true;
    record->m_nFirstEndnoteAtt = att;
}

}  // namespace

int TLTalOp::CanInsertNote() {
    TLCaret* caret = m_pCaret;
    if (!m_pDoc || !caret || caret->m_nState != CARET_SHOWN || !caret->m_pLine) return 0;
    TLFrame* frame = caret->m_pLine->GetFrame();
    return frame && frame->m_nKind == FRAME_BODY && caret->m_pLine->m_nNoteNumber == 0 ? 1 : 0;
}

int TLTalOp::InsertFootnote() {
    if (!CanInsertNote()) {
        MessageBeep(0);
        return 0;
    }
    CTalDoc* doc = m_pDoc;
    TLCaret* caret = m_pCaret;
    TLLine* line = caret->m_pLine;
    const int index = std::min<int>(caret->m_nIndex, line->GetCharCount());
    TLFrame* body = line->GetFrame();
    TLPage* page = body->m_pPage;
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_FOOTNOTE);
    if (!page || !settings) return 0;

    // Everything the insertion needs is found before anything changes.
    WORD pageNumber = 1;
    TLLine* prevNote = nullptr;
    const int n = FindPrevFootnoteNumber(line, index, &pageNumber, &prevNote);
    if (n > 1 && !prevNote) return 0;
    NoteStyle style;
    if (!GetNoteStyle(doc, IDS_FOOTNOTE, &style)) return 0;
    TLLine* prevLast = GetNoteLastLine(prevNote);
    TLFrame* area = GetLinkedNoteArea(body);
    if (!area && n > 1) {
        // The next column's area already holding the notes from here on takes this one too.
        TLFrame* next = TLFrame::GetNextLinkedFrame(body);
        TLFrame* nextArea = next && next->m_pPage == page ? GetLinkedNoteArea(next) : nullptr;
        TLLine* first = nextArea ? nextArea->GetFirstLine() : nullptr;
        if (first && first->m_nNoteNumber <= n) area = nextArea;
    }
    // The previous note went on to a later page's area (a layout carried it there with notes that
    // did not fit): the new one follows it there, in the order of the chain of areas, as redo puts
    // it back; the layout brings the two under their references as far as they fit.
    TLFrame* prevArea = prevLast ? prevLast->GetFrame() : nullptr;
    if (prevArea && prevArea->m_nKind == FRAME_FOOTNOTE && IsNoteOnLaterPage(prevLast, page)) area = prevArea;
    const bool newArea = !area;
    if (newArea && !(area = AddNoteAreaBelow(body))) return 0;

    // A note behind the last one (text typed or imported in order) moves no other note.
    if (n <= settings->m_wCount) ShiftNotes(doc, NOTE_KIND_FOOTNOTE, WORD(n), 1);
    const DWORD value = DWORD(pageNumber) << 16 | WORD(n);
    line->EnsureNodes()->InsertAt(
        index, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, ReferenceAtt(doc, line, index), value});
    line->SetFlag(LF_FOOTNOTE, 1);
    line->SetFlag(LF_DIRTY, 1);
    TLLine* note = NewNoteLine(doc, style, NOTE_FOOTNOTE_MARK, value, WORD(n));
    TLLineList* list = area->GetLineList();
    if (!list) area->SetLineList(list = new TLLineList);
    if (prevLast && prevLast->m_pOwner == list)
        list->InsertAfter(prevLast, note);
    else
        list->AddHead(note);
    if (!newArea) {
        RECT grown;
        TLTalOp::LayoutFootnoteArea(area, &grown, 0);
        area->SetRect(&grown, TRUE);
    }
    page->RebuildRunAround();
    if (area->m_pPage && area->m_pPage != page) area->m_pPage->RebuildRunAround();
    ++settings->m_wCount;
    RenumberFootnotesFrom(line, nullptr, index + 1, n + 1, pageNumber + 1);
    // Undo takes the reference out as a block, and its note (and an area left empty) with it.
    RecordInsertedClipText(doc, line, WORD(index), line, WORD(index + 1));

    caret->Hide();
    ReformatAndRedraw(doc, line, line, 0, nullptr);
    ReformatAndRedraw(doc, note, note, 0, nullptr);
    PlaceAfterMark(caret, note);
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, 0, nullptr);
    // The reflow may have carried the note to the next page's area and deleted this one.
    TLFrame* holder = note->GetFrame();
    return holder ? int(holder->m_nId) : 0;
}

int TLTalOp::InsertEndnote() {
    if (!CanInsertNote()) {
        MessageBeep(0);
        return 0;
    }
    CTalDoc* doc = m_pDoc;
    TLCaret* caret = m_pCaret;
    TLLine* line = caret->m_pLine;
    const int index = std::min<int>(caret->m_nIndex, line->GetCharCount());
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_ENDNOTE);
    if (!settings) return 0;

    TLLine* after = nullptr;
    const int n = FindPrevEndnoteNumber(line, index, &after);
    if (!after || !after->m_pOwner) return 0;
    NoteStyle style;
    if (!GetNoteStyle(doc, IDS_ENDNOTE, &style)) return 0;
    const int count = settings->m_wCount;
    TLLine* oldFirst = n == 1 && count ? FindNoteLine(doc, NOTE_KIND_ENDNOTE, 1) : nullptr;
    const WORD oldFirstAtt = oldFirst ? oldFirst->m_nParaAtt : 0;

    if (n <= count) ShiftNotes(doc, NOTE_KIND_ENDNOTE, WORD(n), 1);
    line->EnsureNodes()->InsertAt(index,
                                  TLCharNode{NODE_NOTE, NOTE_ENDNOTE, PlainAtt(line, index), DWORD(n)});
    line->SetFlag(LF_ENDNOTE, 1);
    line->SetFlag(LF_DIRTY, 1);
    TLLine* note = NewNoteLine(doc, style, NOTE_ENDNOTE_MARK, DWORD(n), WORD(n));
    if (n == 1) {
        // The separator's room goes with the first endnote.
        if (oldFirst) {
            oldFirst->m_nParaAtt = style.paraAtt;
            oldFirst->SetFlag(LF_DIRTY, 1);
        }
        TLParaAtt first = doc->m_pParaAttArray->GetAtOrDefault(style.paraAtt);
        first.m_wSpaceBefore = WORD(std::clamp(SeparatorHeight(settings), 0, 0xFFFF));
        note->m_nParaAtt = doc->m_pParaAttArray->FindOrAdd(&first);
    }
    after->m_pOwner->InsertAfter(after, note);
    ++settings->m_wCount;
    if (count && n <= count) RenumberEndnotesFrom(line, nullptr, index + 1, n + 1);
    TLUndoManager* manager = doc->m_pUndoManager.get();
    const TLUndoEntry* top = manager ? manager->GetUndoTop() : nullptr;
    RecordInsertedClipText(doc, line, WORD(index), line, WORD(index + 1));
    if (oldFirst) KeepOldFirstAtt(manager, top, oldFirstAtt);

    caret->Hide();
    ReformatAndRedraw(doc, line, line, 0, nullptr);
    ReformatAndRedraw(doc, note, note, 0, nullptr);
    PlaceAfterMark(caret, note);
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, 0, nullptr);
    TLFrame* frame = note->GetFrame();
    return frame ? int(frame->m_nId) : 0;
}
