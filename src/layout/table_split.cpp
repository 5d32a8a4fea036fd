// Moving table rows between the parts of a table split over pages while the text is laid out.
#include "layout/table_split.h"

#include <vector>

#include "layout/frame_flow.h"
#include "layout/typeset_state.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "tables/table_parts.h"
#include "tables/table_row.h"

namespace {

// Emptied parts deleted in one join: each costs a line, so this is only a guard for damaged text.
const int kMaxJoinSteps = 10000;

TLTable* PartOf(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
}

TLFrame* SplitTableAt(CTalDoc* doc, const TLCharNode* node) {
    if (!doc || !node || !node->IsFrameAnchor()) return nullptr;
    TLFrame* frame = doc->FindAnchoredFrame(node->value);
    return PartOf(frame) ? frame : nullptr;
}

// The height of the title rows repeated above this part; 0 for the part that holds them.
int RepeatedTitleHeight(CTalDoc* doc, TLTable* part) {
    if (!part || part->m_nTitleRows <= 0) return 0;
    return TLTable::GetTitleRowsHeight(doc, part, part->m_nLinkId, TRUE);
}

// The top of the line's part: under the line top, or the frame top in vertical frames.
int PartTop(TETypesetter* state) {
    TLFrame* frame = state->m_pFrame;
    return frame->m_bVertical ? frame->m_rect.top : frame->m_rect.top + state->m_nTop;
}

// The part's rows go below the repeated title rows under the line's top; the frame covers both,
// so the line makes room for the titles.
void PlacePart(TETypesetter* state, TLFrame* part, int title) {
    part->m_rect.top = PartTop(state);
    TLTableOP::OffsetTable(state->m_pDoc, state->m_pPage, part, part->m_rect.left, PartTop(state) + title, 0);
}

// A following part's rectangle: its rows and the title rows repeated above them.
void SizeNextPart(CTalDoc* doc, TLFrame* next, int title) {
    TLTable* table = PartOf(next);
    int bottom = table->m_nRows > 0 ? table->GetHeight() : 0;
    if (table->m_nRows > 0 && table->m_nTitleRows > 0)
        bottom += title ? title : TLTable::GetTitleRowsHeight(doc, table, table->m_nLinkId, FALSE);
    next->m_rect.top = 0;
    next->m_rect.bottom = bottom;
}

// The part's line is laid out again: the next line after the state's line, or the line itself.
void MarkDirty(TLLine* line) {
    if (line) line->SetFlag(LF_DIRTY, 1);
}

// The id of a part that went is kept for a part made again after into: behind the ids already kept
// after it, so that parts made again come back under their ids in the order they stood.
void KeepPartId(CTalDoc* doc, TLFrame* into, DWORD id) {
    DWORD after = into->m_nId;
    for (size_t steps = 0; steps < CTalDoc::kKeptFrameIds; ++steps) {
        const DWORD next = doc->GetKeptFrameIdAfter(after);
        if (!next) break;
        after = next;
    }
    doc->KeepFrameIdAfter(after, id);
}

// The part anchored after the one at *line's node *index: beside it in the line or first in the
// next line that holds anything; *line and *index then point to it. nullptr when the table ends there.
TLFrame* FollowingPart(CTalDoc* doc, TLFrame* part, TLLine** line, int* index) {
    TLLine* at = *line;
    int i = *index + 1;
    if (i >= at->GetCharCount()) {
        at = TLLine::GetNextNonEmptyLine(at);
        i = 0;
    }
    TLFrame* following = at ? SplitTableAt(doc, at->GetNodeAt(i)) : nullptr;
    if (!TE::IsSameLinkedTable(part, following)) return nullptr;
    *line = at;
    *index = i;
    return following;
}

// Deletes an emptied part with its anchor, and its line when the anchor was all it held; its rows
// went into the part into. A table loses its parts from its end, as it gains them there: each part
// after the emptied one gives all its rows to the part before it, and the last, emptied so, goes.
// Rows that come back then fill the parts again under the ids they had.
void DeletePart(TETypesetter* state, TLFrame* into, TLLine* line, int index) {
    CTalDoc* doc = state->m_pDoc;
    TLFrame* empty = SplitTableAt(doc, line->GetNodeAt(index));
    for (int steps = 0; empty && steps < kMaxJoinSteps; ++steps) {
        TLLine* nextLine = line;
        int nextIndex = index;
        TLFrame* next = FollowingPart(doc, empty, &nextLine, &nextIndex);
        if (!next) break;
        TLTable* to = PartOf(empty);
        TLTable* from = PartOf(next);
        if (from->m_nRows > 0) {
            TLTableRow* rows = TE::DetachFirstRows(from, from->m_nRows);
            if (!rows) break;
            TLTable::AppendRowsFrom(to, rows, to->m_nCols);
            DeleteRowNodes(rows);
            SizeNextPart(doc, empty, 0);
            MarkDirty(line);
        }
        into = empty;
        empty = next;
        line = nextLine;
        index = nextIndex;
    }
    KeepPartId(doc, into, line->GetNodeAt(index)->value);
    if (line->GetCharCount() == 1) {
        if (state->m_pNextLine == line) state->m_pNextLine = line->NextInFlow();
        DeleteAnchorLineAndFrame(state->m_pDoc, line);
    } else {
        DeleteAnchorCharAndFrame(state->m_pDoc, line, index);
    }
}

// The part that takes the rows a part gives up: the one anchored right after it, which then starts
// a line of its own (a paragraph laid out again from one line holds all its parts in that line), or
// the one that starts the next line. nullptr when the table goes on in no part yet.
TLFrame* FindNextPart(CTalDoc* doc, TLFrame* part, TLLine* line, int index) {
    if (index + 1 < line->GetCharCount()) {
        TLFrame* after = SplitTableAt(doc, line->GetNodeAt(index + 1));
        if (TE::IsSameLinkedTable(part, after)) {
            TLLine* rest = TE::SplitLine(line, index + 1, nullptr, doc->m_pCaret.get());
            if (!rest) return nullptr;
            rest->SetFlag(LF_ANCHOR, 1);
            return after;
        }
    }
    TLLine* following = line->NextInFlow();
    TLFrame* first = following ? SplitTableAt(doc, following->GetFirstNode()) : nullptr;
    return TE::IsSameLinkedTable(part, first) ? first : nullptr;
}

// A new part to follow part: a part that went from after it comes back under its id.
TLFrame* MakeNextPart(CTalDoc* doc, TLPage* page, TLFrame* part) {
    TLTable* table = PartOf(part);
    // A part made without rows takes one id, its frame's: the kept one or a new one, never one the
    // supply holds for the frames of a page being made. The supply is set aside meanwhile.
    std::vector<DWORD> supply = std::move(doc->m_frameIdSupply);
    doc->m_frameIdSupply.clear();
    if (const DWORD id = doc->TakeFrameIdAfter(part->m_nId)) doc->m_frameIdSupply.push_back(id);
    TLFrame* next = CreateTableFrame(doc, page, part, table->m_szName, table->m_nLinkId, part->m_rect.left, 0,
                                     part->m_rect.right, 0, 0, table->m_nCols);
    doc->m_frameIdSupply = std::move(supply);
    // Its corners, which the layout never moves, are its part's on the top edge, not taken from the
    // part's rectangle in the middle of a layout: a part made again gets the ones it had.
    if (next)
        for (int i = 0; i < 4; ++i) next->m_ptCorner[i] = {part->m_ptCorner[i].x, 0};
    return next;
}

}  // namespace

