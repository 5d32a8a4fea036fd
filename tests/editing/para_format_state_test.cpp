// The formatting states the view shows: the common values over the target, or the mixed marks.
#include <gtest/gtest.h>

#include "common/edit_doc.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"
#include "platform/win/msgbox.h"

namespace {

// Checks the alignment, character spacing and line spacing reported for a selection or a caret.
// The shared document has three paragraphs that differ in known ways, so each selection decides
// which values agree. A value that differs is reported as -1 for alignment or -100 for the
// spacings, and the merge drops its mask bit. The remaining tests cover a plain caret, a page form
// and a merge with no selection.
WORD AddPara(EditDoc& d, int align, short lineSpace) {
    TLParaAtt att = d.doc.m_pParaAttArray->DefaultAtt();
    att.m_byParaFlags = BYTE((att.m_byParaFlags & ~PA_ALIGNMASK) | align);
    att.m_nLineSpace = lineSpace;
    return d.doc.m_pParaAttArray->FindOrAdd(&att);
}

WORD AddSpacing(EditDoc& d, short charSpace) {
    TLTextAtt att = d.doc.m_pTextAttArray->DefaultAtt();
    att.m_nCharSpace = charSpace;
    return d.doc.m_pTextAttArray->FindOrAdd(&att);
}

// Each paragraph is one line: left at 120, centred at 120 and left at 200. A single character,
// index 2 of "centre", has a spacing of 40.
struct MixedDoc : EditDoc {
    MixedDoc() {
        TLFrame* body = Body({"left\n", "centre\n", "wide\n"});
        one = body->GetFirstLine();
        two = one->NextInFlow();
        three = two->NextInFlow();
        two->m_nParaAtt = AddPara(*this, PA_CENTER, 120);
        three->m_nParaAtt = AddPara(*this, PA_LEFT, 200);
        two->GetNodeAt(2)->attr = AddSpacing(*this, 40);
    }
    TLLine *one, *two, *three;
};

TEST(ParaFormatState, MixedTargetsGiveTheMixedMarks) {
    struct Case {
        // The first row ends at index 2 of "centre", just before the character with spacing 40, so
        // the spacing is still a common 0. The second row ends at 3, takes that character in and
        // becomes mixed.
        int fromLine, fromIndex, toLine, toIndex;
        int align, charSpace, lineSpace;
        DWORD merged;  // mask bits of interest left by the merge
    } cases[] = {
        {0, 1, 1, 2, -1, 0, 120, PAM_LINESPACE | PAM_CHARSPACE},        // left and centre
        {1, 1, 1, 3, PA_CENTER, -100, 120, PAM_ALIGN | PAM_LINESPACE},  // 0 and 40 spacing
        {0, 0, 2, 1, -1, -100, -100, 0},
        {2, 3, 0, 1, -1, -100, -100, 0},  // backwards
        {2, 0, 2, 3, PA_LEFT, 0, 200, PAM_ALIGN | PAM_LINESPACE | PAM_CHARSPACE},
    };
    const DWORD interest = PAM_ALIGN | PAM_LINESPACE | PAM_CHARSPACE;
    for (const Case& c : cases) {
        MixedDoc d;
        TLLine* lines[] = {d.one, d.two, d.three};
        d.Select(lines[c.fromLine], c.fromIndex, lines[c.toLine], c.toIndex);
        d.Op()->m_nMode = MODE_TEXT;
        EXPECT_EQ(d.Op()->GetParaAlignState(), c.align) << c.fromLine << c.toLine;
        EXPECT_EQ(d.Op()->GetCharSpacing(), c.charSpace) << c.fromLine << c.toLine;
        EXPECT_EQ(d.Op()->GetLineSpacing(), c.lineSpace) << c.fromLine << c.toLine;
        TLParaAttChange change;
        d.Op()->GetCurrentParaAtt(&change, TRUE);
        EXPECT_EQ(change.m_dwMask & interest, c.merged) << c.fromLine << c.toLine;
        // Tabs are the same in all three paragraphs, so their bit survives even where the other
        // three are dropped.
        EXPECT_NE(change.m_dwMask & PAM_TABS, 0u);
    }
}

TEST(ParaFormatState, CaretValuesAndTheFormBody) {
    MixedDoc d;
    d.Place(d.three, 1);
    // No character in the text has 80, so the value read back can come only from the caret's
    // attribute.
    d.Caret()->m_CurrentAtt.m_nCharSpace = 80;
    EXPECT_EQ(d.Op()->GetParaAlignState(), PA_LEFT);
    EXPECT_EQ(d.Op()->GetLineSpacing(), 200);
    EXPECT_EQ(d.Op()->GetCharSpacing(), 80);
    TLParaAttChange change;
    d.Op()->GetCurrentParaAtt(&change, FALSE);
    EXPECT_EQ(change.m_att.m_nLineSpace, 200);
    EXPECT_EQ(change.m_nCharSpace, 80);
    // Without a merge nothing can disagree, and the mask keeps every bit.
    EXPECT_EQ(change.m_dwMask, DWORD(PAM_ALL));

    // A page form of two or more characters a line fixes the body text's states at 0.
    d.doc.m_pFormInfo = std::make_unique<TLFormInfo>();
    d.doc.m_pFormInfo->m_wColumns = 20;
    d.doc.m_dwFlags |= DOC_PAGE_FORM;
    // This paragraph is centred with a line spacing of 120, so zeros here can come only from the
    // form.
    d.Place(d.two, 1);
    EXPECT_EQ(d.Op()->GetParaAlignState(), 0);
    EXPECT_EQ(d.Op()->GetCharSpacing(), 0);
    EXPECT_EQ(d.Op()->GetLineSpacing(), 0);
}

TEST(ParaFormatState, MergingABlockWithoutASelectionShowsTheError) {
    MixedDoc d;
    d.Place(d.two, 1);
    // The recorder has to exist before the merge, which reports its error through a message box.
    MessageBoxRecorder boxes;
    TLParaAttChange change;
    d.Op()->GetCurrentParaAtt(&change, FALSE);
    d.Op()->MergeBlockParaAtt(&change);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"2054"), std::u16string::npos);
    // The failed merge leaves the mask as it was.
    EXPECT_EQ(change.m_dwMask, DWORD(PAM_ALL));
}

}  // namespace
