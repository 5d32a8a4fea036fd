// Numberings and symbol bullets on paragraphs: the written text, the counts across levels and sets,
// renumbering, level changes and their limits, and the indents they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "editing/bullet_commands.h"
#include "model/context/caret.h"
#include "model/format/bullet.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att.h"
#include "model/format/style_att_array.h"
#include "model/settings/app_env.h"
#include "platform/win/msgbox.h"

namespace {

// Decimal numbers "1." at level 0, "(1)" at level 1, "1)" below; each level 400 twips further in,
// a tab after the number.
void MakeNumbering(TLBullet* set, const char* topSuffix = ".") {
    set->Reset();
    for (int level = 0; level < BULLET_MAX_LEVELS; ++level) {
        auto* item = new TLBulletItem;
        item->Init(short(400 * level), short(400 * level + 400), 0, 0, 0, 0, 0, 0, level == 1 ? "(" : "",
                   level == 0 ? topSuffix : ")", "");
        set->AddLevel(item);
    }
}

struct ListDoc : EditDoc {
    explicit ListDoc(std::initializer_list<const char*> texts) {
        body = Body(texts);
        MakeNumbering(&numbering);
    }
    TLLine* Para(int n) { return ParagraphLine(body->GetFirstLine(), n); }
    std::vector<std::string> Paras() {
        std::vector<std::string> out;
        std::string s;
        for (TLLine* l = body->GetFirstLine(); l; l = l->NextInFlow()) {
            s += LineText(l);
            if (l->IsParaEnd()) out.push_back(s), s.clear();
        }
        return out;
    }
    const TLParaAtt& Att(int n) { return doc.m_pParaAttArray->GetAtOrDefault(Para(n)->m_nParaAtt); }
    // Every paragraph from the first to the last numbered, counting from 1.
    void NumberAll(int last) {
        Select(Para(0), 0, Para(last), 1);
        ASSERT_TRUE(Op()->SetParagraphBullet(&numbering, 1, FALSE));
    }
    TLFrame* body;
    TLBullet numbering;
};

using Paras = std::vector<std::string>;

}  // namespace

TEST(BulletNumbering, CountsLevelsAndRenumbersWhatFollows) {
    ListDoc d({"one\n", "two\n", "three\n"});
    d.Place(d.Para(0), 1);
    ASSERT_TRUE(d.Caret()->InsertChar('x', NODE_CHAR, 0, TRUE));  // something to undo before
    d.NumberAll(2);
    EXPECT_EQ(d.Paras(), (Paras{"1.\toxne\n", "2.\ttwo\n", "3.\tthree\n"}));
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);  // no record, and nothing before it to undo
    EXPECT_EQ(d.Att(1).m_nLeft, 400);
    EXPECT_EQ(d.Att(1).m_nIndent, -400);
    EXPECT_EQ(d.Att(1).m_wTabPos[0], 400);
    EXPECT_EQ(d.Caret()->m_nState, CARET_SELECTION);

    // The second one level deeper counts from 1 there; the third goes on from the first.
    d.Place(d.Para(1), 4);
    ASSERT_TRUE(d.Op()->IncreaseBulletLevel(FALSE));
    EXPECT_EQ(d.Paras(), (Paras{"1.\toxne\n", "(1)\ttwo\n", "2.\tthree\n"}));
    EXPECT_EQ(LineBulletLevel(d.Para(1)), 1);
    EXPECT_EQ(d.Att(1).m_nLeft, 800);
    EXPECT_EQ(d.Caret()->m_nIndex, 5);  // still before "wo"
    ASSERT_TRUE(d.Op()->DecreaseBulletLevel(FALSE));
    EXPECT_EQ(d.Paras(), (Paras{"1.\toxne\n", "2.\ttwo\n", "3.\tthree\n"}));

    // Taking the second's number off renumbers the third; the second starts where its first line did.
    d.Place(d.Para(1), 4);
    ASSERT_TRUE(d.Op()->DeleteNumbering());
    EXPECT_EQ(d.Paras(), (Paras{"1.\toxne\n", "two\n", "2.\tthree\n"}));
    EXPECT_EQ(d.Caret()->m_nIndex, 1);
    EXPECT_EQ(d.Att(1).m_nLeft, 0);
    EXPECT_EQ(d.Att(1).m_nIndent, 0);
    EXPECT_EQ(LineBulletRef(d.Para(1)), 0);
    EXPECT_FALSE(d.Op()->DeleteBullet());  // no symbol bullet there
}

TEST(BulletNumbering, AnotherSetRestartsUnlessTheStyleContinues) {
    for (WORD continuation : {0, 2}) {
        ListDoc d({"one\n", "two\n"});
        TLBullet other;
        MakeNumbering(&other, ")");
        d.doc.m_pStyleAttArray->FindById(d.Para(0)->m_nStyleId)->m_wStyleRes = continuation;
        d.Place(d.Para(0), 0);
        ASSERT_TRUE(d.Op()->SetParagraphBullet(&d.numbering, 0, FALSE));
        d.Place(d.Para(1), 0);
        ASSERT_TRUE(d.Op()->SetParagraphBullet(&other, 0, FALSE));
        EXPECT_EQ(d.Paras()[1], continuation == 2 ? "2)\ttwo\n" : "1)\ttwo\n");
        EXPECT_NE(LineBulletRef(d.Para(0)), LineBulletRef(d.Para(1)));
    }
}

