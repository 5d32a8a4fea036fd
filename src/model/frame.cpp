/*
 * Creates frames, keeps the content and shape object they own, passes page changes down and reads
 * and writes the frame record. The kind in m_nKind decides the class behind m_pContent, so the
 * casts here hold only while the two agree. On loading, Serialize reads the fixed block,
 * SerializeRecord unpacks it and reads the records behind it, and ReadContent builds the content,
 * which needs the kind and rectangle already set. Copying is shallow: CopyTo leaves two frames
 * pointing at one content, and ReplaceFrame detaches the old frame before deleting it.
 */
#include "model/frame.h"

#include "drawing/draw_obj.h"
#include "drawing/linker.h"
#include "files/legacy_records.h"
#include "files/ole_item.h"
#include "files/tal_doc.h"
#include "model/char_node_array.h"
#include "model/frame_list.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/record_block.h"
#include "model/record_holders.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"
#include "shapes/template_families.h"
#include "shapes/texture.h"
#include "tables/table.h"
#include "tables/table_cell.h"

IMPLEMENT_SERIAL(TLFrame, CObject, VERSIONABLE_SCHEMA | 0)

BOOL IsDrawingFrame(const TLFrame* frame) {
    if (!frame) return FALSE;
    return (frame->m_nKind >= FRAME_LINE && frame->m_nKind <= FRAME_PIE) || frame->m_nKind == FRAME_LINKER ||
           frame->m_nKind == FRAME_TEXTART;
}

TLFrame::TLFrame() {
    Init();
}

TLFrame::TLFrame(BYTE kind) {
    Init();
    m_nKind = kind;
}

TLFrame::~TLFrame() {
    delete m_pShape;
    delete m_pContent;
}

// Overwrites the owned pointers without deleting what they point to. The constructors need that
// because the fields hold nothing yet, and ReplaceFrame uses it to detach a frame from content
// that another frame now uses.
void TLFrame::Init() {
    m_nStoredPage = 0;
    m_nId = m_nLinkedId = 0;
    m_nKind = m_bVertical = m_nSpare1 = m_nSpare2 = 0;
    m_dwFlags = 0;
    // A frame outside a list links to itself, a ring of one.
    m_pNext = m_pPrev = this;
    m_pContent = nullptr;
    m_pOwnerList = nullptr;
    m_pPage = nullptr;
    m_pShape = nullptr;
    m_dwSpare2 = m_dwSpare3 = m_dwSpare4 = m_dwSpare5 = 0;
    m_rect = m_rcMargin = m_rcInset = {0, 0, 0, 0};
    // A unit square in thousandths: the first SetRect with corner mapping stretches it.
    m_ptCorner[0] = {0, 0};
    m_ptCorner[1] = {1000, 0};
    m_ptCorner[2] = {1000, 1000};
    m_ptCorner[3] = {0, 1000};
    m_ptPivot = {0, 0};
    m_pOwnerCell = nullptr;
}

// The caller owns the new object. ReadContent handles FRAME_OLEOBJECT before it gets here, since
// that kind has no class in this switch.
CObject* TLFrame::CreateContent(int kind) {
    switch (kind) {
        case FRAME_GROUP:
            return new TLFrameList;
        case FRAME_BODY:
        case FRAME_TEXTBOX:
        case FRAME_PLAINTEXT:
        case FRAME_CELL:
        case FRAME_FOOTNOTE:
        case FRAME_HEADER:
        case FRAME_FOOTER:
            return new TLLineList;
        case FRAME_LINE:
            return new TLDrawLine;
        case FRAME_RECTANGLE:
            return new TLDrawRectangle;
        case FRAME_ROUNDRECT:
            return new TLDrawRoundRect;
        case FRAME_ELLIPSE:
            return new TLDrawEllipse;
        case FRAME_POLY:
            return new TLDrawPoly;
        case FRAME_ARC:
            return new TLDrawArc;
        case FRAME_PIE:
            return new TLDrawPie;
        case FRAME_TABLE:
            return new TLTable;
        case FRAME_LINKER:
            return new TLLinker;
        case FRAME_TEXTART:
            return new TLTexture;
        default:
            return nullptr;
    }
}

// The tag comes from offset 116 of the frame record, where storing puts the shape object's
// m_dwClassTag; each class must keep its own tag for files to load again.
TLTemplate* TLFrame::CreateShapeObject(DWORD classTag) {
    switch (classTag) {
        case TAG_TEMPLATE:
            return new TLTemplate;
        case TAG_BORDER:
            return new TLBorder;
        case TAG_PLACARD:
            return new TLPlacard;
        case TAG_TAG:
            return new TLTag;
        case TAG_STAR:
            return new TLStar;
        case TAG_BLOCKARROW:
            return new TLBlockArrow;
        default:
            return nullptr;
    }
}