namespace TE {

int CountRowsThatFit(TLTable* table, int room) {
    if (!table) return 0;
    int n = 0;
    int sum = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(table->m_pRows); row;
         row = TLTableRowList::GetNext(table->m_pRows, row)) {
        sum += TLTableRow::GetHeight(row);
        if (sum > room) break;
        ++n;
    }
    return n;
}

TLTableRow* DetachRowsFrom(TLTable* table, int first) {
    if (!table || first < 0 || first >= table->m_nRows) return nullptr;
    TLTableRow* from = table->GetRow(first);
    if (!from) return nullptr;
    TLTableRow* ring = TLTableRow::Create(table);
    if (!ring) return nullptr;
    int moved = 0;
    while (from && from != table->m_pRows) {
        TLTableRow* next = from->m_pNext;
        TLTableRow::Unlink(from);
        TLTableRow::InsertBefore(ring, from);
        ++moved;
        from = next;
    }
    table->m_nRows -= moved;
    return ring;
}

TLTableRow* DetachFirstRows(TLTable* table, int count) {
    if (!table || count <= 0 || !TLTableRowList::GetFirst(table->m_pRows)) return nullptr;
    TLTableRow* ring = TLTableRow::Create(table);
    if (!ring) return nullptr;
    int moved = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(table->m_pRows); row && moved < count;
         row = TLTableRowList::GetFirst(table->m_pRows)) {
        TLTableRow::Unlink(row);
        TLTableRow::InsertBefore(ring, row);
        ++moved;
    }
    table->m_nRows -= moved;
    return ring;
}