TEST(BulletNumbering, LevelLimitsAndTheBeep) {
    MessageBoxRecorder rec;
    ListDoc d({"one\n", "two\n"});
    d.Place(d.Para(0), 0);
    ASSERT_TRUE(d.Op()->SetParagraphBullet(&d.numbering, 0, FALSE));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(d.Op()->IncreaseBulletLevel(FALSE)) << i;
    EXPECT_EQ(d.Paras()[0], "1)\tone\n");
    EXPECT_EQ(LineBulletLevel(d.Para(0)), 8);
    const WORD att = d.Para(0)->m_nParaAtt;
    EXPECT_FALSE(d.Op()->IncreaseBulletLevel(FALSE));
    EXPECT_EQ(LineBulletLevel(d.Para(0)), 8);
    EXPECT_EQ(d.Para(0)->m_nParaAtt, att);
    EXPECT_EQ(rec.BeepCount(), 0);

    // A plain paragraph at level 0: the left indent goes back to 0, then there is nothing to undo.
    TLParaAtt indented = d.Att(1);
    indented.m_nLeft = 600;
    d.Para(1)->m_nParaAtt = d.doc.m_pParaAttArray->FindOrAdd(&indented);
    d.Place(d.Para(1), 1);
    EXPECT_TRUE(d.Op()->DecreaseBulletLevel(FALSE));
    EXPECT_EQ(d.Att(1).m_nLeft, 0);
    EXPECT_EQ(rec.BeepCount(), 0);
    EXPECT_FALSE(d.Op()->DecreaseBulletLevel(FALSE));
    EXPECT_EQ(rec.BeepCount(), 1);
    // Up again by the user numbering's text position, one level deeper.
    EXPECT_TRUE(d.Op()->IncreaseBulletLevel(FALSE));
    EXPECT_EQ(d.Att(1).m_nLeft, BulletTextPos(g_AppEnv.m_pBullets->GetCurrentNumbering(), 0));
    EXPECT_EQ(LineBulletLevel(d.Para(1)), 1);
}

TEST(BulletSymbols, LastUsedKindAndEmptyParagraphsLeftOut) {
    TLBulletArray* user = g_AppEnv.m_pBullets.get();
    const int saved = user->m_nLastUsedBullet;
    ListDoc d({"one\n", "\n", "three\n", "four\n"});
    d.Place(d.Para(0), 0);
    ASSERT_TRUE(d.Op()->InsertBullet(2, FALSE));
    EXPECT_EQ(user->m_nLastUsedBullet, 1);
    TLLine* first = d.Para(0);
    const WORD code = first->GetNodeAt(0)->GetCode();
    EXPECT_EQ(code, user->GetBullet(1)->GetItem(0)->m_wCode);
    EXPECT_EQ(first->GetNodeAt(1)->GetCode(), CODE_SPACE);  // the set asks for a space
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    // With a space the wrapped lines start under the text: the first line starts where it did.
    EXPECT_EQ(d.Att(0).m_nLeft + d.Att(0).m_nIndent, 0);
    EXPECT_EQ(d.Att(0).m_nLeft, TLLine::GetCharX(&d.doc, first, 2));
    EXPECT_GT(d.Att(0).m_nLeft, 0);

    d.Select(d.Para(0), 2, d.Para(3), 2);
    ASSERT_TRUE(d.Op()->InsertBullet(0, FALSE));
    const std::string bullet = LineText(first).substr(0, 2);
    EXPECT_EQ(d.Paras(), (Paras{bullet + "one\n", "\n", bullet + "three\n", bullet + "four\n"}));
    EXPECT_EQ(d.Caret()->m_nAnchorIndex, 2);  // the anchor keeps to the text after the bullet
    EXPECT_EQ(d.Caret()->m_nIndex, 4);

    ASSERT_TRUE(d.Op()->DeleteBullet());
    EXPECT_EQ(d.Paras(), (Paras{"one\n", "\n", "three\n", "four\n"}));
    EXPECT_EQ(d.Caret()->m_nAnchorIndex, 0);
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    EXPECT_EQ(d.Caret()->m_nState, CARET_SELECTION);
    user->m_nLastUsedBullet = saved;
}

// Delete on the line feed before a numbered paragraph does not run the text into the number: the
// number is selected first, and the next Delete joins the paragraphs and counts the later ones again.
TEST(BulletNumbering, DeleteBeforeANumberSelectsItThenJoinsAndRenumbers) {
    ListDoc d({"one\n", "two\n", "three\n"});
    d.NumberAll(2);
    ASSERT_EQ(d.Paras(), (Paras{"1.\tone\n", "2.\ttwo\n", "3.\tthree\n"}));
    TLLine* first = d.Para(0);
    const WORD lineFeed = WORD(first->GetCharCount() - 1);
    d.Place(first, lineFeed);
    d.Caret()->OnKeyDown(VK_DELETE, 1);
    EXPECT_EQ(d.Paras(), (Paras{"1.\tone\n", "2.\ttwo\n", "3.\tthree\n"}));
    ASSERT_EQ(d.Caret()->m_nState, CARET_SELECTION);
    EXPECT_EQ(d.Caret()->m_pAnchorLine, first);
    EXPECT_EQ(d.Caret()->m_nAnchorIndex, lineFeed);
    EXPECT_EQ(d.Caret()->m_pLine, d.Para(1));
    EXPECT_EQ(d.Caret()->m_nIndex, 3);  // after "2.\t"

    d.Caret()->OnKeyDown(VK_DELETE, 1);
    EXPECT_EQ(d.Paras(), (Paras{"1.\tonetwo\n", "2.\tthree\n"}));
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
    EXPECT_EQ(d.Caret()->m_nIndex, lineFeed);
}
