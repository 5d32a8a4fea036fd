/*
 * Keeps the lines of a text frame in a ring closed by a sentinel, so that linking and unlinking
 * need no special case for an empty list or for either end. Single lines come in through Link,
 * while HandOverTail relinks a whole run at once; both keep m_nCount and the owners in step with
 * the ring. A line names its owner through a record rather than the list itself, so a run can
 * change lists without a write to each line. The list owns its lines and deletes them when it
 * goes.
 */
#include "model/document/line_list.h"

#include <cstdio>
#include <cstdlib>

#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/para_index.h"
#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLLineList, CObject, VERSIONABLE_SCHEMA)

// The smallest stored line: a block header, the fixed part and the sum byte.
#define MIN_STORED_LINE (12 + LINE_RECORD_SIZE + 1)

TLLineList::TLLineList() : m_ownRecord{this, nullptr}, m_pRecords(&m_ownRecord) {}

// A line stores the list's link record, not the list, so HandOverTail can later change the owner
// of many lines by writing to one record. A null list leaves the line without an owner.
TLLineOwnerRef& TLLineOwnerRef::operator=(TLLineList* list) {
    m_pRecord = list ? list->GetLinkRecord() : nullptr;
    return *this;
}

TLLineList::~TLLineList() {
    // The lines go first: they name their owner through the records, so the records have to
    // outlive them.
    RemoveAll();
    FreeRecords(m_pRecords);
}

void TLLineList::FreeRecords(TLLineOwner* records) {
    while (records) {
        TLLineOwner* next = records->next;
        // m_ownRecord is a member of the list and not a heap block, so it is passed over.
        if (records != &m_ownRecord) delete records;
        records = next;
    }
}

void TLLineList::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_LINELIST);
    if (ar.IsStoring()) {
        block.AllocBody(4);
        block.SetDword(0, DWORD(GetCount()));
        block.Write(ar);
        for (TLLine* line = GetFirst(); line; line = GetNext(line)) line->Serialize(ar);
        return;
    }
    block.Read(ar, 4, IDS_ERR_READ_LINELIST);
    DWORD count = block.GetDword(0);
    // A count the archive cannot hold is a damaged record, not a reason to loop or allocate.
    if (count > 0x7FFFFFFF || ULONGLONG(count) * MIN_STORED_LINE > ar.GetBytesLeft()) {
        FailRecordRead(IDS_ERR_READ_LINELIST);
    }
    for (DWORD i = 0; i < count; ++i) {
        TLLine* line = new TLLine(this);
        // The line is linked only after it has loaded whole, so on a throw no list holds it and it
        // is deleted here. The lines loaded before it stay in the list.
        try {
            line->Serialize(ar);
        } catch (...) {
            delete line;
            throw;
        }
        AddTail(line);
    }
}

TLLine* TLLineList::GetFirst() const {
    return m_pSentinel->m_pNext == m_pSentinel ? nullptr : m_pSentinel->m_pNext;
}

TLLine* TLLineList::GetLast() const {
    return m_pSentinel->m_pPrev == m_pSentinel ? nullptr : m_pSentinel->m_pPrev;
}

TLLine* TLLineList::GetNext(const TLLine* line) const {
    if (!line || line->m_pOwner != this || line->m_pNext == m_pSentinel) return nullptr;
    return line->m_pNext;
}

TLLine* TLLineList::GetPrev(const TLLine* line) const {
    if (!line || line->m_pOwner != this || line->m_pPrev == m_pSentinel) return nullptr;
    return line->m_pPrev;
}

// After the last line this takes the first line of the next linked frame that has one, passing
// over empty frames. Only lists owned by body and footnote frames go on this way.
TLLine* TLLineList::GetNextLine(const TLLine* line) const {
    if (!line || line->m_pOwner != this) return nullptr;
    if (line->m_pNext != m_pSentinel) return line->m_pNext;
    if (!m_pOwnerFrame || (m_pOwnerFrame->m_nKind != FRAME_BODY && m_pOwnerFrame->m_nKind != FRAME_FOOTNOTE))
        return nullptr;
    for (TLFrame* f = TLFrame::GetNextLinkedFrame(m_pOwnerFrame); f; f = TLFrame::GetNextLinkedFrame(f)) {
        if (TLLine* first = f->GetFirstLine()) return first;
    }
    return nullptr;
}

