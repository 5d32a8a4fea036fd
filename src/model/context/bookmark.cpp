/*
 * Keeps a document's bookmarks as a list of ids and names, while marker nodes in the text carry
 * the same ids. Adding a bookmark picks its id, and saving writes one record for the list, then
 * one for each bookmark. Two free functions work on the markers: one strips them from a frame's
 * lines, the other drops the bookmarks whose two markers both lie in a run of nodes. The array
 * owns its bookmarks, so code that takes one out must delete it or hand it on.
 */
#include "model/context/bookmark.h"

#include <memory>
#include <string>

#include "model/context/range.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLBookmark, CObject, VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(TLBkMkArray, CObArray, VERSIONABLE_SCHEMA)

namespace {

// Two words: the id and the byte length of the name, which follows as the record's extra data. The
// positions are not stored.
const DWORD kBookmarkBodySize = 4;
const DWORD kBookmarkListBodySize = 4;
// Smallest stored bookmark: its header and body.
const DWORD kBookmarkMinRecord = 13 + kBookmarkBodySize;
const DWORD kMaxTextChars = 256;

}  // namespace

TLBookmark::TLBookmark() : m_wId(0), m_wSpare(0), m_dwSpare(0) {}

TLBookmark::~TLBookmark() = default;

CString& TLBookmark::GetText(CString& out) const {
    TLRange range(m_posEnd, m_posStart);
    range.GetWordString(out, kMaxTextChars, 0, 0);
    return out;
}

void TLBookmark::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BOOKMARK);
    if (ar.IsStoring()) {
        std::string name = ToRecordText(m_strName, 0xFFFF);
        block.AllocBody(kBookmarkBodySize);
        block.SetWord(0, m_wId);
        block.SetWord(2, WORD(name.size()));
        block.SetExtra(name.data(), DWORD(name.size()));
        block.Write(ar);
        return;
    }
    block.Read(ar, kBookmarkBodySize, IDS_ERR_READ_BOOKMARK);
    DWORD length = block.GetWord(2);
    if (length > block.ExtraSize()) FailRecordRead(IDS_ERR_READ_BOOKMARK);
    m_wId = block.GetWord(0);
    // A stored empty name leaves m_strName as it was, which suits the new bookmarks that the
    // list's loading reads into.
    if (length) m_strName = FromRecordText(block.Extra(), length);
}

TLBkMkArray::TLBkMkArray() : m_wSpare(0) {}

TLBkMkArray::~TLBkMkArray() {
    DeleteAll();
}

void TLBkMkArray::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetBookmark(i);
    RemoveAll();
}

TLBookmark* TLBkMkArray::FindById(WORD id) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetBookmark(i)->m_wId == id) return GetBookmark(i);
    return nullptr;
}

// Without a match, index gets the size of the list, one past the last valid index: 3 for three
// bookmarks.
TLBookmark* TLBkMkArray::FindByName(const CString& name, int* index) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetBookmark(i)->m_strName == name) {
            if (index) *index = int(i);
            return GetBookmark(i);
        }
    }
    if (index) *index = int(GetSize());
    return nullptr;
}

// The spare word is the list's next id, as files written by the converter keep it. A list from a
// file that never kept it (0) or kept a stale one starts after its largest id, so that a new
// bookmark never takes the id of one whose markers are in the text. Ids run from 1; when 0xFFFF is
// used, the smallest free id is taken, and a list with every id in use takes no more (0).
int TLBkMkArray::AddBookmark(const CString& name, const TLPosition* start, const TLPosition* end) {
    DWORD id = m_wSpare ? m_wSpare : 1;
    // One pass is enough in whatever order the ids stand, as id only grows: from 1, the ids 5, 2,
    // 9 take it to 6, leave it, then take it to 10. Being a DWORD, it can pass 0xFFFF without
    // wrapping to 0.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetBookmark(i)->m_wId >= id) id = DWORD(GetBookmark(i)->m_wId) + 1;
    if (id > 0xFFFF) {
        for (id = 1; id <= 0xFFFF && FindById(WORD(id)); ++id) {
        }
        if (id > 0xFFFF) return 0;
    }
    auto bookmark = std::make_unique<TLBookmark>();
    bookmark->m_wId = WORD(id);
    bookmark->m_strName = name;
    if (start) bookmark->m_posStart = *start;
    if (end) bookmark->m_posEnd = *end;
    Add(bookmark.release());
    // After id 0xFFFF this wraps to 0, which the next call takes as no id kept.
    m_wSpare = WORD(id + 1);
    return 1;
}

void TLBkMkArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_BOOKMARKARRAY);
    if (ar.IsStoring()) {
        block.AllocBody(kBookmarkListBodySize);
        block.SetWord(0, m_wSpare);
        block.SetWord(2, WORD(GetSize()));
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i) GetBookmark(i)->Serialize(ar);
        return;
    }
    DeleteAll();
    block.Read(ar, kBookmarkListBodySize, IDS_ERR_READ_BOOKMARKARRAY);
    DWORD n = block.GetWord(2);
    // Tested before a bookmark is created: a count of 1000 needs at least 17000 bytes left, 17 for
    // each.
    if (ULONGLONG(n) * kBookmarkMinRecord > ar.GetBytesLeft()) FailRecordRead(IDS_ERR_READ_BOOKMARKARRAY);
    m_wSpare = block.GetWord(0);
    for (DWORD i = 0; i < n; ++i) {
        // The pointer owns the bookmark until it is read, so an exception on the way frees it.
        auto bookmark = std::make_unique<TLBookmark>();
        bookmark->Serialize(ar);
        Add(bookmark.release());
    }
}

void RemoveBookmarkMarkers(TLFrame* frame) {
    if (!frame || !IsTextFrameKind(frame)) return;
    TLLineList* lines = frame->GetLineList();
    for (TLLine* line = frame->GetFirstLine(); line; line = lines ? lines->GetNext(line) : nullptr) {
        if (!line->GetFlag(LF_MARKER) || !line->m_pNodes) continue;
        TLCharNodeArray* nodes = line->m_pNodes;
        // After a removal i stays, because the next node slides into its place: in A, marker,
        // marker, B both markers go at i = 1.
        for (INT_PTR i = 0; i < nodes->GetSize();) {
            const TLCharNode& node = nodes->GetAt(i);
            if (node.kind != NODE_MARKER || node.flags == 0) {
                ++i;
                continue;
            }
            nodes->RemoveAt(i);
            // Clean x positions stay valid without the node; otherwise the line is laid out again.
            if (!line->GetFlag(LF_DIRTY) && line->GetFlag(LF_XPOSVALID)) {
                if (i < line->m_XPos.GetSize()) line->m_XPos.RemoveAt(i);
            } else {
                line->SetFlag(LF_DIRTY, 1);
            }
        }
    }
}

// Markers pair up by id, and a pair takes its bookmark out of the list. The ids 7, 8, 7 remove
// bookmark 7 and leave the marker of 8 in nodes.
void RemoveEnclosedBookmarks(CTalDoc* doc, TLCharNodeArray* nodes, CObArray* removed, CDWordArray* indices) {
    if (!doc || !nodes) return;
    TLBkMkArray* list = doc->m_pTypesetInfo ? doc->m_pTypesetInfo->m_pBookmarks.get() : nullptr;
    TLCharNodeArray unmatched;
    for (INT_PTR i = 0; i < nodes->GetSize(); ++i) {
        const TLCharNode& node = nodes->GetAt(i);
        if (node.kind != NODE_MARKER) continue;
        WORD id = WORD(node.value);
        INT_PTR match = -1;
        for (INT_PTR k = 0; k < unmatched.GetSize() && match < 0; ++k)
            if (WORD(unmatched.GetAt(k).value) == id) match = k;
        if (match < 0) {
            unmatched.Add(node);
            continue;
        }
        unmatched.RemoveAt(match);
        int index = 0;
        for (index = 0; list && index < list->GetSize(); ++index)
            if (list->GetBookmark(index)->m_wId == id) break;
        if (!list || index >= list->GetSize()) continue;
        TLBookmark* bookmark = list->GetBookmark(index);
        list->RemoveAt(index);
        // This is the index at the time of removal, so putting bookmarks back must run in reverse:
        // A and B taken from A, B, C both give 0, and inserting B, then A, at 0 restores the
        // order.
        if (indices) indices->Add(DWORD(index));
        if (removed)
            removed->Add(bookmark);
        else
            delete bookmark;
    }
    // Only unpaired markers are handed back: nodes of other kinds go, and so do pairs whose id has
    // no bookmark in the list.
    nodes->RemoveAll();
    nodes->Append(unmatched);
}
