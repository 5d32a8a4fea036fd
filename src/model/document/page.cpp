/*
 * Holds a page together: its paper, its columns, its guides, its header and footer, and three
 * frame lists for body, objects and areas. The page owns these parts, and the lists are told which
 * page they belong to, when the page is made, when a list is replaced and after a load. Body
 * frames are built from the column block, one for each column, in the order of the column numbers.
 * Guide changes end in Redraw, which reaches the views through the page array's document, so a
 * page outside a document can be changed without any redrawing.
 */
#include "model/document/page.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/page_array.h"
#include "model/document/run_around.h"
#include "model/records/legacy_records.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/afx/archive.h"
#include "platform/win/rect.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLPage, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Every page object that lives now. Never destroyed: pages of static documents may outlive it.
std::unordered_set<const TLPage*>& LivePages() {
    static auto* pages = new std::unordered_set<const TLPage*>;
    return *pages;
}

}  // namespace

// Looks the address up without reading through it, so a pointer to a deleted page may be passed. A
// newer page at the same address counts as live.
bool TLPage::IsLive(const TLPage* page) {
    return page && LivePages().count(page) != 0;
}

TLPage::TLPage() : TLPage(nullptr) {}

TLPage::TLPage(TLPageArray* pages)
    : m_pPaper(std::make_unique<TLPaperSize>()),
      m_pColumn(std::make_unique<TLColumn>()),
      m_pBodyFrames(new TLFrameList),
      m_pObjectFrames(new TLFrameList),
      m_pAreaFrames(new TLFrameList),
      m_pHeader(std::make_unique<TLHeaderFooter>()),
      m_pFooter(std::make_unique<TLHeaderFooter>()),
      m_pPageArray(pages) {
    m_pBodyFrames->SetPage(this, this, 0);
    m_pObjectFrames->SetPage(this, this, 0);
    m_pAreaFrames->SetPage(this, this, 0);
    LivePages().insert(this);
}

// The page leaves the live set first, so IsLive already denies it while its frames are being
// deleted.
TLPage::~TLPage() {
    LivePages().erase(this);
    m_pPaper.reset();
    m_pColumn.reset();
    delete m_pBodyFrames;
    delete m_pObjectFrames;
    delete m_pAreaFrames;
    m_pHeader.reset();
    m_pFooter.reset();
    m_pRunAround.reset();
}

// The page takes the list over and deletes it in its destructor. The list it replaces is not
// deleted here, so the caller has to keep hold of that one. The two setters below work the same
// way.
void TLPage::SetBodyFrameList(TLFrameList* list) {
    m_pBodyFrames = list;
    if (list) list->SetPage(this, this, 5);
}

void TLPage::SetObjectFrameList(TLFrameList* list) {
    m_pObjectFrames = list;
    if (list) list->SetPage(this, this, 5);
}

void TLPage::SetAreaFrameList(TLFrameList* list) {
    m_pAreaFrames = list;
    if (list) list->SetPage(this, this, 5);
}

// For an unknown list the result is FALSE and the frame is linked nowhere, so it still belongs to
// the caller, although it already names this page.
BOOL TLPage::AddFrame(TLFrame* frame, int which) {
    if (!frame) return FALSE;
    frame->SetPage(this, 7);
    switch (which) {
        case PAGELIST_BODY:
            m_pBodyFrames->AddTail(frame);
            return TRUE;
        case PAGELIST_OBJECT:
            m_pObjectFrames->AddTail(frame);
            return TRUE;
        case PAGELIST_AREA:
            m_pAreaFrames->AddTail(frame);
            return TRUE;
        default:
            return FALSE;
    }
}

void TLPage::AddObjectFrame(TLFrame* frame) {
    if (!frame) return;
    m_pObjectFrames->AddTail(frame);
    frame->SetPage(this, 7);
    // Unlike AddFrame, this counts as an edit of the document.
    if (m_pPageArray && m_pPageArray->m_pDocument) m_pPageArray->m_pDocument->SetModifiedFlag(TRUE);
}

// Object frames are searched before body and area frames, and the first match wins.
TLFrame* TLPage::FindFrameById(DWORD id) const {
    for (TLFrameList* list : {m_pObjectFrames, m_pBodyFrames, m_pAreaFrames}) {
        if (!list) continue;
        if (TLFrame* f = list->FindById(id)) return f;
    }
    return nullptr;
}

