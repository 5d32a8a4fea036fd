// Right, centre and decimal tabs: the run after the tab ends at (or centres on) the stop.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"

namespace {

struct TabCase {
    BYTE kind;
    WORD stop;
    const char16_t* text;
    int index;  // node whose start is checked
    int x;
};

TEST(ComposerTabTest, TheRunAfterATabIsPlacedByTheStopKind) {
    const TabCase cases[] = {
        {TAB_LEFT, 1000, u"a\tbcd", 2, 1000},
        {TAB_RIGHT, 1000, u"a\tbcd", 2, 700},  // "bcd" ends at the stop
        {TAB_RIGHT, 1000, u"a\tbcd", 5, 1000},
        {TAB_RIGHT, 300, u"a\tbcde", 2, 100},     // only "bc" fits in front of the stop
        {TAB_RIGHT, 300, u"a\tbcde", 4, 300},     // "d" follows at the stop
        {TAB_DECIMAL, 1000, u"a\t12.5", 2, 800},  // the decimal point stands at the stop
        {TAB_DECIMAL, 1000, u"a\t12.5", 4, 1000},
        {TAB_CENTER, 1000, u"a\tbcd", 2, 850},  // "bcd" centred on the stop
    };
    for (const TabCase& c : cases) {
        ComposerDoc d;
        TLParaAtt para;
        TLParaAtt::SetDefault(&para);
        para.AddTabStop(c.stop, 0, c.kind);
        d.SetLines({c.text});
        d.UseParaAtt(para);
        d.Break(5000);
        EXPECT_EQ(d.X(c.index), c.x) << "kind " << int(c.kind) << " stop " << c.stop << " node " << c.index;
    }
}

}  // namespace
