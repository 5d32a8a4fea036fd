/*
 * Carries out an import's single editing steps on the active context: placing the caret, inserting
 * text, breaks and notes, and setting attributes and columns. A step gets its context from
 * HwpActiveOp, directly or through HwpActiveCaret and HwpActiveDoc, which prefers the context held
 * by a running HwpActiveOpScope to the shell's answer. Apart from that held pointer nothing is
 * kept here between steps; what one step leaves for the next lies in the context's caret, mode,
 * selection and current attribute. Order therefore matters: the caret is placed first, its
 * attribute written next, and HwpInsertString then inserts with both. Steps that change the
 * document through recording engine calls end in HwpClearUndo.
 */
#include "hwp/hwp_view_ops.h"

#include <cstring>

#include "editing/page_setup.h"
#include "hwp/hwp_frame_ops.h"
#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/context/text_primitives.h"
#include "model/context/text_walk.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/format/font_array.h"
#include "model/format/font_entry.h"
#include "model/format/para_att.h"
#include "model/format/text_att.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/user_defs.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

// How many of the latest anchored frames a look-up by identifier tries before the document walk.
const int kHwpRecentAnchoredFrames = 16;

// HwpActiveOp has already turned away a context without a caret, so null here means that there is
// no usable context at all.
TLCaret* HwpActiveCaret() {
    TLTalOp* op = HwpActiveOp();
    return op ? op->m_pCaret : nullptr;
}

// A caret object can exist without standing anywhere, so both its line and its state are tested.
// Callers that get TRUE may use m_pLine without another check.
BOOL HwpCaretInText(const TLCaret* caret) {
    return caret && caret->m_pLine && (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION);
}

// Caret to the line of the text frame at column - 1; past the line's end it stands before the
// paragraph's end.
int HwpPlaceCaret(TLFrame* frame, int line, int column) {
    TLCaret* caret = HwpActiveCaret();
    if (!caret || !frame) return 0;
    // Line numbers below 1 are taken as the first line.
    TLLine* target = GetLineAtIndex(frame, line < 1 ? 1 : line);
    if (!target) {
        // Beyond the text: its last line.
        for (TLLine* l = frame->GetFirstLine(); l; l = l->NextInFlow()) target = l;
        if (!target) return 0;
        // Larger than a line's node count is expected to be, so the clamp below puts the caret at
        // the end of that last line.
        column = 0x7FFF;
    }
    const int count = target->GetCharCount();
    int index = column < 1 ? 0 : column - 1;
    // The paragraph's end is itself a node, and the caret must stay in front of it. With 5 nodes
    // and column 9 the index 8 becomes 4 on a line that ends its paragraph, and 5 on one that does
    // not. An empty line gives 0.
    if (index >= count) index = count > 0 && target->IsParaEnd() ? count - 1 : count;
    caret->SetPosition(target, WORD(index), CARET_SHOWN, TRUE, FALSE);
    return 1;
}

// The body text's own lines end where the endnotes behind them begin.
bool HwpIsBodyTextLine(const TLLine* line) {
    // Note lines carry a number other than 0. A null line counts as not being body text, so
    // callers need no separate null test.
    return line && !line->m_nNoteNumber;
}

}  // namespace

namespace {

// The context an import holds on to; null outside one.
TLTalOp* g_pImportOp = nullptr;

}  // namespace

TLTalOp* HwpActiveOp() {
    // The document and caret are checked at each call, for the held context as well, so callers
    // may use both without testing them.
    TLTalOp* op = g_pImportOp ? g_pImportOp : g_ShellServices.GetActiveTalOp();
    return op && op->m_pDoc && op->m_pCaret ? op : nullptr;
}

// The earlier value is kept so that scopes can nest. If the shell has no context at this moment,
// null is stored and HwpActiveOp goes on asking the shell.
HwpActiveOpScope::HwpActiveOpScope() : m_pBefore(g_pImportOp) {
    g_pImportOp = g_ShellServices.GetActiveTalOp();
}

HwpActiveOpScope::~HwpActiveOpScope() {
    // Puts back the enclosing scope's context, or null for the outermost one. The held context
    // must outlive the scope, since only the pointer is kept.
    g_pImportOp = m_pBefore;
}

CTalDoc* HwpActiveDoc() {
    TLTalOp* op = HwpActiveOp();
    return op ? op->m_pDoc : nullptr;
}

