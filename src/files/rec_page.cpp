/*
 * Reads or writes a page in one fixed order, where bytes 432 and 433 of the page record decide
 * which optional records come before the header, footer and three frame lists.
 */
#include "files/rec_page.h"

#include "model/records/record.h"
#include "model/records/record_holders.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"

void TLRecHeaderFooter::Serialize(CArchive& ar) {
    m_body.Serialize(ar, TAG_HEADERFOOTER, 20, TLRecExtra::None());
    m_separator.Serialize(ar);
}

void TLRecPage::Serialize(CArchive& ar) {
    m_body.Serialize(ar, TAG_PAGE, 436, TLRecExtra::None());
    if (m_body.Byte(432)) m_runAround.Serialize(ar, TAG_RUNAROUND, 4, TLRecExtra::None());
    if (m_body.Byte(433)) {
        // Loading reads the legacy part into a temporary and drops it; storing writes just an end
        // element.
        if (ar.IsStoring())
            WriteDummyElement(ar, TAG_ATTR_END);
        else
            TLAttrHeaderRecord().Serialize(ar);
    }
    m_header.Serialize(ar);
    m_footer.Serialize(ar);
    for (TLRecFrameArray& list : m_frames) list.Serialize(ar);
}