// The setters accept a null list, so the getters answer null for a missing list just as for an
// empty one.
TLFrame* TLPage::GetFirstBodyFrame() const {
    return m_pBodyFrames ? m_pBodyFrames->GetFirst() : nullptr;
}

TLFrame* TLPage::GetLastBodyFrame() const {
    return m_pBodyFrames ? m_pBodyFrames->GetLast() : nullptr;
}

TLFrame* TLPage::GetFirstObjectFrame() const {
    return m_pObjectFrames ? m_pObjectFrames->GetFirst() : nullptr;
}

TLFrame* TLPage::GetLastObjectFrame() const {
    return m_pObjectFrames ? m_pObjectFrames->GetLast() : nullptr;
}

TLFrame* TLPage::GetFirstAreaFrame() const {
    return m_pAreaFrames ? m_pAreaFrames->GetFirst() : nullptr;
}

namespace {

TLFrame* FirstOfKind(const TLFrameList* list, BYTE kind) {
    if (!list) return nullptr;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nKind == kind) return f;
    }
    return nullptr;
}

}  // namespace

TLFrame* TLPage::GetFirstNoteFrame() const {
    return FirstOfKind(m_pAreaFrames, FRAME_FOOTNOTE);
}

TLFrame* TLPage::GetLastNoteFrame() const {
    if (!m_pAreaFrames) return nullptr;
    for (TLFrame* f = m_pAreaFrames->GetLast(); f; f = m_pAreaFrames->GetPrev(f)) {
        if (f->m_nKind == FRAME_FOOTNOTE) return f;
    }
    return nullptr;
}

// Id 0 stands for no frame. A frame of another kind with the same id is passed over.
TLFrame* TLPage::GetNoteFrame(DWORD id) const {
    if (id == 0 || !m_pAreaFrames) return nullptr;
    for (TLFrame* f = m_pAreaFrames->GetFirst(); f; f = m_pAreaFrames->GetNext(f)) {
        if (f->m_nKind == FRAME_FOOTNOTE && f->m_nId == id) return f;
    }
    return nullptr;
}

TLFrame* TLPage::GetHeaderFrame() const {
    return FirstOfKind(m_pAreaFrames, FRAME_HEADER);
}

TLFrame* TLPage::GetFooterFrame() const {
    return FirstOfKind(m_pAreaFrames, FRAME_FOOTER);
}

// Leading frames without lines are skipped, so the line may come from a later column.
TLLine* TLPage::GetFirstLine() const {
    if (!m_pBodyFrames) return nullptr;
    for (TLFrame* f = m_pBodyFrames->GetFirst(); f; f = m_pBodyFrames->GetNext(f)) {
        if (TLLine* line = f->GetFirstLine()) return line;
    }
    return nullptr;
}

TLLine* TLPage::GetLastLine() const {
    if (!m_pBodyFrames) return nullptr;
    for (TLFrame* f = m_pBodyFrames->GetLast(); f; f = m_pBodyFrames->GetPrev(f)) {
        if (TLLine* line = f->GetLastLine()) return line;
    }
    return nullptr;
}

// A note area with text or any object frame makes the page count as used; header and footer frames
// are not looked at. Without checkText a single body line is enough to make it used. With
// checkText a page whose only line holds just a line end still counts as empty.
BOOL TLPage::IsEmpty(BOOL checkText) const {
    TLFrame* note = GetFirstNoteFrame();
    if (note && note->GetFirstLine()) return FALSE;
    if (GetFirstObjectFrame()) return FALSE;
    if (!m_pBodyFrames) return TRUE;
    TLLine* first = GetFirstLine();
    if (!first) return TRUE;
    if (!checkText) return FALSE;
    const TLCharNode* node = first->GetNodeAt(0);
    if (!node) return TRUE;
    if (node->GetCode() != CODE_LINEEND) return FALSE;
    if (!IsTextCharNode(node) || first->GetCharCount() > 1) return FALSE;
    // More lines after the first mean that the page has content, even when the first is blank.
    return GetLastLine() == first;
}

// Empty slots are skipped, which lets BuildColumnFrames take a frame out of the search by clearing
// its slot. Where two columns share a number, the first in group order is found.
TLFrame* TLPage::GetColumnFrameByNumber(const TLColumn* block, int number, TLFrame* frames[6][8]) {
    for (int g = 0; g < block->GetGroupCount(); ++g) {
        for (int c = 0; c < block->GetColumnCount(g); ++c) {
            if (frames[g][c] && block->m_nNumber[g][c] == number) return frames[g][c];
        }
    }
    return nullptr;
}

