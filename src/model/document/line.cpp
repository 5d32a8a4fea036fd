/*
 * Keeps one line of text: its node array, packed flags, links and stored record. Flags are read
 * and written through a table of bit fields, and a change of the paragraph-end bit is announced to
 * the paragraph index. Walks along the flow go through the owning list, so a line in no list has
 * no neighbours, frame or document. A line owns its nodes, but its x positions are only a cache
 * that is dropped on loading.
 */
#include "model/document/line.h"

#include "model/base/error_reporter.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line_list.h"
#include "model/document/line_watch.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/para_index.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLLine, CObject, VERSIONABLE_SCHEMA)

namespace {

// Where each numbered flag lives: byte, shift and mask of the field.
struct FlagField {
    BYTE byte;
    BYTE shift;
    BYTE mask;
};

// Indexed by flag number; entry 0 is a filler because numbers start at 1. LF_PARAPOS (6) is byte
// 0, shift 6, mask 3, which covers LINE_PARA_START and LINE_PARA_END. LF_TABLERUN (7) takes the
// whole of byte 1.
const FlagField kFlagFields[14] = {
    {0, 0, 0},    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 3}, {0, 6, 3},
    {1, 0, 0xFF}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}, {2, 3, 1}, {3, 0, 1}, {3, 1, 1},
};

// The line's fields; the byte at 24 announces the node record and is handled by each direction.
template <class Io>
void LineFields(Io& io, TLLine& line) {
    io.I32(0, line.m_nY);
    io.I32(4, line.m_nAscent);
    io.I32(8, line.m_nExtra);
    for (DWORD i = 0; i < 4; ++i) io.U8(12 + i, line.m_byFlags[i]);
    io.U16(16, line.m_nParaAtt);
    io.U16(18, line.m_nStyleId);
    io.U16(20, line.m_nNoteNumber);
    io.U16(22, line.m_nLayout[0]);
    // Only the low 8 bits fit here, beside the byte at 24, so a value above 255 does not survive
    // storing.
    io.U8(25, line.m_nLayout[2]);
    io.U16(26, line.m_nLayout[1]);
}

}  // namespace

TLLine::TLLine() {
    Init();
}

TLLine::TLLine(TLLineList* owner) {
    Init();
    m_pOwner = owner;
}

TLLine::TLLine(const TLLine& src) : CObject() {
    Init();
    CopyFields(src);
    // The copy is in no list: links into the source's list would let it unlink the wrong lines.
    m_pOwner = nullptr;
    m_pNext = m_pPrev = this;
    // CopyFields has shared the source's array; if the pointer stayed, both destructors would
    // delete it.
    m_pNodes = nullptr;
    if (src.m_pNodes) {
        m_pNodes = new TLCharNodeArray;
        m_pNodes->Copy(*src.m_pNodes);
    }
    if (!GetFlag(LF_DIRTY) && GetFlag(LF_XPOSVALID)) m_XPos.Copy(src.m_XPos);
}

TLLine::~TLLine() {
    // Caches keep line pointers; the edit count tells them this one is gone.
    CTalDoc::NoteObjectFreed();
    TLLineWatch::HandOver(this, nullptr);
    delete m_pNodes;
    m_XPos.RemoveAll();
}

void TLLine::Init() {
    m_pOwner = nullptr;
    // A line in no list is linked to itself.
    m_pNext = m_pPrev = this;
    m_pNodes = nullptr;
    m_nParaAtt = 0;
    m_nStyleId = 1;
    m_nY = m_nAscent = m_nExtra = 0;
    for (BYTE& b : m_byFlags) b = 0;
    m_nNoteNumber = 0;
    for (WORD& w : m_nLayout) w = 0;
    m_XPos.RemoveAll();
}

void TLLine::Delete() {
    // Unlinking comes first because the destructor does not do it, and the neighbours would keep
    // pointers to a freed line.
    if (m_pOwner) m_pOwner->Remove(this);
    delete this;
}

// The x positions and the paragraph index's tag are not copied. The nodes pointer is overwritten
// without a delete, so this line must not own an array when it is called.
void TLLine::CopyFields(const TLLine& src) {
    m_pOwner = src.m_pOwner;
    m_pNext = src.m_pNext;
    m_pPrev = src.m_pPrev;
    m_pNodes = src.m_pNodes;
    m_nParaAtt = src.m_nParaAtt;
    m_nStyleId = src.m_nStyleId;
    m_nY = src.m_nY;
    m_nAscent = src.m_nAscent;
    m_nExtra = src.m_nExtra;
    for (int i = 0; i < 4; ++i) m_byFlags[i] = src.m_byFlags[i];
    m_nNoteNumber = src.m_nNoteNumber;
    for (int i = 0; i < 3; ++i) m_nLayout[i] = src.m_nLayout[i];
}

