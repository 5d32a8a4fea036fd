// The template factory: a template of the family its type number names.
#include "shapes/template_families.h"

namespace {

// A new, empty object of the family; nullptr for a tag of no family.
TLTemplate* NewOfFamily(DWORD classTag, int tightCorners) {
    switch (classTag) {
        case TAG_BORDER: {
            TLBorder* border = new TLBorder;
            border->m_bTightCorners = tightCorners;
            return border;
        }
        case TAG_PLACARD:
            return new TLPlacard;
        case TAG_TAG:
            return new TLTag;
        case TAG_BLOCKARROW:
            return new TLBlockArrow;
        case TAG_STAR:
            return new TLStar;
        default:
            return nullptr;
    }
}

}  // namespace

TLTemplate* TLTemplate::CreateTemplate(TLTemplate* old) {
    if (old == this) old = nullptr;  // the copy below still reads this template
    delete old;
    TLTemplate* created = NewOfFamily(TemplateClassOfType(m_nType), 0);
    if (created) created->CopyFrom(*this);
    return created;
}

TLTemplate* TLTemplate::ChangeFamily(const RECT& rect, int newType) {
    TLTemplate* target = this;
    const DWORD family = TemplateClassOfType(newType);
    if (family && family != TemplateClassOfType(m_nType)) {
        target = NewOfFamily(family, 1);
        target->CopyFrom(*this);
    }
    target->SetFrameRect(&rect, newType);
    return target;
}
