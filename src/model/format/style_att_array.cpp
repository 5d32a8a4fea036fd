/*
 * Keeps a list of styles that can be searched by id or name, added to, merged with another list
 * and stored. A style under a new name goes through InsertAtFreeId, which copies it and picks both
 * id and slot; code that changes an id afterwards has to call KeepOrdered. The array holds plain
 * pointers, so taking one out deletes nothing. m_byFilter must be set before Serialize, since it
 * chooses what is stored and marks what is loaded.
 */
#include "model/format/style_att_array.h"

#include <memory>

#include "model/base/error_reporter.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLStyleAttArray, CObArray, 0)

namespace {

const DWORD kStyleAttArrayListBodySize = 4;
const DWORD kMaxStyles = 0xFFFF;
// Header, at least one body byte and the sum: what a style record takes at the least.
const ULONGLONG kMinStyleRecord = 14;

}  // namespace

TLStyleAttArray::TLStyleAttArray() : m_byFilter(0) {
    auto base = std::make_unique<TLStyleAtt>();
    base->m_dwTextMask = 0xFFFFFFFF;
    base->m_dwParaMask = 0xFFFFFFFF;
    base->m_byStyleFlags = STYLE_BASE | STYLE_USED;
    // Released only after Add succeeds, so an exception while the array grows still frees the
    // style.
    Add(base.get());
    base.release();
    CreateDefaultStyles();
}

TLStyleAttArray::~TLStyleAttArray() {
    DeleteAll();
}

void TLStyleAttArray::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetStyle(i);
    RemoveAll();
}

TLStyleAtt* TLStyleAttArray::FindById(WORD wId) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetStyle(i)->m_wId == wId) return GetStyle(i);
    return nullptr;
}

TLStyleAtt* TLStyleAttArray::FindByName(LPCWSTR name) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetStyle(i)->m_strName == name) return GetStyle(i);
    return nullptr;
}

int TLStyleAttArray::CopyStyleTo(TLStyleAtt* dst, WORD wId) const {
    const TLStyleAtt* style = FindById(wId);
    if (!style) return 0;
    dst->Copy(*style);
    return 1;
}

WORD TLStyleAttArray::InsertAtFreeId(const TLStyleAtt* style) {
    INT_PTR slot = 0;
    while (slot < GetSize() && GetStyle(slot)->m_wId <= slot + 1) ++slot;
    // With ids 1, 2, 4 the scan stops at slot 2, where 4 exceeds 3, and the copy goes in there as
    // id 3.
    DWORD id = DWORD(slot + 1);
    if (id > kMaxStyles || FindById(WORD(id))) {
        // With ids in the order 1, 3, 2 the scan offers id 2, which is taken. This search then
        // finds 4, and the slot is the first whose id is not below it, here the end.
        id = 1;
        while (id <= kMaxStyles && FindById(WORD(id))) ++id;
        if (id > kMaxStyles) return 0;
        slot = 0;
        while (slot < GetSize() && GetStyle(slot)->m_wId < id) ++slot;
    }
    auto copy = std::make_unique<TLStyleAtt>();
    copy->Copy(*style);
    copy->m_wId = WORD(id);
    if (copy->m_wNextStyle == copy->m_wId) copy->m_wNextStyle = 0;
    InsertAt(slot, copy.get());
    copy.release();
    return WORD(id);
}

WORD TLStyleAttArray::AddStyle(const TLStyleAtt* style, BOOL bWarn) {
    if (FindByName(style->m_strName)) {
        if (bWarn) TalMessageBoxId(IDS_ERR_STYLE_NAME_EXISTS, 0, MB_OK);
        return 0;
    }
    return InsertAtFreeId(style);
}

WORD TLStyleAttArray::AddOrReplaceStyle(const TLStyleAtt* style) {
    if (TLStyleAtt* existing = FindByName(style->m_strName)) {
        // Copy overwrites the id as well, so it is saved here and put back; links from other
        // styles go by id.
        WORD id = existing->m_wId;
        existing->Copy(*style);
        existing->m_wId = id;
        if (existing->m_wNextStyle == id) existing->m_wNextStyle = 0;
        return id;
    }
    return InsertAtFreeId(style);
}

void TLStyleAttArray::KeepOrdered(INT_PTR i) {
    TLStyleAtt* style = GetStyle(i);
    // Taken out first, so the style is not compared with itself. Ids 1, 9, 3 with i = 1 become 1,
    // 3 and then 1, 3, 9.
    RemoveAt(i);
    INT_PTR slot = 0;
    while (slot < GetSize() && GetStyle(slot)->m_wId < style->m_wId) ++slot;
    InsertAt(slot, style);
}

void TLStyleAttArray::MergeStyles(TLFontArray* fonts, const TLStyleAttArray* src, BOOL bById) {
    for (INT_PTR i = 0; i < src->GetSize(); ++i) {
        const TLStyleAtt* from = src->GetStyle(i);
        if (!bById) {
            // By name, a style already here wins and the one from src is dropped without a
            // message.
            AddStyle(from, FALSE);
            continue;
        }
        if (TLStyleAtt* same = FindById(from->m_wId)) {
            same->Copy(*from);
            continue;
        }
        // The same name may exist here under another id. With 4 here and 9 in src, the style is
        // overwritten under 4, then renumbered to 9 and moved.
        WORD id = AddOrReplaceStyle(from);
        for (INT_PTR j = 0; id && j < GetSize(); ++j) {
            TLStyleAtt* added = GetStyle(j);
            if (added->m_wId != id) continue;
            // No style holds the source's id (looked up above), so taking it keeps ids unique.
            added->m_wId = from->m_wId;
            if (added->m_wNextStyle == added->m_wId) added->m_wNextStyle = 0;
            KeepOrdered(j);
            break;
        }
    }
    ResolveFontIndices(fonts);
}

// A font index holds only for one font table, so the indices are looked up again from the face
// names, which travel with the style. Without a table they stay as they are.
void TLStyleAttArray::ResolveFontIndices(TLFontArray* fonts) {
    if (!fonts) return;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        TLStyleAtt* style = GetStyle(i);
        style->m_textAtt.m_wHanFace = fonts->FindOrAddFace(FindFaceOrDefault(style->m_strHanFace));
        style->m_textAtt.m_wLatFace = fonts->FindOrAddFace(FindFaceOrDefault(style->m_strLatFace));
    }
}

void TLStyleAttArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_STYLEARRAY);
    if (ar.IsStoring()) {
        // Counted with the same test as the writing loop below, because the loader reads exactly
        // this many records. A filter of 0 stores an empty list.
        DWORD n = 0;
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (GetStyle(i)->m_byStyleFlags & m_byFilter) ++n;
        block.AllocBody(kStyleAttArrayListBodySize);
        block.SetDword(0, n);
        block.Write(ar);
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (GetStyle(i)->m_byStyleFlags & m_byFilter) GetStyle(i)->Serialize(ar);
        return;
    }

    DeleteAll();
    block.Read(ar, kStyleAttArrayListBodySize, IDS_ERR_READ_STYLEARRAY);
    DWORD n = block.GetDword(0);
    // Ids are 16 bits, and every style needs a record of its own in what is left.
    if (n > kMaxStyles || n * kMinStyleRecord > ar.GetBytesLeft()) {
        FailRecordRead(IDS_ERR_READ_STYLEARRAY);
    }
    for (DWORD i = 0; i < n; ++i) {
        auto style = std::make_unique<TLStyleAtt>();
        style->Serialize(ar);
        style->m_byStyleFlags |= m_byFilter;
        Add(style.get());
        style.release();
    }
}
