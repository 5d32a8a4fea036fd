/*
 * Copies drawing objects by asking at run time which class the source really is. CopyDrawContent
 * tries shape, text art and connector first, as each has its own way of copying, then falls back
 * on the run-time class. CopyDrawingContent and CopySeparatorLine both go through it and differ in
 * what they do with the result.
 */
#include "tables/content_copy.h"

#include "drawing/draw_obj.h"
#include "model/document/frame.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "shapes/texture.h"
#include "tables/table.h"

TLDrawObj* CopyDrawContent(const TLDrawObj* src, BOOL bLinkerFields) {
    if (!src) return nullptr;
    if (const TLTemplate* shape = dynamic_cast<const TLTemplate*>(src)) return CopyShapeObject(shape);
    if (const TLTexture* art = dynamic_cast<const TLTexture*>(src)) {
        TLTexture* copy = new TLTexture;
        copy->CopyFrom(*art);
        return copy;
    }
    if (const TLLinker* linker = dynamic_cast<const TLLinker*>(src)) {
        TLLinker* copy = new TLLinker;
        if (bLinkerFields)
            copy->CopyWithConnections(*linker);
        else
            copy->CopyFrom(*linker);
        return copy;
    }
    // Every other drawing object is made by its own run-time class.
    CObject* made = src->GetRuntimeClass()->CreateObject();
    // The made object may be null or of a foreign class; both end as nullptr, and deleting a null
    // pointer does nothing.
    TLDrawObj* copy = dynamic_cast<TLDrawObj*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(*src);
    return copy;
}

TLTemplate* CopyShapeObject(const TLTemplate* src) {
    if (!src) return nullptr;
    // The cast drops const so that CreateTemplate can be called on the source.
    if (TLTemplate* copy = const_cast<TLTemplate*>(src)->CreateTemplate(nullptr)) return copy;
    // A type in no family keeps the class it was read as.
    CObject* made = src->GetRuntimeClass()->CreateObject();
    TLTemplate* copy = dynamic_cast<TLTemplate*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->CopyFrom(*src);
    return copy;
}

void CopyDrawingContent(TLFrame* copy, TLFrame* source, BOOL bLinkerFields) {
    if (!source->m_pContent) return;
    // The old pointer is overwritten, not freed, so copy must arrive without content of its own.
    copy->m_pContent = CopyDrawContent(dynamic_cast<TLDrawObj*>(source->m_pContent), bLinkerFields);
}

TLSeparatorLine CopySeparatorLine(const TLDrawLine& line) {
    TLDrawObj* copy = CopyDrawContent(&line, FALSE);
    if (auto* separator = dynamic_cast<TLDrawLine*>(copy)) return TLSeparatorLine(separator);
    // A copy of another class finds no owner here and has to be freed.
    delete copy;
    return nullptr;
}