// Makes a frame for each column first and then links them by column number, since the text flows
// in that order and not in the order of the groups. The frames go behind any that the body list
// already holds. A column block without groups gives null and changes nothing.
TLFrame* TLPage::BuildColumnFrames() {
    const int groups = m_pColumn->GetGroupCount();
    if (groups == 0) return nullptr;
    RECT rects[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    m_pColumn->GetColumnRects(rects, m_pPaper->m_nWidth);
    TLFrame* frames[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS] = {};
    int made = 0;
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < m_pColumn->GetColumnCount(g); ++c) {
            TLFrame* f = new TLFrame;
            f->SetPage(this, 0);
            f->m_nKind = FRAME_BODY;
            f->m_bVertical = m_pColumn->m_bVertical;
            f->SetRect(&rects[g][c], TRUE);
            frames[g][c] = f;
            ++made;
        }
    }
    int linked = 0;
    // With three columns numbered 1, 2 and 4, the frames for 1 and 2 are linked, 3 finds none, and
    // the frame for 4 is deleted below.
    for (int n = 1; n <= made; ++n) {
        if (TLFrame* f = GetColumnFrameByNumber(m_pColumn.get(), n, frames)) {
            m_pBodyFrames->AddTail(f);
            ++linked;
            // The list now has the frame, so its slot is cleared: it can't be found a second time,
            // and the deletion below passes it by.
            for (int g = 0; g < groups; ++g)
                for (int c = 0; c < MAX_GROUP_COLUMNS; ++c)
                    if (frames[g][c] == f) frames[g][c] = nullptr;
        }
    }
    // Columns whose numbers do not run 1..n are not linked: they are not kept.
    if (linked != made) {
        for (int g = 0; g < groups; ++g)
            for (int c = 0; c < MAX_GROUP_COLUMNS; ++c) delete frames[g][c];
    }
    return m_pBodyFrames->GetFirst();
}

// Moves the far edge of the body area to the limit: the bottom, or the left side when the columns
// are vertical. Only the frames that reach furthest move. With bottoms at 500, 500 and 300 and a
// limit of 450, the first two end at 450 and the third stays.
void TLPage::AdjustBodyFrames(int limit) {
    if (!m_pBodyFrames || !m_pColumn) return;
    const bool vertical = m_pColumn->m_bVertical == 1;
    // The left side is negated so that the furthest edge is the largest value in both directions.
    auto farEdge = [vertical](const TLFrame* f) { return vertical ? -f->m_rect.left : f->m_rect.bottom; };
    TLFrame* first = m_pBodyFrames->GetFirst();
    if (!first) return;
    LONG furthest = farEdge(first);
    for (TLFrame* f = first; f; f = m_pBodyFrames->GetNext(f)) furthest = std::max(furthest, farEdge(f));
    for (TLFrame* f = first; f; f = m_pBodyFrames->GetNext(f)) {
        if (farEdge(f) != furthest) continue;
        // The moved edge stops at the opposite one, so a limit beyond it gives a frame of no depth
        // and not an inverted rectangle.
        RECT r = f->m_rect;
        if (vertical)
            r.left = std::min<LONG>(limit, r.right);
        else
            r.bottom = std::max<LONG>(limit, r.top);
        // A column frame is never turned: its corners are its rectangle, set exactly rather than
        // scaled, so that moving the limit and moving it back gives the same frame.
        f->SetRect(&r, FALSE);
        f->ResetCorners();
    }
}

// Master pages count from 1, and index 0 means that the page has none. While the masters
// themselves are being edited, no page shows one.
TLPage* TLPage::GetMasterPage(CTalDoc* doc) const {
    if (!doc || (doc->m_dwFlags & DOC_EDIT_MASTER) || m_nMasterIndex == 0) return nullptr;
    if (!doc->m_pMasterPages) return nullptr;
    return doc->m_pMasterPages->GetPage(m_nMasterIndex);
}

// Guides.

int TLPage::FindGuide(const LONG* guides, int count, int pos, int tolerance) const {
    // The result counts from 1 so that 0 can mean none. With guides at 100 and 200, position 203
    // and tolerance 3 give 2, as the tolerance itself still counts as a hit.
    for (int i = 0; i < count; ++i) {
        if (std::abs(guides[i] - pos) <= tolerance) return i + 1;
    }
    return 0;
}