// The kind test guards the cast: m_pContent is a plain CObject pointer and may just as well be a
// table or a drawing object.
TLLineList* TLFrame::GetLineList() const {
    return IsTextFrameKind(this) ? static_cast<TLLineList*>(m_pContent) : nullptr;
}

TLFrameList* TLFrame::GetChildList() const {
    return m_nKind == FRAME_GROUP ? static_cast<TLFrameList*>(m_pContent) : nullptr;
}

// Setting the list the frame already holds deletes nothing and only renews the back pointer;
// nullptr deletes the content and leaves the frame empty. The kind is not changed, so the frame
// must already be of a text kind for GetLineList to find the list.
void TLFrame::SetLineList(TLLineList* lines) {
    if (m_pContent != lines) delete m_pContent;
    m_pContent = lines;
    if (lines) lines->m_pOwnerFrame = this;
}

void TLFrame::SetChildList(TLFrameList* children) {
    if (m_pContent != children) delete m_pContent;
    m_pContent = children;
    if (children) children->SetPage(m_pPage, this, SETPAGE_CHILDREN);
}

TLLine* TLFrame::GetFirstLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetFirst() : nullptr;
}

TLLine* TLFrame::GetLastLine() const {
    TLLineList* lines = GetLineList();
    return lines ? lines->GetLast() : nullptr;
}

DWORD TLFrame::GetTableLinkId() const {
    return m_nKind == FRAME_TABLE && m_pContent ? static_cast<TLTable*>(m_pContent)->m_nLinkId : 0;
}

LPCWSTR TLFrame::GetTableInfo() const {
    return m_nKind == FRAME_TABLE && m_pContent ? static_cast<TLTable*>(m_pContent)->m_szName : nullptr;
}

// Gives an empty drawing frame a box as content; other frames get back what they have, which may
// be nullptr. The kind changes before the size is tested, so a frame narrower or lower than 1 ends
// as FRAME_ROUNDRECT and still has no content.
CObject* TLFrame::EnsureContent() {
    if (m_pContent || !IsDrawingFrame(this)) return m_pContent;
    m_nKind = FRAME_ROUNDRECT;
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    if (width < 1 || height < 1) return nullptr;
    TLDrawRoundRect* box = new TLDrawRoundRect;
    const POINT from = {0, 0};
    // Content coordinates start at the frame's own corner: a rectangle from (100, 50) to (400,
    // 250) gives a box from (0, 0) to (300, 200).
    const POINT to = {width, height};
    box->BuildRoundRect(&from, &to, 0);
    box->m_pen.m_nStyle = 0;
    box->SetSpecialFill(TRUE);
    m_pContent = box;
    return box;
}

// Both frames must be text frames, as the casts are not checked. An empty target takes over the
// whole list object; otherwise the lines are appended to its own list.
void TLFrame::TakeLines(TLFrame* source) {
    if (!source || !source->m_pContent) return;
    TLLineList* from = static_cast<TLLineList*>(source->m_pContent);
    if (!m_pContent) {
        m_pContent = from;
        from->m_pOwnerFrame = this;
        // Without this both frames would own the list and it would be deleted twice.
        source->m_pContent = nullptr;
    } else {
        static_cast<TLLineList*>(m_pContent)->AppendList(from);
    }
}

// Not a pure query: EnsureContent may build the content and turn an empty rectangle into
// FRAME_ROUNDRECT. A frame too small to get content counts as plain.
BOOL TLFrame::IsPlainBox() {
    if (m_nKind != FRAME_RECTANGLE && m_nKind != FRAME_ROUNDRECT) return FALSE;
    EnsureContent();
    if (!m_pContent) return TRUE;
    const TLDrawObj* obj = static_cast<TLDrawObj*>(m_pContent);
    if (obj->GetCornerRadius() > 0) return FALSE;
    return obj->GetAuxFlag() == 0;
}

void TLFrame::SetPage(TLPage* page, int flags) {
    // An unchanged page ends the walk, so nothing below this frame is visited. As m_pPage is set
    // before descending, a frame reached a second time in the same walk also stops here.
    if (page == m_pPage) return;
    m_pPage = page;
    // With flags 0 only this frame moves; the bits choose whether cells, children or anchored
    // frames follow.
    if (!m_pContent || !flags) return;
    if (m_nKind == FRAME_TABLE && (flags & SETPAGE_CELLS)) {
        SetPageOfCells(page, flags);
        return;
    }
    if (m_nKind == FRAME_GROUP && (flags & SETPAGE_CHILDREN)) {
        GetChildList()->SetPage(page, this, flags);
        return;
    }
    if (IsTextFrameKind(this) && (flags & SETPAGE_ANCHORED)) SetPageOfAnchored(page, flags);
}