int SeparateLinkedParts(CTalDoc* doc, TLLine* line, TLCaret* caret) {
    if (!doc || !line) return 0;
    const int count = line->GetCharCount();
    for (int i = 0; i + 1 < count; ++i) {
        TLFrame* part = SplitTableAt(doc, line->GetNodeAt(i));
        if (!part || !IsSameLinkedTable(part, SplitTableAt(doc, line->GetNodeAt(i + 1)))) continue;
        TLLine* rest = SplitLine(line, i + 1, nullptr, caret);
        if (!rest) return 0;
        rest->SetFlag(LF_ANCHOR, 1);
        return 1;
    }
    return 0;
}

TLFrame* FindTableToSplit(TETypesetter* state, int room, int* height, int* title, int* index, int mode) {
    TLLine* line = state ? state->m_pLine : nullptr;
    if (!line) return nullptr;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        TLFrame* frame = SplitTableAt(state->m_pDoc, line->GetNodeAt(i));
        TLTable* part = PartOf(frame);
        if (!part) continue;
        const int h = part->GetHeight();
        const int t = RepeatedTitleHeight(state->m_pDoc, part);
        // The part that holds the title rows keeps them and one row more.
        const int minRows = part->m_nTitleRows > 0 && t == 0 ? part->m_nTitleRows + 1 : 1;
        if (part->m_nRows <= minRows || h + t <= room) continue;
        if (mode == 1 && t + part->GetRowHeight(0) >= room) return nullptr;
        *height = h;
        *title = t;
        *index = i;
        return frame;
    }
    return nullptr;
}

int SplitTableToRoom(TETypesetter* state, int room, int mode) {
    int height = 0;
    int title = 0;
    int index = 0;
    TLFrame* part = FindTableToSplit(state, room, &height, &title, &index, mode);
    if (!part) return 0;
    const int rest = room - title;
    if (height <= rest && mode != 2) return 0;
    if (!state->m_pFrame || state->m_pFrame->m_nKind != FRAME_BODY) return 0;
    TLLine* line = state->m_pLine;
    TLFrame* next = FindNextPart(state->m_pDoc, part, line, index);
    if (!next) {
        next = MakeNextPart(state->m_pDoc, state->m_pPage, part);
        if (!next) return 0;
        if (!InsertTablePartAnchor(state, part, next, index + 1)) {
            delete next;
            return 0;
        }
    }
    if (!MoveRowsToNextPart(state, part, next, rest, title, mode)) return 0;
    MarkDirty(line->NextInFlow());
    return 1;
}

int InsertTablePartAnchor(TETypesetter* state, TLFrame* part, TLFrame* newFrame, int index) {
    TLLine* line = state ? state->m_pLine : nullptr;
    CTalDoc* doc = state ? state->m_pDoc : nullptr;
    if (!line || !doc || !doc->m_pAnchoredFrames || !PartOf(part) || !PartOf(newFrame)) return 0;
    if (index < 1 || index > line->GetCharCount()) return 0;
    newFrame->m_dwFlags = (newFrame->m_dwFlags & ~DWORD(0x300)) | 0x100;
    // The part follows the one it continues in the list of anchored frames, so a part made again
    // stands where it stood, ahead of frames anchored later.
    if (part->m_pOwnerList == doc->m_pAnchoredFrames.get())
        doc->m_pAnchoredFrames->InsertAfter(part, newFrame);
    else
        doc->m_pAnchoredFrames->AddTail(newFrame);
    newFrame->m_pPage = state->m_pPage;
    const TLCharNode node = {NODE_ANCHOR, 0, line->GetNodeAt(index - 1)->attr, newFrame->m_nId};
    line->m_pNodes->InsertAt(index, node);
    line->SetFlag(LF_ANCHOR, 1);
    PartOf(newFrame)->m_nTitleRows = PartOf(part)->m_nTitleRows;
    // The new anchor starts the next line.
    if (TLLine* next = SplitLine(line, index, nullptr, doc->m_pCaret.get())) next->SetFlag(LF_ANCHOR, 1);
    return 1;
}