BOOL TLPage::AddGuide(LONG* guides, int* count, int pos, int tolerance) {
    // A full array and a guide too close to an existing one are both refused, and the caller then
    // redraws nothing.
    if (*count >= MAX_GUIDES || FindGuide(guides, *count, pos, tolerance)) return FALSE;
    guides[(*count)++] = pos;
    return TRUE;
}

BOOL TLPage::AddHGuide(int y, int tolerance) {
    if (!AddGuide(m_nHGuide, &m_nHGuides, y, tolerance)) return FALSE;
    RedrawGuide(TRUE, y);
    return TRUE;
}

BOOL TLPage::AddVGuide(int x, int tolerance) {
    if (!AddGuide(m_nVGuide, &m_nVGuides, x, tolerance)) return FALSE;
    RedrawGuide(FALSE, x);
    return TRUE;
}

int TLPage::FindHGuide(int y, int tolerance) const {
    return FindGuide(m_nHGuide, m_nHGuides, y, tolerance);
}

int TLPage::FindVGuide(int x, int tolerance) const {
    return FindGuide(m_nVGuide, m_nVGuides, x, tolerance);
}

void TLPage::MoveGuide(BOOL horizontal, int index, int pos, int tolerance) {
    LONG* guides = horizontal ? m_nHGuide : m_nVGuide;
    const int count = horizontal ? m_nHGuides : m_nVGuides;
    if (index < 1 || index > MAX_GUIDES || index > count) return;
    // A guide dropped within half the tolerance of another one merges with it: the moved guide is
    // removed and the other stays where it is. A tolerance of 5 gives a half of 2.
    const int half = tolerance >> 1;
    for (int i = 0; i < count; ++i) {
        if (i + 1 != index && std::abs(guides[i] - pos) <= half) {
            RemoveGuide(horizontal, index);
            return;
        }
    }
    // Both places are redrawn, the old one to wipe the guide and the new one to show it.
    RedrawGuide(horizontal, guides[index - 1]);
    guides[index - 1] = pos;
    RedrawGuide(horizontal, pos);
}

void TLPage::MoveHGuide(int index, int y, int tolerance) {
    MoveGuide(TRUE, index, y, tolerance);
}

void TLPage::MoveVGuide(int index, int x, int tolerance) {
    MoveGuide(FALSE, index, x, tolerance);
}

void TLPage::RemoveGuide(BOOL horizontal, int index) {
    LONG* guides = horizontal ? m_nHGuide : m_nVGuide;
    // A reference, so that the changes below reach the page's own count.
    int& count = horizontal ? m_nHGuides : m_nVGuides;
    if (count <= 0) return;
    // Index 0 removes all guides of this direction.
    if (index == 0) {
        count = 0;
        RedrawAll();
        return;
    }
    if (index < 1 || index > count) return;
    // The position is read before the later guides move down over it, because the redraw still
    // needs it. When the first of three is removed, the second and third move to slots 0 and 1.
    const int pos = guides[index - 1];
    for (int i = index; i < count; ++i) guides[i - 1] = guides[i];
    --count;
    RedrawGuide(horizontal, pos);
}

void TLPage::RemoveHGuide(int index) {
    RemoveGuide(TRUE, index);
}

void TLPage::RemoveVGuide(int index) {
    RemoveGuide(FALSE, index);
}

void TLPage::ClearGuides() {
    const BOOL had = m_nHGuides > 0 || m_nVGuides > 0;
    m_nHGuides = m_nVGuides = 0;
    if (had) RedrawAll();
}

void TLPage::Redraw(RECT* rect) {
    if (!m_pPageArray || !m_pPageArray->m_pDocument) return;
    // The views get the address of the rectangle, not a copy. RedrawAll passes a local one, so the
    // address is good only during this call.
    m_pPageArray->m_pDocument->UpdateAllViews(nullptr, LPARAM(rect), this);
}

void TLPage::RedrawAll() {
    RECT r = {0, 0, m_pPaper->m_nWidth, m_pPaper->m_nHeight};
    Redraw(&r);
}

// Storage.