void TLLine::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_LINE);
    // An empty node array writes no node record: a record needs a fixed part.
    const BOOL hasNodes = m_pNodes && m_pNodes->GetSize() > 0;
    SerializeFields(
        ar, block, LINE_RECORD_SIZE, IDS_ERR_READ_LINE, [this](auto& io) { LineFields(io, *this); },
        [&] {
            // Neither the x positions nor the mark of a pending redraw are stored: what the views
            // have painted is no part of the document.
            block.SetByte(14, BYTE(m_byFlags[2] & ~0x06));
            block.SetByte(24, hasNodes ? 1 : 0);
        });
    if (ar.IsStoring()) {
        if (hasNodes) m_pNodes->Serialize(ar);
        return;
    }
    // The positions are emptied next, so the flag must not go on calling them valid.
    m_byFlags[2] &= BYTE(~0x04);
    m_XPos.RemoveAll();
    if (block.GetByte(24)) EnsureNodes()->Serialize(ar);
}

TLFrame* TLLine::GetFrame() const {
    return m_pOwner ? m_pOwner->m_pOwnerFrame : nullptr;
}

TLPage* TLLine::GetPage() const {
    TLFrame* frame = GetFrame();
    return frame ? frame->m_pPage : nullptr;
}

CTalDoc* TLLine::GetDocument() const {
    TLFrame* frame = GetFrame();
    return frame ? frame->GetDocument() : nullptr;
}

int TLLine::GetCharCount() const {
    return m_pNodes ? int(m_pNodes->GetSize()) : 0;
}

TLCharNode* TLLine::GetNodeAt(int index) const {
    if (!m_pNodes || index < 0 || index >= m_pNodes->GetSize()) return nullptr;
    return &m_pNodes->ElementAt(index);
}

TLCharNode* TLLine::GetFirstNode() const {
    return GetNodeAt(0);
}

TLCharNode* TLLine::GetLastNode() const {
    // On an empty line the index is -1, for which GetNodeAt gives null.
    return GetNodeAt(GetCharCount() - 1);
}

// Falls back to the first node when none is plain, so null means an empty line.
TLCharNode* TLLine::GetFirstPlainNode() const {
    for (int i = 0; i < GetCharCount(); ++i) {
        if (TLCharNodeArray::IsPlainNode(GetNodeAt(i))) return GetNodeAt(i);
    }
    return GetFirstNode();
}

// Stops at the first node that is not a marker with flags: two such markers, a letter and another
// marker count as 2.
int TLLine::GetBulletNodeCount() const {
    int n = 0;
    while (n < GetCharCount() && GetNodeAt(n)->kind == NODE_MARKER && GetNodeAt(n)->flags) ++n;
    return n;
}

WORD TLLine::GetPrevCode(int index) const {
    return m_pNodes ? m_pNodes->GetPrevCode(index) : 0;
}

TLCharNodeArray* TLLine::EnsureNodes() {
    if (!m_pNodes) m_pNodes = new TLCharNodeArray;
    return m_pNodes;
}

// Each flag tested is one bit wide, so the result is 0 or 1 and does not tell which content was
// found.
BYTE TLLine::GetCopyFlags() const {
    BYTE any = 0;
    for (WORD flag : {LF_ANCHOR, LF_MARKER, LF_FOOTNOTE, LF_ENDNOTE, LF_FIELD, LF_NOTEMARK2, LF_NOTEMARK8})
        any |= GetFlag(flag);
    return any;
}

BYTE TLLine::GetFlag(WORD number) const {
    if (number < 1 || number > 13) {
        g_ErrorReporter.ShowUnexpectedError(kErrLineGetFlag);
        return 0;
    }
    const FlagField& f = kFlagFields[number];
    return BYTE((m_byFlags[f.byte] >> f.shift) & f.mask);
}

// Works on a copy, so the line's own marks stay. In byte 2 the bits 0x01 and 0x02 are cleared,
// while LF_XPOSVALID is kept.
void TLLine::GetDrawnFlags(BYTE out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = m_byFlags[i];
    for (const WORD number : {WORD(LF_DIRTY), WORD(LF_CHANGED)}) {
        const FlagField& f = kFlagFields[number];
        out[f.byte] = BYTE(out[f.byte] & ~(f.mask << f.shift));
    }
}

void TLLine::SetFlag(WORD number, BYTE value) {
    if (number < 1 || number > 13) {
        g_ErrorReporter.ShowUnexpectedError(kErrLineSetFlag);
        return;
    }
    const FlagField& f = kFlagFields[number];
    BYTE& b = m_byFlags[f.byte];
    // The value is cut to the field's width: 2 written to a one-bit flag stores 0.
    BYTE next = BYTE((b & ~(f.mask << f.shift)) | ((value & f.mask) << f.shift));
    // The index is told before the byte changes, and only when the end bit flips. Going from
    // LF_PARAPOS 1 to 3 turns 0x40 into 0xC0, which differs in 0x80 and is announced; a change of
    // the start bit alone is not. The byte test is needed because 0x80 means something else in the
    // other bytes.
    if (f.byte == 0 && ((b ^ next) & LINE_PARA_END)) TLParaIndex::NoteLineChanging(this);
    b = next;
}

