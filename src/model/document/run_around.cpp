/*
 * Keeps, for a page, the list of frames its text has to avoid, and stores that list as one record.
 * RebuildRunAround gathers the page's own object frames, then its area frames, then the object
 * frames of its master page, and puts each one in through AddFrame. Entries are copies of a
 * frame's id, outer rectangle and flags, so a frame that moves or changes mode needs AddFrame or a
 * rebuild before its entry is right again. A rebuild that finds nothing leaves m_pRunAround null.
 */
#include "model/document/run_around.h"

#include "model/base/byte_order.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLRunAroundArray, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Four bytes of id, sixteen of rectangle and four single bytes; Serialize writes and reads entries
// at this stride.
const DWORD kEntrySize = 24;
const size_t kRunAroundGrowBy = 10;
// Groups inside groups: a damaged file must not recurse without end.
const int kRunAroundMaxGroupDepth = 32;

}  // namespace

void TLRunAroundArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_RUNAROUND);
    if (ar.IsStoring()) {
        block.AllocBody(4);
        block.SetDword(0, DWORD(m_entries.size()));
        std::vector<BYTE> extra;
        for (const TLRunAroundEntry& e : m_entries) {
            PutLong(extra, e.id);
            for (LONG v : {e.rect.left, e.rect.top, e.rect.right, e.rect.bottom}) PutLong(extra, DWORD(v));
            extra.insert(extra.end(), {e.flowMode, e.layout, e.anchoring, e.zero});
        }
        if (!extra.empty()) block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }
    if (!block.TryRead(ar, 4)) FailRecordRead(IDS_ERR_READ_RUNAROUND);
    // With a stored count of 5 and 60 extra bytes, 60 / 24 gives 2 entries and the last 12 bytes
    // are ignored. Without the cut, p would run past the extra part.
    DWORD n = block.GetDword(0);
    // A count beyond the stored entries keeps only those present.
    if (n > block.ExtraSize() / kEntrySize) n = block.ExtraSize() / kEntrySize;
    m_entries.clear();
    const BYTE* p = block.Extra();
    for (DWORD i = 0; i < n; ++i, p += kEntrySize) {
        m_entries.push_back({DWORD(LongAt(p)),
                             {LongAt(p + 4), LongAt(p + 8), LongAt(p + 12), LongAt(p + 16)},
                             p[20],
                             p[21],
                             p[22],
                             p[23]});
    }
}

void TLRunAroundArray::AddFrame(const TLFrame* frame) {
    if (!frame) return;
    TLRunAroundEntry entry = {};
    entry.id = frame->m_nId;
    frame->GetOuterRect(&entry.rect);
    entry.flowMode = GetFrameFlowMode(frame->m_dwFlags);
    entry.layout = BYTE((frame->m_dwFlags & FRAME_INTEXT_LAYOUT_MASK) >> FRAME_INTEXT_LAYOUT_SHIFT);
    entry.anchoring = frame->GetAnchoringMode();
    // The id is the key: a known frame is overwritten in place and keeps its position, so adding
    // it twice leaves one entry.
    for (TLRunAroundEntry& e : m_entries) {
        if (e.id == entry.id) {
            e = entry;
            return;
        }
    }
    if (m_entries.size() == m_entries.capacity()) m_entries.reserve(m_entries.size() + kRunAroundGrowBy);
    m_entries.push_back(entry);
}

namespace {

// Frames of an object list that flow text; a group that does not flow text itself is opened.
void AddFlowFrames(TLRunAroundArray* list, TLFrameList* frames, int depth) {
    // The top list has depth 0, so lists down to depth 32 are walked and one at 33 is skipped.
    if (!frames || depth > kRunAroundMaxGroupDepth) return;
    for (TLFrame* f = frames->GetFirst(); f; f = frames->GetNext(f)) {
        // A group that flows text goes in as one rectangle and its children are not visited.
        if (GetFrameFlowMode(f->m_dwFlags) != RUNAROUND_OVERLAP)
            list->AddFrame(f);
        else if (f->m_nKind == FRAME_GROUP && f->EnsureContent())
            AddFlowFrames(list, f->GetChildList(), depth + 1);
    }
}

}  // namespace

// The flow mode is not tested here, so the caller decides whether the frame belongs in the list.
void TLPage::AddRunAroundFrame(TLFrame* frame) {
    if (!m_pRunAround) m_pRunAround = std::make_unique<TLRunAroundArray>();
    m_pRunAround->AddFrame(frame);
}

void TLPage::RebuildRunAround() {
    if (!m_pRunAround)
        m_pRunAround = std::make_unique<TLRunAroundArray>();
    else
        m_pRunAround->m_entries.clear();
    AddFlowFrames(m_pRunAround.get(), m_pObjectFrames, 0);
    // Groups among the area frames are not opened, unlike those among the object frames.
    if (m_pAreaFrames) {
        for (TLFrame* f = m_pAreaFrames->GetFirst(); f; f = m_pAreaFrames->GetNext(f))
            if (GetFrameFlowMode(f->m_dwFlags) != RUNAROUND_OVERLAP) m_pRunAround->AddFrame(f);
    }
    if (m_dwFlags & PF_MASTER_APPLIES) {
        CTalDoc* doc = m_pPageArray ? m_pPageArray->m_pDocument : nullptr;
        TLPage* master = doc ? GetMasterPage(doc) : nullptr;
        // The master page may be this very page, whose object frames are already in the list.
        if (master && master != this) AddFlowFrames(m_pRunAround.get(), master->m_pObjectFrames, 0);
    }
    // A page without frames to flow around has no list: rebuilding gives the same page whether or not
    // it had one before.
    if (m_pRunAround->m_entries.empty()) m_pRunAround.reset();
}