namespace {

// The page's fields before its column block; the block at 132 and the bytes from 432 that announce
// the records after this one are handled by each direction.
template <class Io>
void PageFields(Io& io, TLPage& page) {
    // One list of offsets serves both reading and writing, so the two can't drift apart. The guide
    // slots fill their space exactly: the tenth starts at 40 + 36 = 76 and ends at 80, where the
    // next count stands. Raising MAX_GUIDES would make the fields overlap.
    TLPaperSize& paper = *page.m_pPaper;
    io.I32(0, paper.m_nWidth);
    io.I32(4, paper.m_nHeight);
    io.U8(8, paper.m_nKind);
    io.U8(9, paper.m_bLandscape);
    io.U16(10, paper.m_wMarkFlags);
    io.I32(12, paper.m_rcLengths.left);
    io.I32(16, paper.m_rcLengths.top);
    io.I32(20, paper.m_rcLengths.right);
    io.I32(24, paper.m_rcLengths.bottom);
    io.I16(28, page.m_nPageNumber);
    io.I16(30, page.m_nMasterIndex);
    io.U32(32, page.m_dwFlags);
    io.I32(36, page.m_nHGuides);
    for (DWORD i = 0; i < MAX_GUIDES; ++i) io.I32(40 + 4 * i, page.m_nHGuide[i]);
    io.I32(80, page.m_nVGuides);
    for (DWORD i = 0; i < MAX_GUIDES; ++i) io.I32(84 + 4 * i, page.m_nVGuide[i]);
    io.U32(124, page.m_dwSpare1);
    io.U32(128, page.m_dwSpare2);
}

int ClampGuideCount(int n) {
    return n < 0 ? 0 : n > MAX_GUIDES ? MAX_GUIDES : n;
}

}  // namespace

// The fixed record comes first, then the records it announces, then the header, the footer and the
// three frame lists. This order is the file format, so loading and storing share the calls at the
// end.
void TLPage::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_PAGE);
    BYTE column[COLUMN_BLOCK_SIZE];
    SerializeFields(
        ar, block, PAGE_RECORD_SIZE, IDS_ERR_READ_PAGE, [this](auto& io) { PageFields(io, *this); },
        [&] {
            m_pColumn->ToBytes(column);
            block.SetBytes(132, column, COLUMN_BLOCK_SIZE);
            block.SetByte(432, m_pRunAround ? 1 : 0);
        });
    if (ar.IsStoring()) {
        if (m_pRunAround) m_pRunAround->Serialize(ar);
    } else {
        // Counts from the file index ten-slot arrays: keep them within the slots.
        m_nHGuides = ClampGuideCount(m_nHGuides);
        m_nVGuides = ClampGuideCount(m_nVGuides);
        block.GetBytes(132, column, COLUMN_BLOCK_SIZE);
        m_pColumn->FromBytes(column);
        // BuildColumnFrames indexes arrays of MAX_GROUP_COLUMNS with these counts, so a larger one
        // from the file is cut down.
        for (BYTE& n : m_pColumn->m_nColumns) {
            if (n > MAX_GROUP_COLUMNS) n = MAX_GROUP_COLUMNS;
        }
        const BOOL runAround = block.GetByte(432) != 0;
        const BOOL legacy = block.GetByte(433) != 0;
        if (runAround) {
            m_pRunAround = std::make_unique<TLRunAroundArray>();
            m_pRunAround->Serialize(ar);
        }
        // The old record is read and dropped, because the archive has to stand at the header
        // before the next step.
        if (legacy) {
            TLRec16000000 old;
            old.Serialize(ar);
        }
    }
    m_pHeader->Serialize(ar);
    m_pFooter->Serialize(ar);
    m_pObjectFrames->Serialize(ar);
    m_pBodyFrames->Serialize(ar);
    m_pAreaFrames->Serialize(ar);
    // The lists are told their page again, now that they hold the loaded frames.
    if (ar.IsLoading()) {
        m_pObjectFrames->SetPage(this, this, 5);
        m_pBodyFrames->SetPage(this, this, 0);
        m_pAreaFrames->SetPage(this, this, 0);
    }
}

// Both edges of the paper are allowed values: on a width of 600, x = 650 becomes 600 and x = -5
// becomes 0.
void TLPage::ClampPoint(POINT* pt) const {
    const LONG w = m_pPaper->m_nWidth;
    const LONG h = m_pPaper->m_nHeight;
    pt->x = pt->x < 0 ? 0 : (pt->x > w ? w : pt->x);
    pt->y = pt->y < 0 ? 0 : (pt->y > h ? h : pt->y);
}

// The corners are clamped one by one, so a rectangle wholly off the paper shrinks onto its edge:
// 650 to 700 on a width of 600 becomes 600 to 600.
void TLPage::ClampRect(RECT* r) const {
    POINT a = {r->left, r->top};
    POINT b = {r->right, r->bottom};
    ClampPoint(&a);
    ClampPoint(&b);
    *r = {a.x, a.y, b.x, b.y};
}
