// Measuring in vertical frames: characters stand upright in cells of their size unless they lie
// rotated; two narrow letters with the pairing bit share one cell.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"

namespace {

TEST(ComposerVerticalTest, UprightPairedAndRotatedCharacters) {
    struct Case {
        BYTE daySec;
        const char16_t* text;
        int index;
        int x;
    } cases[] = {
        {0x00, u"AB가", 2, 400},                             // upright letters take a cell of their size each
        {0x40, u"AB가", 2, 200},                             // a pair shares one cell
        {0x40, u"AB가", 3, 400},  {0x40, u"ABC가", 3, 400},  // the third letter opens a new pair
        {0x80, u"AB가", 2, 200},                             // rotated letters take their width
        {0x80, u"(B", 1, 100},                               // brackets lie turned with the letters
        {0x00, u"가 나", 2, 300},                            // a space is half the double-byte size
    };
    for (const Case& c : cases) {
        ComposerDoc d;
        d.body->m_bVertical = 1;
        TLTextAtt att;
        TLTextAtt::SetDefault(&att);
        att.m_byDaySec = c.daySec;
        const WORD index = d.doc.m_pTextAttArray->FindOrAdd(&att);
        TLLine* line = d.SetLines({c.text});
        for (int i = 0; i < line->GetCharCount(); ++i) line->GetNodeAt(i)->attr = index;
        d.Break(5000);
        EXPECT_EQ(d.X(c.index), c.x) << "bits " << int(c.daySec) << " node " << c.index;
    }
}

}  // namespace
