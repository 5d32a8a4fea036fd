// Filling a clip from the caret's text selection: the copied lines, the text of the notes they
// refer to (numbered from 1 in the clip), the frames anchored in them and their whole bookmarks.
#include <vector>

#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/deep_copy.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"

namespace {

// Note node subkinds.
enum : BYTE {
    kFootnoteRef = NOTE_FOOTNOTE,
    kFootnoteMark = 0x02,
    kEndnoteRef = NOTE_ENDNOTE,
    kEndnoteMark = 0x08,
};

// The running note numbers of one walk, each from 1 in text order.
struct NoteCounters {
    WORD footnoteRef = 1;
    WORD footnoteMark = 1;
    WORD endnoteRef = 1;
    WORD endnoteMark = 1;
};

DWORD BothHalves(WORD number) {
    return DWORD(number) << 16 | number;
}
DWORD WithLowHalf(DWORD value, WORD number) {
    return (value & 0xFFFF0000) | number;
}

// Appends a copy of every line of the note numbered old of the kind, numbered number.
void CopyNoteLines(CTalDoc* doc, BYTE kind, WORD old, WORD number, TLLineList* dest) {
    if (!dest) return;
    for (TLLine* line = FindNoteLine(doc, kind, old); line && line->m_nNoteNumber == old;
         line = line->NextInFlow()) {
        TLLine* copy = new TLLine(*line);
        copy->EnsureNodes();
        copy->m_nNoteNumber = number;
        dest->AddTail(copy);
    }
}

void DeleteIfEmpty(TLLineList*& lines) {
    if (lines && lines->IsEmpty()) {
        delete lines;
        lines = nullptr;
    }
}

}  // namespace

int TLClipData::CopySelection(TLCaret* caret) {
    if (!caret || caret->m_nState != CARET_SELECTION || !caret->m_pOp || !caret->m_pOp->m_pDoc) return 0;
    TLTalOp* op = caret->m_pOp;
    CTalDoc* doc = op->m_pDoc;
    TLLineList* lines = new TLLineList;
    caret->CopySelectedLines(lines);
    if (lines->IsEmpty()) {
        delete lines;
        return 0;
    }
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) line->m_nNoteNumber = 0;
    m_pLines = lines;
    // The walk clones anchored frames as a text clip (new ids, no bookmarks inside frames); a column
    // selection says so only afterwards.
    m_nKind = CLIP_TEXT;
    m_pBookmarks = new TLBkMkArray;
    m_pAnchoredFrames = new TLFrameList;
    m_pFootnoteLines = new TLLineList;
    m_pEndnoteLines = new TLLineList;

    m_bMainText = 1;
    m_nCopyMode = CLIP_MODE_COPY;
    CopyFrameList(op, m_pLines);
    m_bMainText = 0;

    DeleteIfEmpty(m_pFootnoteLines);
    if (m_pFootnoteLines) CopyFrameList(op, m_pFootnoteLines);
    DeleteIfEmpty(m_pEndnoteLines);
    if (m_pEndnoteLines) {
        CopyFrameList(op, m_pEndnoteLines);
        // The endnote text ended the document's flow: its page break has nothing to break here.
        TLCharNode* last = m_pEndnoteLines->GetLast()->GetLastNode();
        if (last && last->kind == NODE_CHAR && WORD(last->value) == CODE_LINEEND &&
            (last->flags & NODE_PAGE_BREAK))
            last->flags &= BYTE(~NODE_PAGE_BREAK);
    }

    if (m_pAnchoredFrames->GetCount() == 0) {
        delete m_pAnchoredFrames;
        m_pAnchoredFrames = nullptr;
    } else {
        m_pAnchoredFrames->SetPage(nullptr, nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
    }
    if (m_pBookmarks->GetSize() == 0) {
        delete m_pBookmarks;
        m_pBookmarks = nullptr;
    }
    if (caret->m_bColumnSel) m_nKind = CLIP_COLUMN_TEXT;

    CopyAttributeTables(doc);
    m_nSourceDoc = doc->m_nSerialNo;
    TLPage* page = caret->m_pLine->GetPage();
    m_nSourcePage = page ? page->GetPageNumber() : 0;
    return 1;
}

void TLClipData::CopyFrameList(TLTalOp* op, TLLineList* lines) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc || !lines || !doc->HasSharedParts()) return;
    NoteCounters counters;
    std::vector<WORD> open;  // bookmarks whose start was copied and whose end is still to come
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (m_nCopyMode != CLIP_MODE_MOVE && !m_pBullets && StartsWithBulletText(line)) m_bUsesBullets = 1;
        if (!NeedsNodeScan(line) || !line->m_pNodes) continue;
        TLCharNodeArray* nodes = line->m_pNodes;
        for (INT_PTR i = 0; i < nodes->GetSize(); ++i) {
            TLCharNode& node = nodes->ElementAt(i);
            if (node.IsFrameAnchor()) {
                CloneAnchorNode(doc, nodes, i, this);
            } else if (node.kind == NODE_NOTE && (m_pFootnoteLines || m_pEndnoteLines)) {
                const WORD old = WORD(node.value);
                switch (node.flags) {
                    case kFootnoteRef:
                        node.value = BothHalves(counters.footnoteRef);
                        CopyNoteLines(doc, NOTE_KIND_FOOTNOTE, old, counters.footnoteRef++, m_pFootnoteLines);
                        break;
                    case kFootnoteMark:
                        node.value = BothHalves(counters.footnoteMark++);
                        break;
                    case kEndnoteRef:
                        node.value = WithLowHalf(node.value, counters.endnoteRef);
                        CopyNoteLines(doc, NOTE_KIND_ENDNOTE, old, counters.endnoteRef++, m_pEndnoteLines);
                        break;
                    case kEndnoteMark:
                        node.value = WithLowHalf(node.value, counters.endnoteMark++);
                        break;
                }
            } else if (node.kind == NODE_MARKER && node.flags) {
                if (m_nCopyMode == CLIP_MODE_MOVE) {
                    nodes->RemoveAt(i--);
                } else if (!KeepBookmarkMarker(doc, nodes, i, this, open)) {
                    --i;
                }
            }
        }
    }
}
