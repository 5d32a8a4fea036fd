#include "shapes/template.h"

#include "platform/afx/archive.h"

namespace {

// The family record after the template record, with its fixed length; 0 when the family has none.
DWORD FamilyRecordSize(DWORD classTag) {
    switch (classTag) {
        case TAG_PLACARD:
        case TAG_TAG:
            return 4;
        case TAG_BLOCKARROW:
            return 24;
        default:
            return 0;
    }
}

}  // namespace

void TLTemplate::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    const DWORD familySize = FamilyRecordSize(m_dwClassTag);
    if (ar.IsStoring()) {
        m_templateRecord.Write(ar, TAG_TEMPLATE, 72);
        if (familySize) m_familyRecord.Write(ar, m_dwClassTag, familySize);
    } else {
        m_templateRecord.Read(ar, TAG_TEMPLATE, 72, 0);
        if (familySize) m_familyRecord.Read(ar, m_dwClassTag, familySize, 0);
    }
}

void TLTemplate::SetFrameRect(const RECT* rect, int code) {
    m_rcFrame = *rect;
    m_nType = code;
}

void TLTemplate::RerouteLinkers(void*, void*, int left, int top, int right, int bottom, int) {
    m_rcLogical = {0, 0, right - left, bottom - top};
}

void TLTemplate::UpdateLinkers(int left, int top, int right, int bottom, int) {
    m_rcLogical = {0, 0, right - left, bottom - top};
}

BOOL TLTemplate::GetInnerRect(RECT* out) const {
    (void)out;
    return FALSE;
}

POINT* TLTemplate::CopyExtraPoints(int* count) const {
    *count = 0;
    return nullptr;
}