void TLFrame::SetPageOfCells(TLPage* page, int flags) {
    if (m_nKind != FRAME_TABLE || !m_pContent) return;
    TLTable* table = static_cast<TLTable*>(m_pContent);
    for (int r = 0; r < table->m_nRows; ++r) {
        TLCell* cell = table->GetCell(r, 0);
        for (int c = 0; c < table->m_nCols; ++c, cell = TLCell::GetNextCell(cell)) {
            // A missing cell ends the whole walk, not just this row.
            if (!cell) return;
            if (cell->m_pFrame) cell->m_pFrame->SetPage(page, flags);
        }
    }
}

// Line lists and tables add their own size to the fixed part: a text frame whose lines take 300
// bytes gives 448.
DWORD TLFrame::GetStoredSize() const {
    // Shape objects and drawing objects do not report their sizes yet.
    DWORD size = 148;
    if (const TLLineList* lines = GetLineList()) size += lines->GetStoredSize();
    if (m_nKind == FRAME_TABLE && m_pContent)
        size += static_cast<const TLTable*>(m_pContent)->GetStoredSize();
    return size;
}

// The document is reached through the new page, so a null page, or one outside a page array,
// leaves the anchored frames where they are.
void TLFrame::SetPageOfAnchored(TLPage* page, int flags) {
    if (!page || !IsTextFrameKind(this) || !m_pContent) return;
    CTalDoc* doc = page->m_pPageArray ? page->m_pPageArray->m_pDocument : nullptr;
    if (!doc) return;
    TLLineList* lines = GetLineList();
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        // Spares the node-by-node search on lines that cannot hold an anchor.
        if (!line->MayContainAnchors()) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            // An anchor whose value matches no frame is skipped. The flags go along, so frames
            // anchored in the text of an anchored frame follow too.
            if (TLFrame* anchored = doc->FindAnchoredFrame(node->value)) anchored->SetPage(page, flags);
        }
    }
}

CTalDoc* TLFrame::GetDocument() const {
    if (m_pPage && m_pPage->m_pPageArray) return m_pPage->m_pPageArray->m_pDocument;
    // A frame anchored in text may not be placed yet: its list still knows the document.
    for (const TLFrame* f = this; f && f->m_pOwnerList; f = f->m_pOwnerList->m_pOwnerFrame) {
        if (f->m_pOwnerList->m_pOwnerDoc) return f->m_pOwnerList->m_pOwnerDoc;
    }
    return nullptr;
}

// Body and master pages live in separate arrays of the document, so comparing the array pointer is
// enough. SerializeRecord takes the sign of the stored page number from this.
BOOL TLFrame::IsOnMasterPage() const {
    if (!m_pPage || !m_pPage->m_pPageArray || !m_pPage->m_pPageArray->m_pDocument) return FALSE;
    return m_pPage->m_pPageArray->m_pDocument->m_pMasterPages == m_pPage->m_pPageArray;
}

// A shallow copy: content, shape object, owner list and links are shared with the source
// afterwards. Both destructors delete content and shape, so one of the two frames must be detached
// with Init before it is deleted.
void TLFrame::CopyFields(const TLFrame* source) {
    m_nStoredPage = source->m_nStoredPage;
    m_nId = source->m_nId;
    m_nLinkedId = source->m_nLinkedId;
    m_nKind = source->m_nKind;
    m_bVertical = source->m_bVertical;
    m_nSpare1 = source->m_nSpare1;
    m_nSpare2 = source->m_nSpare2;
    m_dwFlags = source->m_dwFlags;
    m_pNext = source->m_pNext;
    m_pPrev = source->m_pPrev;
    m_pContent = source->m_pContent;
    m_pOwnerList = source->m_pOwnerList;
    m_pPage = source->m_pPage;
    m_pShape = source->m_pShape;
    m_dwSpare2 = source->m_dwSpare2;
    m_dwSpare3 = source->m_dwSpare3;
    m_rect = source->m_rect;
    m_rcMargin = source->m_rcMargin;
    m_rcInset = source->m_rcInset;
    m_ptPivot = source->m_ptPivot;
    for (int i = 0; i < 4; ++i) m_ptCorner[i] = source->m_ptCorner[i];
}

