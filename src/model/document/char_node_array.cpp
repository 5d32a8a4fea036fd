/*
 * Keeps the character nodes of a line and moves them between text, stored record and other lines.
 * Text goes in and out as one CP949 byte per string unit, while a node holds a whole character, so
 * string positions and node indices differ. For storage, Serialize passes a record block through
 * CopyBlock, which turns nodes into 8 little-endian bytes each and back. Nodes refer to frames by
 * id, and the document's list of anchored frames turns the id into a frame.
 */
#include "model/document/char_node_array.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "model/base/mem_helpers.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/format/text_att_array.h"
#include "model/records/record_block.h"
#include "model/settings/text_convert.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLCharNodeArray, CObject, VERSIONABLE_SCHEMA)

static_assert(offsetof(TLCharNode, flags) == 1 && offsetof(TLCharNode, attr) == 2 &&
              offsetof(TLCharNode, value) == 4);

TLCharNodeArray::TLCharNodeArray() {
    SetSize(0, 10);
}

TLCharNodeArray::TLCharNodeArray(int nCount) {
    SetSize(nCount, 10);
}

// The range is clamped to the array, and an empty one appends nothing. Nodes that are neither text
// nor frame anchors, such as note references, leave no trace in the string.
void TLCharNodeArray::GetText(CString& out, int from, int to, BOOL raw) const {
    to = std::min<int>(to, int(GetSize()));
    for (int i = std::max(from, 0); i < to; ++i) {
        const TLCharNode& node = m_data[size_t(i)];
        if (IsPlainNode(&node)) {
            WORD code = node.GetCode();
            // Callers take the low byte of each unit back; the sign extension is the stored habit.
            auto put = [&out](BYTE b) { out += WCHAR(b >= 0x80 ? 0xFF00 | b : b); };
            // The lead byte goes first: code 0xB0A1 appends the units 0xFFB0 and 0xFFA1, which
            // SetText joins again.
            if (code >= 256) {
                put(BYTE(code >> 8));
                put(BYTE(code));
            } else {
                put(code == CODE_TAB && !raw ? BYTE(CODE_SPACE) : BYTE(code));
            }
        } else if (node.IsFrameAnchor()) {
            out += WCHAR(CODE_SPACE);
        }
    }
}

void TLCharNodeArray::SetText(const CString& text, WORD attr, int at) {
    int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        // Only the low byte counts, which drops the sign extension added by GetText.
        BYTE b = BYTE(text.GetAt(i));
        WORD code = b;
        // A lead byte in the last unit has no partner and becomes a node of its own.
        if (IsDBCSLeadByte(b) && i + 1 < n) code = WORD(b << 8 | BYTE(text.GetAt(++i)));
        TLCharNode node{NODE_CHAR, 0, attr, code};
        InsertAt(at++, node);
    }
}

void TLCharNodeArray::CopyBlock(CArchive& ar, TLRecord* rec) {
    if (ar.IsLoading()) {
        // A record without a body empties the array. The division drops an incomplete node: 20
        // bytes give 2.
        DWORD count = rec->body ? rec->bodySize / 8 : 0;
        SetSize(count, -1);
        if constexpr (std::endian::native == std::endian::little) {
            // The stored node is the node in memory.
            if (count) std::memcpy(m_data.data(), rec->body, size_t(count) * sizeof(TLCharNode));
            return;
        }
        // On a big-endian host the fields are put together byte by byte, low byte first.
        for (DWORD i = 0; i < count; ++i) {
            const BYTE* p = rec->body + 8 * i;
            TLCharNode& node = m_data[i];
            node.kind = p[0];
            node.flags = p[1];
            node.attr = WORD(p[2] | p[3] << 8);
            node.value = DWORD(p[4] | p[5] << 8 | p[6] << 16 | DWORD(p[7]) << 24);
        }
        return;
    }
    DWORD count = DWORD(GetSize());
    BYTE* body = count ? static_cast<BYTE*>(CheckedCalloc(count, 8)) : nullptr;
    // Thrown before the record is touched, so its old body stays in place when memory runs out.
    if (count && !body) AfxThrowUserException();
    for (DWORD i = 0; i < count; ++i) {
        const TLCharNode& node = m_data[i];
        BYTE* p = body + 8 * i;
        p[0] = node.kind;
        p[1] = node.flags;
        p[2] = BYTE(node.attr);
        p[3] = BYTE(node.attr >> 8);
        // Low byte first on every host: value 0xB0A1 is stored as A1 B0 00 00.
        for (int k = 0; k < 4; ++k) p[4 + k] = BYTE(node.value >> (8 * k));
    }
    // The record takes over the new body. An empty array leaves it with a null body and size 0,
    // which loading reads as no nodes.
    free(rec->body);
    rec->body = body;
    rec->bodySize = 8 * count;
}

void TLCharNodeArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_CHARNODES);
    if (ar.IsLoading()) {
        block.Read(ar, 0, IDS_ERR_READ_CHARNODES);
        // Indices into a line are 16-bit: a longer array cannot have been written by the program.
        if (block.Get()->bodySize / 8 > MAX_LINE_NODES) {
            FailRecordRead(IDS_ERR_READ_CHARNODES);
        }
        CopyBlock(ar, block.Get());
    } else {
        CopyBlock(ar, block.Get());
        block.Write(ar);
    }
}

// index must be 0 or more; -1 gives 0, not the code of the first node.
WORD TLCharNodeArray::GetNextCode(int index) const {
    if (index + 1 < 1 || index + 1 >= GetSize()) return 0;
    const TLCharNode& node = m_data[size_t(index + 1)];
    return IsPlainNode(&node) ? node.GetCode() : 0;
}

WORD TLCharNodeArray::GetPrevCode(int index) const {
    // index may equal the node count, which gives the last node's code; GetNextCode has nothing to
    // return there.
    if (index < 1 || index - 1 >= GetSize()) return 0;
    const TLCharNode& node = m_data[size_t(index - 1)];
    return IsPlainNode(&node) ? node.GetCode() : 0;
}

int TLCharNodeArray::FindNode(int from, int to, BYTE kind, BYTE flags) const {
    int count = int(GetSize());
    // A range past the end is refused, not clamped as in GetText and CopyNodes.
    if (from < 0 || from >= count || to > count || from >= to) return -1;
    for (int i = from; i < to; ++i) {
        // The whole flags byte must match: a node with flags 0x03 is not found by a search for
        // 0x01.
        if (m_data[size_t(i)].kind == kind && m_data[size_t(i)].flags == flags) return i;
    }
    return -1;
}

// Either pointer may be null, and both targets stay unset when the line has no footnote reference.
// First and last follow text order, not size: references 3, 4, 5 give 3 and 5 and return 3.
int TLCharNodeArray::GetNoteNumberRange(WORD* first, WORD* last) const {
    int n = 0;
    for (const TLCharNode& node : m_data) {
        if (node.kind != NODE_NOTE || node.flags != NOTE_FOOTNOTE) continue;
        if (n++ == 0 && first) *first = WORD(node.value);
        if (last) *last = WORD(node.value);
    }
    return n;
}

int TLCharNodeArray::CopyNodes(const TLCharNodeArray* src, int from, int to, BOOL append) {
    if (!src) return 0;
    from = std::max(from, 0);
    to = std::min<int>(to, int(src->GetSize()));
    // Returns before any resizing, so an empty range leaves the existing nodes in place even when
    // append is FALSE.
    if (from >= to) return 0;
    if (src == this) {
        // Growing the array may move the nodes being copied.
        std::vector<TLCharNode> copy(m_data.begin() + from, m_data.begin() + to);
        // The copy has to exist before this, since clearing the array also clears the source.
        if (!append) SetSize(0, -1);
        INT_PTR old = GetSize();
        SetSize(old + INT_PTR(copy.size()), -1);
        std::copy(copy.begin(), copy.end(), m_data.begin() + old);
        return int(copy.size());
    }
    if (!append) SetSize(0, -1);
    INT_PTR old = GetSize();
    SetSize(old + INT_PTR(to - from), -1);
    std::copy(src->m_data.begin() + from, src->m_data.begin() + to, m_data.begin() + old);
    return to - from;
}

int TLCharNodeArray::Append(const TLCharNodeArray& src) {
    INT_PTR grow = m_nGrowBy;
    // Set only for this call; the old step is put back below so that later single inserts grow as
    // before.
    m_nGrowBy = -1;  // bulk copies take the library's default step
    int old = int(CArray::Append(src));
    m_nGrowBy = grow;
    return old;
}