void TLLine::SetParaEnd(BOOL on) {
    // The start bit is kept either way: switching the end off turns 3 into 1, and switching it on
    // turns 0 into 2.
    SetFlag(LF_PARAPOS, BYTE(on ? GetFlag(LF_PARAPOS) | 2 : GetFlag(LF_PARAPOS) & 1));
}

// LF_ANCHOR is relied on only for a clean line that has been laid out. Before that, any line with
// nodes counts as a possible holder.
BOOL TLLine::MayContainAnchors() const {
    return GetCharCount() > 0 && (m_nY == -1 || GetFlag(LF_DIRTY) || GetFlag(LF_ANCHOR));
}

namespace {

// The index must be within the line, since the node is used without a null test. An anchor whose
// frame is not found, or is no table, gives null.
TLFrame* LineTableAt(const TLLine* line, CTalDoc* doc, int i) {
    const TLCharNode* node = line->GetNodeAt(i);
    if (!node->IsFrameAnchor()) return nullptr;
    TLFrame* frame = doc->FindAnchoredFrame(node->value);
    return frame && frame->m_nKind == FRAME_TABLE ? frame : nullptr;
}

}  // namespace

// Without force, a clean line lacking LF_ANCHOR is answered without looking at its nodes; force
// searches them regardless.
TLFrame* TLLine::FindAnchoredTable(CTalDoc* doc, BOOL force) const {
    if (!doc || (!force && !MayContainAnchors())) return nullptr;
    for (int i = 0; i < GetCharCount(); ++i) {
        if (TLFrame* table = LineTableAt(this, doc, i)) return table;
    }
    return nullptr;
}

TLFrame* TLLine::FindLastAnchoredTable(CTalDoc* doc, BOOL force) const {
    if (!doc || (!force && !MayContainAnchors())) return nullptr;
    for (int i = GetCharCount() - 1; i >= 0; --i) {
        if (TLFrame* table = LineTableAt(this, doc, i)) return table;
    }
    return nullptr;
}

int TLLine::CollectAnchoredTables(CTalDoc* doc, CPtrArray& out, BOOL force) const {
    // Emptied before the tests, so an early return leaves no tables from a previous call.
    out.RemoveAll();
    if (!doc || (!force && !MayContainAnchors())) return 0;
    for (int i = 0; i < GetCharCount(); ++i) {
        if (TLFrame* table = LineTableAt(this, doc, i)) out.Add(table);
    }
    return int(out.GetSize());
}

TLLine* TLLine::NextInFlow() const {
    return m_pOwner ? m_pOwner->GetNextLine(this) : nullptr;
}

// Walks to the end of the flow when the target is not found, so a miss costs the most. A null
// target gives FALSE.
BOOL TLLine::LeadsTo(const TLLine* to) const {
    for (const TLLine* line = this; line; line = line->NextInFlow())
        if (line == to) return TRUE;
    return FALSE;
}

TLLine* TLLine::PrevInFlow() const {
    return m_pOwner ? m_pOwner->GetPrevLine(this) : nullptr;
}

TLLine* TLLine::GetFirstLineOfFlow(TLLine* line) {
    while (line) {
        TLLine* prev = line->PrevInFlow();
        if (!prev) break;
        line = prev;
    }
    return line;
}

TLLine* TLLine::GetLastLineOfFlow(TLLine* line) {
    while (line) {
        TLLine* next = line->NextInFlow();
        if (!next) break;
        line = next;
    }
    return line;
}

// Stays within the line's own list, where NextInFlow crosses into chained frames.
TLLine* TLLine::GetNextInList(TLLine* line) {
    return line && line->m_pOwner ? line->m_pOwner->GetNext(line) : nullptr;
}

// The search starts at the neighbour, so the given line is never the result.
TLLine* TLLine::GetPrevNonEmptyLine(TLLine* line) {
    for (line = line ? line->PrevInFlow() : nullptr; line; line = line->PrevInFlow()) {
        if (line->GetCharCount() > 0) return line;
    }
    return nullptr;
}

TLLine* TLLine::GetNextNonEmptyLine(TLLine* line) {
    for (line = line ? line->NextInFlow() : nullptr; line; line = line->NextInFlow()) {
        if (line->GetCharCount() > 0) return line;
    }
    return nullptr;
}

// A line whose array holds ten nodes takes 76 + 80 = 156 bytes.
DWORD TLLine::GetStoredSize() const {
    return m_pNodes ? 76 + 8 * DWORD(GetCharCount()) : 52;
}

// Looks back one line only: if that line is empty the result is null, even when earlier lines have
// nodes. An index equal to the node count gives the line's last node.
const TLCharNode* GetNodeBeforeInFlow(const TLLine* line, WORD index) {
    if (index > 0) return line->GetNodeAt(index - 1);
    const TLLine* prev = line->PrevInFlow();
    return prev ? prev->GetLastNode() : nullptr;
}