// Without a dest the caller gets a new frame to own. The sharing described at CopyFields applies
// to either.
TLFrame* TLFrame::CopyTo(TLFrame* dest) {
    if (!dest) dest = new TLFrame;
    dest->CopyFields(this);
    return dest;
}

// Expects newFrame to be a shallow copy that shares the old frame's content. Cell frames are
// refused, and then neither the list nor holderFrame changes.
void ReplaceFrame(TLFrame** holderFrame, TLFrame* oldFrame, TLFrame* newFrame, BOOL deleteOld) {
    if (!oldFrame || !newFrame || oldFrame->m_nKind == FRAME_CELL) return;
    if (TLFrameList* list = oldFrame->m_pOwnerList) {
        // The old frame marks the position, so the new one must go in before the old one is
        // removed.
        list->InsertBefore(oldFrame, newFrame);
        list->Remove(oldFrame);
    }
    if (deleteOld) {
        // The new frame uses the old one's content and shape object: drop them before deleting.
        oldFrame->Init();
        delete oldFrame;
    }
    if (newFrame->m_pContent) {
        // The content still points back at the old frame, which may be gone by now.
        if (TLLineList* lines = newFrame->GetLineList()) lines->m_pOwnerFrame = newFrame;
        if (newFrame->m_nKind == FRAME_TABLE && newFrame->EnsureContent())
            static_cast<TLTable*>(newFrame->m_pContent)->m_pFrame = newFrame;
    }
    if (holderFrame) *holderFrame = newFrame;
}

void EmptyFrameHook(TLFrame*) {}

void TLFrame::Delete() {
    // Unlinking comes first, or the list would keep a pointer to a deleted frame. The frame must
    // come from new, and the caller may not touch it after this call.
    if (m_pOwnerList) m_pOwnerList->Remove(this);
    delete this;
}

// The block is read here and unpacked in SerializeRecord, so code that has already read a frame
// block can call SerializeRecord directly. When storing, SerializeRecord fills and writes the
// block itself.
void TLFrame::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FRAME);
    if (ar.IsLoading()) block.Read(ar, FRAME_RECORD_SIZE, IDS_ERR_READ_FRAME);
    SerializeRecord(ar, block);
}

