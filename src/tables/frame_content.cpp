// The members of TLFrame that know its content classes: drawing objects, shape objects, tables and
// the group and text lists. The model declares them (model/document/frame.h); they are defined here, in the
// lowest folder that sees every kind.
#include "tables/frame_content.h"
#include "drawing/draw_obj.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line_list.h"
#include "model/document/ole_item.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"
#include "shapes/linker.h"
#include "shapes/template_families.h"
#include "shapes/texture.h"
#include "tables/table.h"
#include "tables/table_cell.h"

// The frame owns its shape object and its content, so two frames that share either pointer must
// not both be destroyed while holding it.
TLFrame::~TLFrame() {
    CTalDoc::NoteObjectFreed();
    delete m_pShape;
    delete m_pContent;
}

// The kind alone decides the content class. Other members cast m_pContent statically by m_nKind,
// so a kind added or moved here must keep matching those casts. Kinds without content of their own
// give nullptr, which callers must expect.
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

// An unknown tag gives nullptr, on which ReadShape leaves the frame's present shape object alone.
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

// The kind is tested before the static cast, since the content of another kind is not a TLTable. 0
// stands for no table.
DWORD TLFrame::GetTableLinkId() const {
    return m_nKind == FRAME_TABLE && m_pContent ? static_cast<TLTable*>(m_pContent)->m_nLinkId : 0;
}

LPCWSTR TLFrame::GetTableInfo() const {
    return m_nKind == FRAME_TABLE && m_pContent ? static_cast<TLTable*>(m_pContent)->m_szName : nullptr;
}

// Builds the missing content of a drawing frame on first use as a square-cornered box. The frame
// becomes FRAME_ROUNDRECT before its size is checked, so the kind may have changed even when
// nullptr comes back for a width or height below 1.
CObject* TLFrame::EnsureContent() {
    if (m_pContent || !IsDrawingFrame(this)) return m_pContent;
    m_nKind = FRAME_ROUNDRECT;
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    if (width < 1 || height < 1) return nullptr;
    TLDrawRoundRect* box = new TLDrawRoundRect;
    // The box is built in coordinates relative to the frame: a frame from (100, 200) to (400, 300)
    // gets a box from (0, 0) to (300, 100).
    const POINT from = {0, 0};
    const POINT to = {width, height};
    box->BuildRoundRect(&from, &to, 0);
    box->m_pen.m_nStyle = 0;
    box->SetSpecialFill(TRUE);
    m_pContent = box;
    return box;
}

// Not a pure query: asking may create the content and change the kind through EnsureContent. A
// frame still without content afterwards, being too small for a box, counts as plain.
BOOL TLFrame::IsPlainBox() {
    if (m_nKind != FRAME_RECTANGLE && m_nKind != FRAME_ROUNDRECT) return FALSE;
    EnsureContent();
    if (!m_pContent) return TRUE;
    const TLDrawObj* obj = static_cast<TLDrawObj*>(m_pContent);
    if (obj->GetCornerRadius() > 0) return FALSE;
    return obj->GetAuxFlag() == 0;
}

// Walks the cells row by row along their links. A missing cell ends the whole walk, not just its
// row, while a cell without a frame is merely passed over.
void TLFrame::SetPageOfCells(TLPage* page, int flags) {
    if (m_nKind != FRAME_TABLE || !m_pContent) return;
    TLTable* table = static_cast<TLTable*>(m_pContent);
    for (int r = 0; r < table->m_nRows; ++r) {
        TLCell* cell = table->GetCell(r, 0);
        for (int c = 0; c < table->m_nCols; ++c, cell = TLCell::GetNextCell(cell)) {
            if (!cell) return;
            if (cell->m_pFrame) cell->m_pFrame->SetPage(page, flags);
        }
    }
}

DWORD TLFrame::GetStoredSize() const {
    // Shape objects and drawing objects do not report their sizes yet.
    DWORD size = 148;
    // Line lists and tables add their own size to the fixed part.
    if (const TLLineList* lines = GetLineList()) size += lines->GetStoredSize();
    if (m_nKind == FRAME_TABLE && m_pContent)
        size += static_cast<const TLTable*>(m_pContent)->GetStoredSize();
    return size;
}