TLLine* TLLineList::GetPrevLine(const TLLine* line) const {
    if (!line || line->m_pOwner != this) return nullptr;
    if (line->m_pPrev != m_pSentinel) return line->m_pPrev;
    if (!m_pOwnerFrame || (m_pOwnerFrame->m_nKind != FRAME_BODY && m_pOwnerFrame->m_nKind != FRAME_FOOTNOTE))
        return nullptr;
    for (TLFrame* f = TLFrame::GetPrevLinkedFrame(m_pOwnerFrame); f; f = TLFrame::GetPrevLinkedFrame(f)) {
        if (TLLine* last = f->GetLastLine()) return last;
    }
    return nullptr;
}

int TLLineList::GetCount() const {
#ifndef NDEBUG
    // Debug builds walk the whole ring on each call and stop the program when the kept count has
    // drifted from it.
    int n = 0;
    for (TLLine* line = m_pSentinel->m_pNext; line != m_pSentinel; line = line->m_pNext) ++n;
    if (n != m_nCount) {
        std::fprintf(stderr, "line list count %d disagrees with its %d lines\n", m_nCount, n);
        std::abort();
    }
#endif
    return m_nCount;
}

BOOL TLLineList::IsEmpty() const {
    return m_pSentinel->m_pNext == m_pSentinel;
}

TLLine* TLLineList::GetAt(int n, int* pos) const {
    int i = 0;
    for (TLLine* line = GetFirst(); line; line = GetNext(line)) {
        ++i;
        if (i >= n) {
            if (pos) *pos = i;
            return line;
        }
    }
    if (pos) *pos = i;
    return nullptr;
}

int TLLineList::GetIndex(const TLLine* line, int* pos) const {
    int i = 0;
    for (TLLine* l = GetFirst(); l; l = GetNext(l)) {
        ++i;
        if (l == line) {
            if (pos) *pos = i;
            return 1;
        }
    }
    if (pos) *pos = i;
    return 0;
}

DWORD TLLineList::GetStoredSize() const {
    DWORD size = 28 + m_pSentinel->GetStoredSize();
    for (TLLine* line = GetFirst(); line; line = GetNext(line)) size += line->GetStoredSize();
    return size;
}

// The line must be in no list, as its old neighbours are not touched. prev may be the sentinel,
// which puts the line first; in an empty list next is the sentinel too.
void TLLineList::Link(TLLine* prev, TLLine* line) {
    TLLine* next = prev->m_pNext;
    line->m_pPrev = prev;
    line->m_pNext = next;
    prev->m_pNext = line;
    next->m_pPrev = line;
    line->m_pOwner = this;
    ++m_nCount;
    TLParaIndex::NoteLineLinked(line);
}

void TLLineList::AddTail(TLLine* line) {
    if (line) Link(m_pSentinel->m_pPrev, line);
}

void TLLineList::AddHead(TLLine* line) {
    if (line) Link(m_pSentinel, line);
}

void TLLineList::InsertAfter(TLLine* after, TLLine* line) {
    if (!line) return;
    if (!after || after->m_pOwner != this) {
        AddTail(line);
        return;
    }
    Link(after, line);
}

void TLLineList::InsertBefore(TLLine* before, TLLine* line) {
    if (!line) return;
    if (!before || before->m_pOwner != this) {
        AddHead(line);  // in front of the first line, or the only line of an empty list
        return;
    }
    Link(before->m_pPrev, line);
}

void TLLineList::Remove(TLLine* line) {
    if (!line || line == m_pSentinel || line->m_pOwner != this) return;
    if (line->m_pPrev->m_pNext != line || line->m_pNext->m_pPrev != line) return;  // not linked here
    // The index is told while the line still has its neighbours and its owner, which the steps
    // below take away.
    TLParaIndex::NoteLineChanging(line);
    line->m_pPrev->m_pNext = line->m_pNext;
    line->m_pNext->m_pPrev = line->m_pPrev;
    // An unlinked line keeps no pointers into the list it left.
    line->m_pNext = line->m_pPrev = line;
    line->m_pOwner = nullptr;
    --m_nCount;
}

void TLLineList::RemoveAll() {
    TLLine* line = m_pSentinel->m_pNext;
    while (line != m_pSentinel) {
        // The next line is read before the delete. The lines are not unlinked one by one, since
        // the ring is closed as a whole after the loop.
        TLLine* next = line->m_pNext;
        TLParaIndex::NoteLineChanging(line);
        line->m_pOwner = nullptr;
        delete line;
        line = next;
    }
    m_pSentinel->m_pNext = m_pSentinel->m_pPrev = m_pSentinel;
    m_nCount = 0;
}