void TLFrame::SerializeRecord(CArchive& ar, TLRecordBlock& block) {
    if (ar.IsStoring()) {
        // A frame without a page is stored as being on page 1.
        LONG page = 1;
        if (m_pPage) {
            page = short(m_pPage->m_nPageNumber);
            // The sign carries the page array: page 3 of the master pages is stored as -3, page 3
            // of the body as 3.
            if (IsOnMasterPage()) page = -page;
        }
        const BOOL hasContent = m_pContent != nullptr;
        block.AllocBody(FRAME_RECORD_SIZE);
        block.SetLong(0, page);
        block.SetDword(4, m_nId);
        block.SetDword(8, m_nLinkedId);
        block.SetByte(12, m_nKind);
        block.SetByte(13, m_bVertical);
        block.SetByte(14, m_nSpare1);
        block.SetByte(15, m_nSpare2);
        block.SetDword(16, m_dwSpare2);
        block.SetDword(20, m_dwSpare3);
        const RECT* rects[3] = {&m_rect, &m_rcMargin, &m_rcInset};
        for (DWORD r = 0; r < 3; ++r) {
            // Walks the four LONGs of a RECT in the order left, top, right, bottom. For r = 1 and
            // i = 2 the offset is 24 + 16 + 8 = 48, the right side of m_rcMargin. Loading uses the
            // same formula.
            const LONG* v = &rects[r]->left;
            for (DWORD i = 0; i < 4; ++i) block.SetLong(24 + 16 * r + 4 * i, v[i]);
        }
        for (DWORD i = 0; i < 4; ++i) {
            block.SetLong(72 + 8 * i, m_ptCorner[i].x);
            block.SetLong(76 + 8 * i, m_ptCorner[i].y);
        }
        block.SetDword(104, m_dwSpare4);
        block.SetDword(108, m_dwSpare5);
        block.SetDword(112, m_dwFlags);
        // Zero means that no shape record follows; another value tells the loader which class to
        // create.
        block.SetDword(116, m_pShape ? m_pShape->m_dwClassTag : 0);
        block.SetByte(122, hasContent ? 1 : 0);
        block.Write(ar);
        // Shape before content: the records carry no position, so loading must read them in this
        // same order.
        if (m_pShape) m_pShape->Serialize(ar);
        if (hasContent) m_pContent->Serialize(ar);
        return;
    }

    m_nStoredPage = block.GetLong(0);
    // Page numbers are i16 (negated on master pages): anything beyond is a damaged record.
    if (m_nStoredPage < -MAX_PAGES || m_nStoredPage > MAX_PAGES) FailRecordRead(IDS_ERR_READ_FRAME);
    m_nId = block.GetDword(4);
    m_nLinkedId = block.GetDword(8);
    m_nKind = block.GetByte(12);
    m_bVertical = block.GetByte(13);
    m_nSpare1 = block.GetByte(14);
    m_nSpare2 = block.GetByte(15);
    m_dwSpare2 = block.GetDword(16);
    m_dwSpare3 = block.GetDword(20);
    RECT* rects[3] = {&m_rect, &m_rcMargin, &m_rcInset};
    for (DWORD r = 0; r < 3; ++r) {
        LONG* v = &rects[r]->left;
        for (DWORD i = 0; i < 4; ++i) v[i] = block.GetLong(24 + 16 * r + 4 * i);
    }
    for (DWORD i = 0; i < 4; ++i) m_ptCorner[i] = {block.GetLong(72 + 8 * i), block.GetLong(76 + 8 * i)};
    m_dwSpare4 = block.GetDword(104);
    m_dwSpare5 = block.GetDword(108);
    m_dwFlags = block.GetDword(112);
    const DWORD shapeTag = block.GetDword(116);
    const BOOL extraFollows = block.GetByte(120) != 0;
    const BOOL legacyFollows = block.GetByte(121) != 0;
    const BOOL contentFollows = block.GetByte(122) != 0;

    if (shapeTag) {
        if (TLTemplate* shape = CreateShapeObject(shapeTag)) {
            // Lets a frame that already has a shape be loaded again without leaking it.
            delete m_pShape;
            m_pShape = shape;
            shape->Serialize(ar);
        }
    }
    // This record and the next are read into locals and dropped; reading them moves the archive on
    // to the content.
    if (extraFollows) {
        TLFrameExtraRecord extra;
        extra.Serialize(ar);
    }
    if (legacyFollows) {
        TLRec11012200 legacy;
        legacy.Serialize(ar);
    }
    ReadContent(ar, contentFollows);

    CTalDoc* doc = static_cast<CTalDoc*>(ar.m_pDocument);
    // A page that is already set wins over the stored number. Otherwise -3 looks up page 3 of the
    // master pages and 3 looks up page 3 of the body.
    if (!m_pPage && doc) {
        TLPageArray* pages = m_nStoredPage < 0 ? doc->m_pMasterPages : doc->m_pBodyPages;
        if (pages) m_pPage = pages->GetPage(m_nStoredPage < 0 ? -m_nStoredPage : m_nStoredPage);
    }
    // Must stay after the lookup, which needs the sign to choose the array.
    if (m_nStoredPage < 0) m_nStoredPage = -m_nStoredPage;
}

void TLFrame::ReadContent(CArchive& ar, BOOL contentFollows) {
    delete m_pContent;
    // Cleared at once because the reads below can throw, and the destructor would then delete the
    // old content again.
    m_pContent = nullptr;
    if (m_nKind == FRAME_OLEOBJECT) {
        // The embedded object is not kept: the frame survives as a rectangle of its size.
        if (contentFollows) {
            TLOleItem item;
            item.Serialize(ar);
        }
        TLDrawObj* box = static_cast<TLDrawObj*>(CreateContent(FRAME_RECTANGLE));
        const POINT from = {0, 0};
        const POINT to = {m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
        box->BuildRectangle(&from, &to);
        box->SetPen(1, 50, 0x000000, 0xFFFFFF, 4, 0);
        m_pContent = box;
        // The kind must change along with the content, or later casts would not match the
        // rectangle object.
        m_nKind = FRAME_RECTANGLE;
    } else if (contentFollows) {
        CObject* content = CreateContent(m_nKind);
        if (content) {
            try {
                content->Serialize(ar);
                // Set only after a complete read, so the frame never owns a half-read object;
                // after a failure it stays empty.
                m_pContent = content;
            } catch (CException&) {
                // The partly read content is dropped; the records after it are read all the same.
                delete content;
                AfxMessageBox(IDS_ERR_READ_FRAMECONTENT, MB_OK, UINT(-1));
            }
        }
    }
    if (!m_pContent) return;
    // Fresh content does not know its frame yet. GetDocument, for one, climbs through the list's
    // m_pOwnerFrame.
    if (TLLineList* lines = GetLineList()) lines->m_pOwnerFrame = this;
    if (m_nKind == FRAME_TABLE) static_cast<TLTable*>(m_pContent)->m_pFrame = this;
    if (m_nKind == FRAME_GROUP) GetChildList()->m_pOwnerFrame = this;
}