TLFrame* HwpFindFrameById(TLTalOp* op, int frameId) {
    // Identifiers of 0 and -1, which failed steps return, stop here; cast to DWORD, -1 would
    // otherwise be searched for as a very large identifier.
    if (!op || frameId <= 0) return nullptr;
    const DWORD id = DWORD(frameId);
    // The frames the import names are nearly always the ones it just selected, the caret's or those
    // of the caret's page: they are tried before a walk through the whole document.
    if (TLSelectionSet* sel = op->m_pSelection)
        for (TLSelectionNode* n = sel->GetFirst(); n; n = sel->GetNext(n))
            if (n->m_pFrame && n->m_pFrame->m_nId == id) return n->m_pFrame;
    TLCaret* caret = op->m_pCaret;
    if (caret && caret->m_pLine) {
        if (TLFrame* frame = caret->GetLineFrame(); frame && frame->m_nId == id) return frame;
        if (TLPage* page = caret->GetCurrentPage())
            if (TLFrame* frame = page->FindFrameById(id)) return frame;
    }
    // A frame just anchored in the text stands at the end of the document's anchored frames.
    if (TLFrameList* anchored = op->m_pDoc->m_pAnchoredFrames.get()) {
        // The limit keeps a miss cheap in a document with many anchored frames; an older frame is
        // still found by the walk at the end.
        int left = kHwpRecentAnchoredFrames;
        for (TLFrame* f = anchored->GetLast(); f && left > 0; f = anchored->GetPrev(f), --left)
            if (f->m_nId == id) return f;
    }
    // The caret goes back into a cell of the table being built after a box in it.
    if (TLTableOP* tables = op->m_pDoc->m_pTableOP.get();
        tables && tables->HasCurrentTable() && tables->m_pFirstPart)
        for (TLCell* cell = tables->m_pFirstPart->GetCell(0, 0); cell; cell = tables->GetNextCell(cell))
            if (cell->m_pFrame && cell->m_pFrame->m_nId == id) return cell->m_pFrame;
    // The full walk decides when the quick tries miss, so those change the cost of a look-up and
    // not whether a frame is found.
    return TE::FindFrameById(op->m_pDoc, id);
}

int HwpClearUndo() {
    CTalDoc* doc = HwpActiveDoc();
    if (!doc) return 0;
    // A document without an undo manager has nothing to clear, and that counts as success.
    if (TLUndoManager* manager = doc->m_pUndoManager.get()) manager->Reset();
    return 1;
}

int HwpHeader() {
    return HwpClearUndo();
}

int HwpFooter() {
    return HwpClearUndo();
}

int HwpCaretToBodyLine(int line, int column) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    // Frame selection is left before the caret is placed, so that the steps that follow act on
    // text.
    if (op->m_nMode != MODE_TEXT) op->SetFrameSelectMode(FALSE);
    return HwpPlaceCaret(GetFirstBodyFrame(op->m_pDoc), line, column);
}

int HwpCaretToDocEnd() {
    TLCaret* caret = HwpActiveCaret();
    if (!caret) return 0;
    caret->MoveDocEnd();
    return 1;
}

int HwpCaretToBodyEnd() {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    if (op->m_nMode != MODE_TEXT) op->SetFrameSelectMode(FALSE);
    // The walk to the end starts on the last page with body text, not at the document's first line.
    TLLine* from = nullptr;
    if (TLPageArray* pages = op->m_pDoc->m_pBodyPages.get())
        for (int n = int(pages->GetCount()); n >= 1 && !from; --n) {
            // Pages are numbered from 1 to the count, so the loop ends at 1 and not at 0.
            TLPage* page = pages->GetPage(n);
            TLFrame* frame = page ? page->GetFirstBodyFrame() : nullptr;
            TLLine* first = frame ? frame->GetFirstLine() : nullptr;
            // A page whose first body line is missing or has m_nY at -1 is passed over, and the
            // page before it is tried.
            if (first && first->m_nY != -1) from = first;
        }
    if (from) {
        // Only a starting place: HwpCaretToDocEnd below moves on from here to the end.
        op->m_pCaret->SetPosition(from, 0, CARET_SHOWN, TRUE, FALSE);
    } else if (!HwpCaretToBodyLine(1, 1)) {
        // Reached when no page gave a line and the first body frame could not take the caret
        // either.
        return 0;
    }
    HwpCaretToDocEnd();
    // The endnotes stand behind the body text: its end is before the first of them.
    TLCaret* caret = op->m_pCaret;
    if (!caret->m_pLine || HwpIsBodyTextLine(caret->m_pLine)) return 1;
    TLLine* line = caret->m_pLine;
    while (line && !HwpIsBodyTextLine(line)) line = line->PrevInFlow();
    if (!line) return 1;
    // As in HwpPlaceCaret, the caret goes before the paragraph's end node: 8 nodes give index 7 on
    // a line that ends its paragraph, otherwise 8.
    const int count = line->GetCharCount();
    caret->SetPosition(line, WORD(count > 0 && line->IsParaEnd() ? count - 1 : count), CARET_SHOWN, TRUE,
                       FALSE);
    return 1;
}