void TLLineList::DeleteLine(TLLine* line) {
    if (!line || line->m_pOwner != this) return;
    Remove(line);
    delete line;
}

void TLLineList::AppendList(TLLineList* src) {
    if (!src || src == this) return;
    while (TLLine* line = src->GetFirst()) {
        src->Remove(line);
        AddTail(line);
    }
}

void TLLineList::MoveListToHead(TLLineList* src) {
    if (!src || src == this) return;
    // Taking from the back and adding at the front keeps the order: when 1, 2 move ahead of 3,
    // first 2 goes before 3, then 1 before 2.
    while (TLLine* line = src->GetLast()) {
        src->Remove(line);
        AddHead(line);
    }
}

void TLLineList::MoveListBefore(TLLine* before, TLLineList* src) {
    if (!src || src == this) return;
    // pos follows the line just placed, so that the next one lands in front of it. A null place
    // sends the last line of src to the head of this list and the others in front of that.
    TLLine* pos = before;
    while (TLLine* line = src->GetLast()) {
        src->Remove(line);
        InsertBefore(pos, line);
        pos = line;
    }
}

void TLLineList::MoveListAfter(TLLine* after, TLLineList* src) {
    if (!src || src == this) return;
    TLLine* pos = after;
    while (TLLine* line = src->GetFirst()) {
        src->Remove(line);
        InsertAfter(pos, line);
        pos = line;
    }
}

void TLLineList::HandOverTail(TLLine* line, TLLineList* to) {
    if (!line || !to || to == this || line == m_pSentinel || line->m_pOwner != this || !to->IsEmpty()) return;
    TLParaIndex::NoteLineChanging(line);
    // The lines before the run take a new record of this list; the run keeps the records it has.
    auto* head = new TLLineOwner{this, nullptr};
    // When five lines are handed over from the third on, kept ends at 2 and the other list gets a
    // count of 3.
    int kept = 0;
    for (TLLine* l = m_pSentinel->m_pNext; l != line; l = l->m_pNext, ++kept) l->m_pOwner.SetRecord(head);
    TLLine* before = line->m_pPrev;
    TLLine* last = m_pSentinel->m_pPrev;
    before->m_pNext = m_pSentinel;
    m_pSentinel->m_pPrev = before;
    line->m_pPrev = to->m_pSentinel;
    last->m_pNext = to->m_pSentinel;
    to->m_pSentinel->m_pNext = line;
    to->m_pSentinel->m_pPrev = last;
    // The empty list's own records name no line of it.
    to->FreeRecords(to->m_pRecords);
    if (m_pRecords == &m_ownRecord) {
        // The record held in this list stays here: the run's lines, all of which name it, take one
        // of their own, once in the list's life, as this list's records are blocks from then on.
        to->m_pRecords = new TLLineOwner{to, nullptr};
        for (TLLine* l = line; l != to->m_pSentinel; l = l->m_pNext) l->m_pOwner.SetRecord(to->m_pRecords);
    } else {
        to->m_pRecords = m_pRecords;
        // One write to a record moves all the lines that name it. The lines before the run were
        // switched to the new record above, so they stay behind.
        for (TLLineOwner* record = m_pRecords; record; record = record->next) record->list = to;
    }
    m_pRecords = head;
    to->m_nCount = m_nCount - kept;
    m_nCount = kept;
}

// An index of 0 or less puts src before the line and one at or past its end puts it after, both
// without a split. In a line of 10 characters, index 4 leaves characters 0 to 3 in place and moves
// 4 to 9 to a new line, with src between the two.
void TLLineList::InsertListAt(TLLine* line, int index, TLLineList* src) {
    if (!line || !src || src->IsEmpty() || src == this || line->m_pOwner != this) return;
    int n = line->GetCharCount();
    int k = index < n ? index : n;
    if (k <= 0) {
        MoveListBefore(line, src);
        return;
    }
    if (k < n) {
        TLLine* tail = new TLLine;
        tail->CopyFields(*line);
        tail->m_pNodes = new TLCharNodeArray;
        tail->m_pNodes->CopyNodes(line->m_pNodes, k, n, FALSE);
        // The tail has to take its nodes before the line is cut to k. The x positions belonged to
        // the longer line, so they are dropped and marked as not valid.
        line->m_pNodes->SetSize(k, -1);
        line->m_XPos.RemoveAll();
        line->SetFlag(LF_XPOSVALID, 0);
        Link(line, tail);
        line->SetParaEnd(FALSE);
    }
    MoveListAfter(line, src);
}
