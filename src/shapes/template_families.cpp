/*
 * Registers the five template families for archiving, and stores, copies and rescales the extra
 * sizes that some of them carry. Each Serialize here runs the base part first and then one record
 * under the family's tag, so loading depends on the same order as storing. The CopyFrom methods
 * pass the whole source to the base class, but take the extra value only from a source of their
 * own family.
 */
#include "shapes/template_families.h"

#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLBorder, TLTemplate, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLPlacard, TLTemplate, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLTag, TLTemplate, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLBlockArrow, TLTemplate, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLStar, TLTemplate, VERSIONABLE_SCHEMA | 0)

namespace {

// The one-value record of placards and tags.
void SerializeParam(CArchive& ar, DWORD tag, int* value, UINT idFailure) {
    TLRecordBlock block(tag);
    if (ar.IsStoring()) {
        block.AllocBody(4);
        block.SetLong(0, *value);
        block.Write(ar);
        return;
    }
    block.Read(ar, 4, idFailure);
    *value = block.GetLong(0);
}

}  // namespace

void TLPlacard::Serialize(CArchive& ar) {
    TLTemplate::Serialize(ar);
    SerializeParam(ar, TAG_PLACARD, &m_nPlacardParam, IDS_ERR_READ_PLACARD);
}

void TLPlacard::FitToRect(const RECT& rect) {
    if (m_strokePoints.GetSize()) {
        // The ratio needs the old width, so it is taken before the base refits the shape; a width
        // of 0 counts as 1 to avoid dividing by zero. A parameter of 300 becomes 450 when the
        // width goes from 2000 to 3000.
        LONG w = m_rcLogical.right - m_rcLogical.left;
        if (!w) w = 1;
        m_nPlacardParam = int(float(rect.right - rect.left) / float(w) * float(m_nPlacardParam));
    }
    TLTemplate::FitToRect(rect);
}

void TLPlacard::CopyFrom(const TLTemplate& src) {
    TLTemplate::CopyFrom(src);
    if (const TLPlacard* p = dynamic_cast<const TLPlacard*>(&src)) m_nPlacardParam = p->m_nPlacardParam;
}

void TLTag::Serialize(CArchive& ar) {
    TLTemplate::Serialize(ar);
    SerializeParam(ar, TAG_TAG, &m_nTagParam, IDS_ERR_READ_TAG);
}

void TLTag::CopyFrom(const TLTemplate& src) {
    TLTemplate::CopyFrom(src);
    if (const TLTag* t = dynamic_cast<const TLTag*>(&src)) m_nTagParam = t->m_nTagParam;
}

void TLBlockArrow::Serialize(CArchive& ar) {
    TLTemplate::Serialize(ar);
    TLRecordBlock block(TAG_BLOCKARROW);
    if (ar.IsStoring()) {
        block.AllocBody(24);
        // Offsets 0, 4, up to 20: the loading loop below must use the same layout.
        for (DWORD i = 0; i < 6; ++i) block.SetLong(4 * i, m_nArrowParams[i]);
        block.Write(ar);
        return;
    }
    block.Read(ar, 24, IDS_ERR_READ_BLOCKARROW);
    for (DWORD i = 0; i < 6; ++i) m_nArrowParams[i] = block.GetLong(4 * i);
    // The stored key points belong to the stored type and rect.
    m_keptKeys.RemoveAll();
    m_nKeyType = m_nType;
    m_rcKeys = m_rcLogical;
}
