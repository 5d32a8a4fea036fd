/*
 * Pins down the built-in styles: the contents of a new list, the values of selected entries, and
 * the way a style name becomes attribute indices in a document. GetNamedStyleAtts does the last
 * step: it finds the style or adds it, marks it used, returns its id and stores the indices of its
 * text and paragraph attributes in the document's tables.
 */
#include <gtest/gtest.h>

#include "model/context/named_styles.h"
#include "model/document/document.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"

TEST(DefaultStyles, ANewListHoldsTheBaseStyleAndTheBuiltInSet) {
    TLStyleAttArray list;
    ASSERT_EQ(list.GetSize(), 31);
    const TLStyleAtt* base = list.GetStyle(0);
    EXPECT_EQ(base->m_strName, u"표준 단락");
    EXPECT_EQ(base->m_wId, 1);
    EXPECT_EQ(base->m_byStyleFlags, STYLE_BASE | STYLE_USED);
    EXPECT_EQ(base->m_dwTextMask, 0xFFFFFFFFu);
    for (INT_PTR i = 1; i < list.GetSize(); ++i) {
        const TLStyleAtt* style = list.GetStyle(i);
        // Ids start at 1 and follow the order of the list, so the entry at index 20 has id 21.
        EXPECT_EQ(style->m_wId, i + 1);
        EXPECT_EQ(style->m_dwTextMask, DWORD(TAM_ALL));
        EXPECT_EQ(style->m_dwParaMask, 0x3FFFFFu);
        EXPECT_EQ(style->m_paraAtt.m_byParaFlags & PA_ENGPROTECT, PA_ENGPROTECT);
        bool used = i <= 3 || (i >= 25 && i <= 27);
        EXPECT_EQ(style->m_byStyleFlags, used ? STYLE_BASE | STYLE_USED : STYLE_BASE) << i;
    }
    EXPECT_EQ(list.GetStyle(1)->m_strName, u"제목1");
    EXPECT_EQ(list.GetStyle(20)->m_strName, u"각주");
    EXPECT_EQ(list.GetStyle(30)->m_strName, u"하이퍼헤딩6");

    // Asking again for the defaults must not add a second set.
    list.CreateDefaultStyles();
    EXPECT_EQ(list.GetSize(), 31);
}

TEST(DefaultStyles, EntryValues) {
    TLStyleAttArray list;
    const TLStyleAtt* toc5 = list.FindByName(u"목차5");
    EXPECT_EQ(toc5->m_paraAtt.m_nIndent, 2400);
    EXPECT_EQ(toc5->m_textAtt.m_wHanSize, 200);
    EXPECT_EQ(toc5->m_textAtt.m_wLatSize, 200);
    const TLStyleAtt* hyper1 = list.FindByName(u"하이퍼헤딩1");
    EXPECT_EQ(hyper1->m_textAtt.m_wHanSize, 720);
    EXPECT_EQ(hyper1->m_textAtt.m_wStyle, TS_BOLD);
    EXPECT_EQ(hyper1->m_paraAtt.m_byParaFlags, PA_ENGPROTECT | PA_CENTER);
    EXPECT_EQ(hyper1->m_wLinkStyle, 1);
    EXPECT_EQ(list.FindByName(u"하이퍼헤딩3")->m_textAtt.m_wStyle, TS_ITALIC);
    EXPECT_EQ(list.FindByName(u"하이퍼헤딩2")->m_paraAtt.m_byParaFlags, PA_ENGPROTECT);

    // The header's tab stops stay in the scratch style for every later entry.
    LPCWSTR withTabs[] = {u"머리말", u"꼬리말", u"하이퍼헤딩1", u"하이퍼헤딩6"};
    for (int i = 0; i < 4; ++i) {
        const TLParaAtt& para = list.FindByName(withTabs[i])->m_paraAtt;
        EXPECT_EQ(para.m_wTabPos[0], 30) << i;
        EXPECT_EQ(para.m_byTabKind[0], TAB_CENTER) << i;
        EXPECT_EQ(para.m_wTabPos[1], 60) << i;
        EXPECT_EQ(para.m_byTabKind[1], TAB_RIGHT) << i;
    }
    // This entry has no tab stops, so it must be made before the header's entry.
    EXPECT_EQ(list.FindByName(u"색인")->m_paraAtt.m_wTabPos[0], 0);
}

TEST(DefaultStyles, NamedStyleAttributes) {
    CTalDoc doc;
    TLStyleAttArray& styles = *doc.m_pStyleAttArray;
    TLParaAttArray& paras = *doc.m_pParaAttArray;

    // The start value 99 shows that both indices are really written, since 0 is a valid result.
    WORD textAtt = 99, paraAtt = 99;
    // The footnote style at index 20 is not marked used in a new list; asking for it by name marks
    // it.
    EXPECT_EQ(GetNamedStyleAtts(&doc, u"각주", &textAtt, &paraAtt), 21);
    EXPECT_TRUE(styles.FindById(21)->m_byStyleFlags & STYLE_USED);
    EXPECT_EQ(textAtt, 0);
    EXPECT_EQ(paraAtt, 0);

    // Its tab stops differ from paragraph entry 0, so the attributes get an entry of their own.
    EXPECT_EQ(GetNamedStyleAtts(&doc, u"머리말", &textAtt, &paraAtt), 24);
    EXPECT_EQ(paraAtt, 1);
    EXPECT_EQ(paras[1].m_wTabPos[1], 60);

    styles.DeleteAll();
    // With a single unnamed style left, the footer has to be created and takes the next id, 2. Its
    // paragraph attributes match those added for the header, so index 1 is used again.
    styles.Add(new TLStyleAtt);
    EXPECT_EQ(GetNamedStyleAtts(&doc, u"꼬리말", &textAtt, &paraAtt), 2);
    const TLStyleAtt* created = styles.FindById(2);
    EXPECT_EQ(created->m_strName, u"꼬리말");
    EXPECT_EQ(created->m_byStyleFlags, STYLE_BASE | STYLE_USED);
    // A style created on request covers the two sizes only, not TAM_ALL as the built-in entries
    // do.
    EXPECT_EQ(created->m_dwTextMask, DWORD(TAM_HANSIZE | TAM_LATSIZE));
    EXPECT_EQ(created->m_dwParaMask, 0x2120u);
    EXPECT_EQ(paraAtt, 1);
    EXPECT_EQ(GetNamedStyleAtts(&doc, u"메모", &textAtt, &paraAtt), 3);
    EXPECT_EQ(paraAtt, 0);
}