int HwpGetCaretLine() {
    TLCaret* caret = HwpActiveCaret();
    return HwpCaretInText(caret) ? GetLineIndex(caret->m_pLine) : -1;
}

int HwpGetCaretColumn() {
    TLCaret* caret = HwpActiveCaret();
    // The inverse of the column handling in HwpPlaceCaret: index 0 is column 1. The caret's state
    // is not tested here, so whether the column belongs to a place in text has to be learned from
    // HwpGetCaretLine.
    return caret ? caret->m_nIndex + 1 : 0;
}

int HwpGetCaretBodyPos(TLTextPos* pos) {
    TLTalOp* op = HwpActiveOp();
    TLCaret* caret = HwpActiveCaret();
    TLFrame* frame = op && HwpCaretInText(caret) ? caret->GetLineFrame() : nullptr;
    // The frame's kind is not enough, because endnote lines follow the body text; the line itself
    // must be a body line too.
    if (!frame || frame->m_nKind != FRAME_BODY || !HwpIsBodyTextLine(caret->m_pLine)) return 0;
    return pos->SetFrom(op->m_pDoc, frame, caret->m_pLine, caret->m_nIndex);
}

int HwpCaretToBodyPos(const TLTextPos& pos) {
    TLTalOp* op = HwpActiveOp();
    TLPosition place;
    // The place is resolved before anything changes, so a position that no longer resolves, or
    // that falls in a note, leaves mode and caret as they were.
    if (!op || !pos.Resolve(op->m_pDoc, &place, TRUE) || !HwpIsBodyTextLine(place.m_pLine)) return 0;
    if (op->m_nMode != MODE_TEXT) op->SetFrameSelectMode(FALSE);
    op->m_pCaret->SetPosition(place.m_pLine, place.m_nIndex, CARET_SHOWN, TRUE, FALSE);
    return 1;
}

int HwpGetCaretFrameId() {
    TLTalOp* op = HwpActiveOp();
    if (!op) return -1;
    if (TLFrame* frame = HwpCaretInText(op->m_pCaret) ? op->m_pCaret->GetLineFrame() : nullptr)
        return int(frame->m_nId);
    return -1;
}

int HwpGetCaretFrameKind() {
    TLCaret* caret = HwpActiveCaret();
    TLFrame* frame = HwpCaretInText(caret) ? caret->GetLineFrame() : nullptr;
    return frame ? frame->m_nKind : 0;
}

int HwpIsCaretAtParagraphStart() {
    TLCaret* caret = HwpActiveCaret();
    // Index 0 alone also holds at the start of a wrapped line within a paragraph, hence the second
    // test.
    return HwpCaretInText(caret) && caret->m_nIndex == 0 && caret->m_pLine->IsParaStart() ? 1 : 0;
}

int HwpIsCaretPlaced() {
    TLCaret* caret = HwpActiveCaret();
    // Looser than HwpCaretInText: any state but CARET_OFF will do, and no line is required.
    return caret && caret->m_nState != CARET_OFF ? 1 : 0;
}

int HwpSetCaret(int frameId, int line, int column) {
    TLTalOp* op = HwpActiveOp();
    if (!op || frameId < 0) return 0;
    TLFrame* frame = HwpFindFrameById(op, frameId);
    // Checked before mode and selection are touched, so a failed call changes neither.
    if (!frame || !frame->GetFirstLine()) return 0;
    op->m_nMode = MODE_TEXT;
    // Text editing again: no frame stays selected, or the next steps would act on it.
    if (op->m_pSelection && op->m_pSelection->GetFirst()) {
        // The frames are invalidated while the selection still lists them; after RemoveAll there
        // would be nothing left to go by.
        TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
        op->m_pSelection->RemoveAll();
    }
    return HwpPlaceCaret(frame, line, column);
}