// Cell frames are refused, as are null frames; *holderFrame then stays as it was. Without
// deleteOld the old frame still holds the content that the new one uses, so it must be emptied
// before it is deleted later.
void ReplaceFrame(TLFrame** holderFrame, TLFrame* oldFrame, TLFrame* newFrame, BOOL deleteOld) {
    if (!oldFrame || !newFrame || oldFrame->m_nKind == FRAME_CELL) return;
    if (TLFrameList* list = oldFrame->m_pOwnerList) {
        // The new frame goes in first because the old one marks the place; once removed, it could
        // no longer serve as the position.
        list->InsertBefore(oldFrame, newFrame);
        list->Remove(oldFrame);
    }
    if (deleteOld) {
        // The new frame uses the old one's content and shape object: drop them before deleting.
        oldFrame->Init();
        delete oldFrame;
    }
    if (newFrame->m_pContent) {
        // Line lists and tables point back to their frame. These pointers still name the old
        // frame, which may be gone by now, so they are turned to the new one.
        if (TLLineList* lines = newFrame->GetLineList()) lines->m_pOwnerFrame = newFrame;
        if (newFrame->m_nKind == FRAME_TABLE && newFrame->EnsureContent())
            static_cast<TLTable*>(newFrame->m_pContent)->m_pFrame = newFrame;
    }
    if (holderFrame) *holderFrame = newFrame;
}

// Replaces the content by what the archive holds. A failed read leaves the frame without content
// but keeps the frame itself.
void TLFrame::ReadContent(CArchive& ar, BOOL contentFollows) {
    delete m_pContent;
    m_pContent = nullptr;
    if (m_nKind == FRAME_OLEOBJECT) {
        // The embedded object is not kept: the frame survives as a rectangle of its size. An item
        // that cannot be read is reported like any unreadable content, and reading goes on.
        if (contentFollows) {
            try {
                // The item lives only for this block; it is read to move the archive past its
                // data.
                TLOleItem item;
                item.Serialize(ar);
            } catch (CException&) {
                AfxMessageBox(IDS_ERR_READ_FRAMECONTENT, MB_OK, UINT(-1));
            }
        }
        TLDrawObj* box = static_cast<TLDrawObj*>(CreateContent(FRAME_RECTANGLE));
        const POINT from = {0, 0};
        const POINT to = {m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
        box->BuildRectangle(&from, &to);
        box->SetPen(1, 50, 0x000000, 0xFFFFFF, 4, 0);
        m_pContent = box;
        // The kind must follow the new content, as later casts and the next reading go by it.
        m_nKind = FRAME_RECTANGLE;
    } else if (contentFollows) {
        // A kind for which CreateContent makes nothing reads nothing from the archive here, even
        // when contentFollows is set.
        CObject* content = CreateContent(m_nKind);
        if (content) {
            try {
                content->Serialize(ar);
                // Handed to the frame only after a complete read, so an exception finds m_pContent
                // still null and the handler is the sole owner to free the object.
                m_pContent = content;
            } catch (CException&) {
                // The partly read content is dropped; the records after it are read all the same.
                delete content;
                AfxMessageBox(IDS_ERR_READ_FRAMECONTENT, MB_OK, UINT(-1));
            }
        }
    }
    // From here on the content is complete, and it learns which frame it belongs to.
    if (!m_pContent) return;
    if (TLLineList* lines = GetLineList()) lines->m_pOwnerFrame = this;
    if (m_nKind == FRAME_TABLE) static_cast<TLTable*>(m_pContent)->m_pFrame = this;
    if (m_nKind == FRAME_GROUP) GetChildList()->m_pOwnerFrame = this;
}

DWORD TLFrame::GetShapeClassTag() const {
    // The value that ReadShape needs to choose the class again; 0 means there is no shape object.
    return m_pShape ? m_pShape->m_dwClassTag : 0;
}

void TLFrame::SerializeShape(CArchive& ar) {
    if (m_pShape) m_pShape->Serialize(ar);
}

void TLFrame::ReadShape(CArchive& ar, DWORD classTag) {
    // The new object is made before the old one is deleted, so an unknown tag costs the frame
    // nothing.
    if (TLTemplate* shape = CreateShapeObject(classTag)) {
        delete m_pShape;
        // Unlike in ReadContent, the object is attached before it is read: if Serialize throws,
        // the frame already owns it and frees it in its destructor.
        m_pShape = shape;
        shape->Serialize(ar);
    }
}
