/*
 * Fills a style list with the built-in headings, contents levels, notes, header, footer and hyper
 * headings. CreateDefaultStyles walks a constant table, shapes one scratch style per entry and
 * inserts it under a free id. Names are the key: an entry whose name is already in the list is
 * skipped, so existing styles are left alone and a repeated call adds just what is missing.
 */
#include "model/format/default_styles.h"

#include "model/format/para_att.h"
#include "model/format/style_att_array.h"

namespace {

// Size and indent are in points and become twips, 20 to the point, when the style is built.
struct DefaultStyle {
    LPCWSTR name;
    WORD sizePt;
    WORD indentPt;
    WORD styleBits;
    BYTE align;
    bool used;
    WORD linkStyle;
};

// Order matters, because paragraph settings carry over from one entry to the next. The tab stops
// set for the header style also reach the footer style and the six hyper headings below it.
const DefaultStyle kDefaultStyles[] = {
    {u"제목1", 16, 0, 0, PA_LEFT, true, 0},
    {u"제목2", 14, 0, 0, PA_LEFT, true, 0},
    {u"제목3", 12, 30, 0, PA_LEFT, true, 0},
    {u"제목4", 10, 30, 0, PA_LEFT, false, 0},
    {u"제목5", 10, 60, 0, PA_LEFT, false, 0},
    {u"제목6", 10, 60, 0, PA_LEFT, false, 0},
    {u"제목7", 10, 90, 0, PA_LEFT, false, 0},
    {u"제목8", 10, 90, 0, PA_LEFT, false, 0},
    {u"제목9", 10, 120, 0, PA_LEFT, false, 0},
    {u"목차1", 10, 0, 0, PA_LEFT, false, 0},
    {u"목차2", 10, 30, 0, PA_LEFT, false, 0},
    {u"목차3", 10, 60, 0, PA_LEFT, false, 0},
    {u"목차4", 10, 90, 0, PA_LEFT, false, 0},
    {u"목차5", 10, 120, 0, PA_LEFT, false, 0},
    {u"목차6", 10, 150, 0, PA_LEFT, false, 0},
    {u"목차7", 10, 180, 0, PA_LEFT, false, 0},
    {u"목차8", 10, 210, 0, PA_LEFT, false, 0},
    {u"목차9", 10, 240, 0, PA_LEFT, false, 0},
    {u"틀목차", 10, 0, 0, PA_LEFT, false, 0},
    {u"각주", 10, 0, 0, PA_LEFT, false, 0},
    {u"미주", 10, 0, 0, PA_LEFT, false, 0},
    {u"색인", 10, 0, 0, PA_LEFT, false, 0},
    {u"머리말", 10, 0, 0, PA_LEFT, false, 0},
    {u"꼬리말", 10, 0, 0, PA_LEFT, false, 0},
    {u"하이퍼헤딩1", 36, 0, TS_BOLD, PA_CENTER, true, 1},
    {u"하이퍼헤딩2", 26, 0, TS_BOLD, PA_LEFT, true, 1},
    {u"하이퍼헤딩3", 22, 5, TS_ITALIC, PA_LEFT, true, 1},
    {u"하이퍼헤딩4", 16, 10, TS_BOLD, PA_LEFT, false, 1},
    {u"하이퍼헤딩5", 14, 0, TS_ITALIC, PA_LEFT, false, 1},
    {u"하이퍼헤딩6", 12, 0, TS_BOLD, PA_LEFT, false, 1},
};

}  // namespace

const WCHAR kHeaderStyleName[] = u"머리말";
const WCHAR kFooterStyleName[] = u"꼬리말";

bool IsHeaderOrFooter(const CString& name) {
    return name == kHeaderStyleName || name == kFooterStyleName;
}

// Fills the first two tab slots and leaves the others as they are. Unlike the table's indents, 30
// and 60 are not multiplied by 20.
void SetHeaderFooterTabs(TLParaAtt* att) {
    att->m_wTabPos[0] = 30;
    att->m_byTabKind[0] = TAB_CENTER;
    att->m_wTabPos[1] = 60;
    att->m_byTabKind[1] = TAB_RIGHT;
}

void TLStyleAttArray::CreateDefaultStyles() {
    // One scratch style for the whole set: SetDefault leaves its paragraph attribute, so what an
    // entry sets there (the header tab stops) stays for the entries after it.
    TLStyleAtt scratch;
    for (const DefaultStyle& entry : kDefaultStyles) {
        if (FindByName(entry.name)) continue;
        scratch.SetDefault();
        scratch.m_strName = entry.name;
        // 16 points become 320 twips, the same for both sizes.
        scratch.m_textAtt.m_wHanSize = scratch.m_textAtt.m_wLatSize = WORD(entry.sizePt * 20);
        scratch.m_textAtt.m_wStyle |= entry.styleBits;
        scratch.m_dwTextMask |= TAM_ALL;
        // Assigned for every entry, zero included, so no indent is left over from the entry
        // before. The largest, 240 points, gives 4800 and fits a short.
        scratch.m_paraAtt.m_nIndent = short(entry.indentPt * 20);
        // The old alignment has to be cleared before the new one is ORed in: the scratch style
        // still holds the centring of the first hyper heading when the second, left-aligned one is
        // built.
        scratch.m_paraAtt.m_byParaFlags =
            BYTE((scratch.m_paraAtt.m_byParaFlags & ~PA_ALIGNMASK) | entry.align);
        scratch.m_dwParaMask = 0x3FFFFF;
        scratch.m_byStyleFlags |= STYLE_BASE;
        if (entry.used) scratch.m_byStyleFlags |= STYLE_USED;
        scratch.m_wLinkStyle = entry.linkStyle;
        if (IsHeaderOrFooter(scratch.m_strName)) SetHeaderFooterTabs(&scratch.m_paraAtt);
        // No style has the name (looked up above): no second look-up is needed.
        InsertAtFreeId(&scratch);
    }
}