int MoveRowsToNextPart(TETypesetter* state, TLFrame* part, TLFrame* next, int room, int title, int mode) {
    TLTable* table = PartOf(part);
    TLTable* nextTable = PartOf(next);
    if (!state || !table || !nextTable) return 0;
    int n = mode == 2 ? 1 : CountRowsThatFit(table, room);
    if (table->m_nTitleRows > 0 && n <= table->m_nTitleRows &&
        FindTableFrameById(state->m_pDoc, table->m_nLinkId, 0) == part)
        n = table->m_nTitleRows + 1;
    if (n <= 0 || n >= table->m_nRows) return 0;
    TLTableRow* rows = DetachRowsFrom(table, n);
    if (!rows) return 0;
    TLTable::PrependRowsFrom(nextTable, rows, table->m_nCols);
    DeleteRowNodes(rows);
    PlacePart(state, part, title);
    SizeNextPart(state->m_pDoc, next, title);
    return 1;
}

int MoveRowsFromNextPart(TETypesetter* state, TLFrame* part, TLFrame* next, int room, int title) {
    TLTable* table = PartOf(part);
    TLTable* nextTable = PartOf(next);
    if (!state || !table || !nextTable) return 0;
    const int n = CountRowsThatFit(nextTable, room);
    if (n <= 0) return 0;
    TLTableRow* rows = DetachFirstRows(nextTable, n);
    if (!rows) return 0;
    TLTable::AppendRowsFrom(table, rows, table->m_nCols);
    DeleteRowNodes(rows);
    PlacePart(state, part, title);
    SizeNextPart(state->m_pDoc, next, title);
    return 1;
}

TLFrame* FindTableToJoin(TETypesetter* state, int room, int* height, int* title, TLFrame** next,
                         TLLine** nextLine) {
    TLLine* line = state ? state->m_pLine : nullptr;
    if (!line) return nullptr;
    TLFrame* part = SplitTableAt(state->m_pDoc, line->GetLastNode());
    TLTable* table = PartOf(part);
    if (!table) return nullptr;
    *height = table->m_nRows > 0 ? table->GetHeight() : 0;
    *title = table->m_nRows > 0 ? RepeatedTitleHeight(state->m_pDoc, table) : 0;
    for (int steps = 0; steps < kMaxJoinSteps; ++steps) {
        TLLine* after = TLLine::GetNextNonEmptyLine(line);
        TLFrame* following = after ? SplitTableAt(state->m_pDoc, after->GetFirstNode()) : nullptr;
        if (!IsSameLinkedTable(part, following)) return nullptr;
        TLTable* nextTable = PartOf(following);
        if (nextTable->m_nRows <= 0) {
            DeletePart(state, part, after, 0);
            continue;
        }
        if (*height + *title + nextTable->GetRowHeight(0) >= room) return nullptr;
        *next = following;
        *nextLine = after;
        return part;
    }
    return nullptr;
}

int PullRowsIntoTable(TETypesetter* state, int room) {
    int height = 0;
    int title = 0;
    TLFrame* next = nullptr;
    TLLine* nextLine = nullptr;
    TLFrame* part = FindTableToJoin(state, room, &height, &title, &next, &nextLine);
    if (!part) {
        // A part that continues a table from the line before sits below the repeated title rows.
        TLLine* line = state ? state->m_pLine : nullptr;
        if (!line || !IsBetweenLinkedTables(state->m_pDoc, line, 0)) return 0;
        TLFrame* first = line->FindAnchoredTable(state->m_pDoc, TRUE);
        TLTable* table = PartOf(first);
        if (!table || table->m_nRows <= 0 || table->m_nTitleRows <= 0) return 0;
        const int oldHeight = first->GetHeight(FALSE);
        PlacePart(state, first, RepeatedTitleHeight(state->m_pDoc, table));
        return first->GetHeight(FALSE) > oldHeight ? 1 : 0;
    }
    int changed = 0;
    for (int steps = 0; next && nextLine && steps < kMaxJoinSteps; ++steps) {
        TLTable* table = PartOf(part);
        TLTable* nextTable = PartOf(next);
        // A part a command left without rows (the first part, whose rows were deleted) takes rows too.
        if (nextTable->m_nRows <= 0) break;
        const int rest = room - title - table->GetHeight();
        if (rest < 1) break;
        if (!MoveRowsFromNextPart(state, part, next, rest, title)) break;
        changed = 1;
        MarkDirty(nextLine);
        if (nextTable->m_nRows > 0) break;
        DeletePart(state, part, nextLine, 0);
        next = nullptr;
        nextLine = nullptr;
        if (!FindTableToJoin(state, room, &height, &title, &next, &nextLine)) break;
    }
    return changed;
}

}  // namespace TE