int HwpCaretToFrameEdge(int frameId, int which) {
    TLTalOp* op = HwpActiveOp();
    TLFrame* frame = HwpFindFrameById(op, frameId);
    // A null context is covered here as well, because HwpFindFrameById answers it with null.
    if (!frame || !frame->GetFirstLine()) return 0;
    if (which == 1) {
        op->m_pCaret->SetPosition(frame->GetFirstLine(), 0, CARET_SHOWN, TRUE, FALSE);
        return 1;
    }
    TLLine* last = frame->GetLastLine();
    const int count = last ? last->GetCharCount() : 0;
    op->m_pCaret->SetPosition(last, WORD(count > 0 ? count - 1 : 0), CARET_SHOWN, TRUE, FALSE);
    return 1;
}

int HwpInsertString(const char* text, int length) {
    TLTalOp* op = HwpActiveOp();
    if (!op || !text || length <= 0) return 0;
    TLCaret* caret = op->m_pCaret;
    if (!HwpCaretInText(caret)) {
        // The engine's insert finds a place for the caret.
        op->DoInsertString(text, length, FALSE);
        return 1;
    }
    // The text takes the caret's current attribute (the engine's insert would take the attribute
    // of the character before the caret); nothing is recorded.
    TLLineList* lines = SplitTextIntoLines(text, length, caret->GetCurrentAttIndex());
    caret->Hide();
    op->InsertLineList(lines, TRUE, 0, 4);
    // The list object still belongs to this function after the insert and is freed here.
    delete lines;
    HwpClearUndo();
    return 1;
}

int HwpInsertCharCode(WORD code) {
    TLTalOp* op = HwpActiveOp();
    if (!op || code == 0) return 0;
    return op->InsertCharCode(code, NODE_CHAR, 0);
}

int HwpBackspace() {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    // 8 is the backspace character, so the deletion takes the engine's path for a typed key.
    op->OnChar(8, 1);
    return 1;
}

int HwpKeyRight(int mode) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    if ((mode & 1) == 0) {
        op->OnKeyDown(VK_RIGHT, 1);
        return 1;
    }
    // The other branch reports 1 once the key is sent; this one passes on the engine's own result.
    return op->m_pCaret->ExtendSelection(VK_RIGHT);
}

int HwpInsertColumnBreak() {
    TLCaret* caret = HwpActiveCaret();
    return HwpCaretInText(caret) ? caret->InsertColumnBreak() : 0;
}

int HwpInsertPageBreak() {
    TLCaret* caret = HwpActiveCaret();
    return HwpCaretInText(caret) ? caret->InsertPageBreak() : 0;
}

namespace {

int HwpInsertNote(const char* text, BOOL endnote) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    const int id = endnote ? op->InsertEndnote() : op->InsertFootnote();
    // The text goes in at the caret, so this relies on the engine's insert having left the caret
    // inside the new note. With identifier 0 no text is inserted, which keeps it out of the body.
    if (id && text && *text) op->DoInsertString(text, int(std::strlen(text)), FALSE);
    HwpClearUndo();
    return id;
}

}  // namespace

int HwpInsertFootnote(const char* text) {
    return HwpInsertNote(text, FALSE);
}

int HwpInsertEndnote(const char* text) {
    return HwpInsertNote(text, TRUE);
}

void HwpLayOutEndnotes() {
    CTalDoc* doc = HwpActiveDoc();
    // The count is asked first, so a document without endnotes is not searched. Starting at note 1
    // takes in the ones behind it.
    TLLine* first = doc && doc->GetEndnoteCount() ? FindNoteLine(doc, NOTE_KIND_ENDNOTE, 1) : nullptr;
    if (first) TE::ReformatFrom(doc, first);
}

int HwpSetFrameSelectMode() {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    op->SetFrameSelectMode(TRUE);
    return 1;
}

WORD HwpFaceIndex(LPCWSTR face) {
    CTalDoc* doc = HwpActiveDoc();
    if (!doc || !doc->m_pFontArray) return 0;
    const TLFontEntry entry = TLFontEntry::Make(face);
    return doc->m_pFontArray->FindOrAddFace(&entry);
}

