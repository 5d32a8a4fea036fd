/*
 * Gets the style of a given name from a document's style table, adding a base style when there is
 * none, and then enters its attributes in the document's paragraph and character tables.
 */
#include "model/context/named_styles.h"

#include "model/document/document.h"
#include "model/format/default_styles.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"

WORD GetNamedStyleAtts(CTalDoc* doc, const CString& name, WORD* textAtt, WORD* paraAtt) {
    if (!doc || !doc->m_pStyleAttArray || !doc->m_pTextAttArray || !doc->m_pParaAttArray) return 0;
    TLStyleAttArray* styles = doc->m_pStyleAttArray.get();
    TLStyleAtt* style = styles->FindByName(name);
    if (!style) {
        TLStyleAtt created;
        created.m_strName = name;
        created.m_dwTextMask |= TAM_HANSIZE | TAM_LATSIZE;
        created.m_paraAtt.m_nIndent = 0;
        if (IsHeaderOrFooter(name)) SetHeaderFooterTabs(&created.m_paraAtt);
        created.m_dwParaMask = PAM_INDENT | PAM_TABS | PAM_TABSTEP;
        created.m_byStyleFlags |= STYLE_BASE;
        WORD id = styles->AddStyle(&created, TRUE);
        // The style added is a local object, so the table's own entry is fetched by id before it
        // is changed below. An id of 0 counts as failure.
        style = id ? styles->FindById(id) : nullptr;
        if (!style) return 0;
    }
    style->m_byStyleFlags |= STYLE_USED;
    *paraAtt = doc->m_pParaAttArray->FindOrAdd(&style->m_paraAtt);
    *textAtt = doc->m_pTextAttArray->FindOrAdd(&style->m_textAtt);
    return style->m_wId;
}