// Used to cut a line in two. An index equal to the count moves nothing; index 0 moves all nodes
// and leaves this array empty.
void TLCharNodeArray::MoveTailTo(int index, TLCharNodeArray* dst) {
    const int count = int(GetSize());
    if (!dst || dst == this || index < 0 || index >= count) return;
    // With 10 nodes and index 8 the tail of 2 is copied here; with index 2 the tail of 8 takes the
    // path below.
    if (count - index <= index) {
        // A short tail is copied once, in front of dst's nodes, into storage of the exact size.
        dst->m_data.reserve(dst->m_data.size() + size_t(count - index));
        dst->m_data.insert(dst->m_data.begin(), m_data.begin() + index, m_data.end());
        SetSize(index, -1);
        return;
    }
    // A long tail keeps the storage and dst's nodes follow it there; the head is copied out.
    TLCharNodeStore head(m_data.begin(), m_data.begin() + index);
    m_data.DropFront(size_t(index));
    m_data.insert(m_data.end(), dst->m_data.begin(), dst->m_data.end());
    // After this swap dst holds the tail followed by its old nodes, and this array holds dst's
    // former storage.
    m_data.swap(dst->m_data);
    // The second swap gives this array the head; dst's former storage is released with the local.
    m_data.swap(head);
}

// Two calls return the same address, so the results cannot be used side by side: the second call
// overwrites the first node.
TLCharNode* TLCharNodeArray::MakeTempNode(DWORD value, WORD attr, BYTE kind, BYTE flags) {
    static TLCharNode s_node;
    s_node = TLCharNode{kind, flags, attr, value};
    return &s_node;
}

// node must not be null. The kind decides first, and only kind 0 and text fields get as far as the
// code tests.
BOOL TLCharNodeArray::IsBreakNode(const TLCharNode* node, BOOL simple) {
    BYTE kind = node->kind;
    if (kind > 7) return TRUE;
    if (kind >= 5) return FALSE;
    if (kind >= 1 && kind <= 3) return TRUE;
    // Field marks and inline frames separate words; a field that stands for a character is judged
    // by its code.
    if (kind == NODE_FIELD && !IsPlainNode(node)) return TRUE;
    WORD code = WORD(node->value);
    if (simple) return code == CODE_SPACE || code == CODE_TAB || code == CODE_LINEEND;
    return IsWordBreakChar(code, FALSE);
}

TLFrame* TLCharNodeArray::GetAnchoredFrame(const TLCharNode* node, CTalDoc* doc) {
    if (!doc || !node) return nullptr;
    // The kind is not checked, so the caller must pass a frame anchor; in a note reference the
    // value is a note number.
    return doc->FindAnchoredFrame(node->value);
}

// The frame needs its id beforehand, as CTalDoc::NewFrame gives it, because the node stores only
// that. The node's kind and flags are left to the caller.
void TLCharNodeArray::AttachFrame(TLCharNode* node, CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !node) return;
    doc->m_pAnchoredFrames->AddTail(frame);
    node->value = frame->m_nId;
}

WORD TLCharNodeArray::GetNodeStyleId(const TLCharNode* node, const TLTextAttArray* atts) {
    if (!node || !atts) return 0;
    // An attribute index past the table reads the default attribute.
    return atts->GetAtOrDefault(node->attr).m_wCharStyle;
}

BOOL IsSameString(const CString& a, const CString& b) {
    if (a.GetLength() != b.GetLength()) return FALSE;
    // Compares by length, so a zero unit inside a string does not end the test.
    for (int i = 0; i < a.GetLength(); ++i) {
        if (a.GetAt(i) != b.GetAt(i)) return FALSE;
    }
    return TRUE;
}

BOOL IsTextFrameKind(const TLFrame* frame) {
    return frame && IsTextFrameKind(frame->m_nKind);
}

// The overload for frames ends up here too, so this list is the one place to extend for a new
// kind.
BOOL IsTextFrameKind(int kind) {
    switch (kind) {
        case 2:
        case 3:
        case 12:
        case 16:
        case 18:
        case 19:
        case 20:
            return TRUE;
        default:
            return FALSE;
    }
}