int HwpSetCaretCharAtt(int ratio, int spacing, COLORREF shade, BOOL shaded, COLORREF text, WORD style,
                       WORD hanFace, WORD latFace, int size) {
    TLCaret* caret = HwpActiveCaret();
    if (!caret) return 0;
    // A reference into the caret, so the values hold from the next insertion on: HwpInsertString
    // asks the caret for this attribute's index. Text already in the document is not touched.
    TLTextAtt& att = caret->m_CurrentAtt;
    att.m_wHanFace = hanFace;
    att.m_wLatFace = latFace;
    att.m_wHanSize = att.m_wLatSize = WORD(size);
    att.m_byHanRatio = att.m_byLatRatio = BYTE(ratio);
    att.m_nCharSpace = att.m_nWordSpace = short(spacing);
    att.m_crText = text;
    att.m_byBackOn = shaded ? 1 : 0;
    // Without shading the old colour stays in place, so a shade that stands for "none" is not
    // stored as a colour.
    if (shaded) att.m_crBack = shade;
    att.m_wStyle = style;
    return 1;
}

int HwpSetCaretShading(BOOL on) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    TLTextAttChange change{};
    change.m_dwMask = TAM_BACKON;
    op->GetCurCharAtt(&change, FALSE);
    change.m_att.m_byBackOn = on ? 1 : 0;
    // Set again after the read, so that only the shading is applied whatever the read left in the
    // mask.
    change.m_dwMask = TAM_BACKON;
    op->ApplyCharAtt(&change, FALSE, 0);
    return 1;
}

int HwpApplyParaAtt(int alignment, int, int flagB, int leading, int above, int below, int indent, int left,
                    int right) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    // The attribute is the caret paragraph's: a frame the import left selected would take it instead.
    if (op->m_pSelection && op->m_pSelection->GetCount() > 0) HwpSelectFrame(0, HWP_SELECT_NONE);
    TLParaAttChange change{};
    // Read first because the flag byte is only partly replaced below.
    op->GetCurrentParaAtt(&change, FALSE);
    TLParaAtt& att = change.m_att;
    // Bits 4 to 6 are kept from the paragraph, while the alignment and bit 7 are replaced. From
    // old flags 0x93, for example, only 0x10 survives before the new alignment and flag B are
    // added.
    att.m_byParaFlags = BYTE((att.m_byParaFlags & 0x70) | (alignment & PA_ALIGNMASK) | (flagB ? 0x80 : 0));
    att.m_nIndent = short(indent);
    att.m_nLeft = short(left);
    att.m_nRight = short(right);
    att.m_nLineSpace = short(leading);
    att.m_wSpaceBefore = WORD(above);
    att.m_wSpaceAfter = WORD(below);
    change.m_dwMask = PAM_ALIGN | PAM_LINESPACE | PAM_SPACEBEFORE | PAM_INDENT | PAM_LEFT | PAM_RIGHT |
                      PAM_HANPROTECT | PAM_ENGPROTECT | PAM_SPACEAFTER;
    op->ApplyParaAtt(&change, FALSE, 0);
    HwpClearUndo();
    return 1;
}

int HwpSetColumns(int columns, int spacing) {
    TLTalOp* op = HwpActiveOp();
    if (!op || columns < 1) return 0;
    // The place is noted before the page setup is applied. Without a caret in text the line is -1,
    // and then no caret is put back. If the noted frame can no longer be found, the same line and
    // column are used in the first body frame.
    const int frameId = HwpGetCaretFrameId();
    const int line = HwpGetCaretLine();
    const int column = HwpGetCaretColumn();
    TLPagination pagination;
    TLPaperSize paper;
    TLColumn columnA;
    TLColumn columnB;
    if (GetCurrentPageSetup(op, &pagination, &paper, &columnA, &columnB) <= 0) return 0;
    const RECT rect{0, 0, paper.m_nWidth, paper.m_nHeight};
    // Both column sets are split alike over the whole paper, then numbered, since the split
    // changes which columns there are. Pagination and paper go back as they were read.
    columnA.SplitAllGroups(&rect, 0, columns, spacing);
    columnB.SplitAllGroups(&rect, 0, columns, spacing);
    columnA.NumberColumns();
    columnB.NumberColumns();
    ApplyPageSetup(op, false, &paper, &pagination, &columnA, &columnB);
    HwpClearUndo();
    // The body frames were made again: the caret goes back to its line and column.
    if (line > 0 && !HwpSetCaret(frameId, line, column)) HwpCaretToBodyLine(line, column);
    return 1;
}
