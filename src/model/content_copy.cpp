/*
 * Makes heap copies of what a frame holds, which the caller then owns. CopyDrawContent finds the
 * source's class, and NewCopy creates an object of that class and fills the common drawing fields
 * through CopyDrawPart; linkers and textures then add their own record. Shapes go through
 * CopyShapeObject instead, and tables through CopyTableContent, which starts from the source frame
 * rather than from the object.
 */
#include "model/content_copy.h"

#include "drawing/draw_obj.h"
#include "drawing/linker.h"
#include "model/frame.h"
#include "shapes/template.h"
#include "shapes/texture.h"
#include "tables/table.h"

namespace {

// A field added to TLDrawObj keeps its constructor's value in copies until it is listed here too.
void CopyDrawPart(TLDrawObj* dst, const TLDrawObj* src) {
    dst->m_nObjKind = src->m_nObjKind;
    dst->m_rcLogical = src->m_rcLogical;
    dst->m_points = src->m_points;
    dst->m_nPenStyle = src->m_nPenStyle;
    dst->m_nPenWidth = src->m_nPenWidth;
    dst->m_crPen = src->m_crPen;
    dst->m_crPen2 = src->m_crPen2;
    dst->m_nPenValue1 = src->m_nPenValue1;
    dst->m_nPenValue2 = src->m_nPenValue2;
    dst->m_nFillKind = src->m_nFillKind;
    dst->m_nCornerRadius = src->m_nCornerRadius;
    dst->m_wAuxFlag = src->m_wAuxFlag;
    dst->m_nShadeX = src->m_nShadeX;
    dst->m_nShadeY = src->m_nShadeY;
}

// T is the pointer's static type, not the object's real class, so callers cast first.
template <class T>
T* NewCopy(const T* src) {
    T* copy = new T;
    CopyDrawPart(copy, src);
    return copy;
}

}  // namespace

TLDrawObj* CopyDrawContent(const TLDrawObj* src, BOOL bLinkerFields) {
    if (!src) return nullptr;
    // dynamic_cast also accepts derived classes, so in this chain a class has to be tested before
    // any base of its own.
    if (const TLLinker* linker = dynamic_cast<const TLLinker*>(src)) {
        TLLinker* copy = NewCopy(linker);
        // Without the flag the copy keeps the link record a new TLLinker starts with.
        if (bLinkerFields) copy->m_linkRecord = linker->m_linkRecord;
        return copy;
    }
    if (const TLTexture* art = dynamic_cast<const TLTexture*>(src)) {
        TLTexture* copy = NewCopy(art);
        copy->m_artRecord = art->m_artRecord;
        return copy;
    }
    if (const TLTemplate* shape = dynamic_cast<const TLTemplate*>(src)) return CopyShapeObject(shape);
    if (auto* o = dynamic_cast<const TLDrawLine*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawRectangle*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawRoundRect*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawEllipse*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawPoly*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawArc*>(src)) return NewCopy(o);
    if (auto* o = dynamic_cast<const TLDrawPie*>(src)) return NewCopy(o);
    // An object of none of the classes above becomes a plain TLDrawObj with the common fields
    // only.
    return NewCopy(src);
}

TLTemplate* CopyShapeObject(const TLTemplate* src) {
    if (!src) return nullptr;
    // The class tag is handed over at construction, which NewCopy with its plain new T cannot do.
    TLTemplate* copy = new TLTemplate(src->m_dwClassTag);
    CopyDrawPart(copy, src);
    copy->m_nType = src->m_nType;
    copy->m_rcFrame = src->m_rcFrame;
    copy->m_templateRecord = src->m_templateRecord;
    copy->m_familyRecord = src->m_familyRecord;
    return copy;
}

CObject* CopyTableContent(CTalDoc*, TLFrame* copy, TLFrame* source, TLClipData*) {
    // A null source, a frame without content and content that is not a table all end in a null
    // result.
    const TLTable* table = source ? dynamic_cast<const TLTable*>(source->m_pContent) : nullptr;
    if (!table) return nullptr;
    // Table parts hold no cells yet: the part's own values are all there is to copy.
    TLTable* part = new TLTable;
    // The part points to the new frame, not to the source's; setting that frame's m_pContent is
    // left to the caller.
    part->m_pFrame = copy;
    part->m_nLinkId = table->m_nLinkId;
    for (int i = 0; i < 17; ++i) part->m_szName[i] = table->m_szName[i];
    part->m_nRows = table->m_nRows;
    part->m_nColumns = table->m_nColumns;
    part->m_partRecord = table->m_partRecord;
    return part;
}
