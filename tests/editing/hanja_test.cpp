// The Hanja reading table, and converting syllables through a scripted chooser: the replaced node,
// its undo step, the refusals, and undo and redo of a conversion byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/undo_property.h"
#include "editing/dialog_services.h"
#include "editing/hanja_convert.h"
#include "editing/hanja_table.h"
#include "model/context/caret.h"
#include "model/document/char_class.h"
#include "model/format/text_att_array.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"

namespace {

// Node codes are KS X 1001, while the chooser works in Unicode. Picking index 1 for 가 yields
// U+4F73, which has to reach the node as 0xCAA2.
constexpr WORD kHanjaGa = 0xB0A1;  // 가
constexpr WORD kNa = 0xB3AA;       // 나
constexpr WORD kGah = 0xB0B2;      // 갛, a syllable without Hanja
constexpr WORD kGaHanja = 0xCAA2;  // 佳, the second Hanja read 가
constexpr WORD kNaHanja = 0xD1D3;  // 儺, the first Hanja read 나

// What the chooser answers for each syllable in turn: a candidate's index, or OK with a text of its
// own, or Cancel (also once the script runs out).
struct Answer {
    // A pick of 0 or more takes precedence over the text, and neither counts unless ok is set.
    int pick = -1;
    std::u16string text;
    bool ok = false;
};
Answer Pick(int index) {
    return Answer{index, u"", true};
}
Answer Text(std::u16string text) {
    return Answer{-1, std::move(text), true};
}
Answer Cancel() {
    return Answer{};
}

// The syllable is copied, but candidates stays a pointer to the array the chooser was given.
struct Offer {
    std::u16string syllable;
    const WCHAR* candidates;
    int count;
};

// Globals, because the dialog service is a plain function pointer that can carry no state.
std::deque<Answer> g_answers;
std::vector<Offer> g_offers;

// Notes the offer before it answers, so even a cancelled or unscripted call is counted. It writes
// no terminator, so the caller has to pass a cleared result buffer; a text that is too long is cut
// to leave room for the final zero.
int ScriptedChooser(CTalView*, LPCWSTR syllable, const WCHAR* candidates, int count, WCHAR* result) {
    g_offers.push_back(Offer{syllable, candidates, count});
    if (g_answers.empty()) return IDCANCEL;
    const Answer answer = g_answers.front();
    g_answers.pop_front();
    if (!answer.ok) return IDCANCEL;
    if (answer.pick >= 0) {
        result[0] = candidates[answer.pick];
    } else {
        for (size_t i = 0; i < answer.text.size() && i + 1 < size_t(kHanjaResultLength); ++i)
            result[i] = answer.text[i];
    }
    return IDOK;
}

// The chooser scripted for the test's length.
struct ScriptedHanja {
    // Members are initialized before the body runs, so the hook is already in place when the lists
    // are reset. Each new instance starts with its own answers and no offers, and the former
    // dialog service returns when it goes out of scope.
    explicit ScriptedHanja(std::initializer_list<Answer> answers) {
        g_answers.assign(answers);
        g_offers.clear();
    }
    ScopedOverride<decltype(g_DialogServices.RunHanjaDialog)> hook{g_DialogServices.RunHanjaDialog,
                                                                   &ScriptedChooser};
};

// One body paragraph of codes (a line feed follows).
TLLine* CodeParagraph(EditDoc& d, std::initializer_list<WORD> codes) {
    // One x for each code gives every code a node of its own, which is then overwritten. Three
    // codes make "xxx\n", four nodes. The values are written directly, without an undo entry.
    const std::string text = std::string(codes.size(), 'x') + "\n";
    TLLine* line = d.Body({text.c_str()})->GetFirstLine();
    int i = 0;
    for (WORD code : codes) line->GetNodeAt(i++)->value = code;
    return line;
}

// Includes the paragraph end, which is why the expected lists close with '\n'.
std::vector<WORD> TheHanjaCodes(const TLLine* line) {
    std::vector<WORD> codes;
    for (int i = 0; i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->GetCode());
    return codes;
}

}  // namespace

TEST(HanjaTable, RowsPartitionTheCandidates) {
    const TLHanjaRow* rows = TLHanjaTable::GetRows();
    int sum = 0;
    for (int i = 0; i < TLHanjaTable::kRowCount; ++i) {
        // Each row must begin where the one before it ended: 가 has 29 candidates from 0, so 각
        // begins at 29 and, with its 11, 간 at 40. Gaps and overlaps both break the sum.
        EXPECT_EQ(rows[i].first, sum) << i;
        EXPECT_GE(rows[i].count, 1);
        if (i) {
            // Strictly rising syllables leave no room for two rows of the same reading.
            EXPECT_LT(rows[i - 1].syllable, rows[i].syllable);
        }
        sum += rows[i].count;
    }
    EXPECT_EQ(sum, TLHanjaTable::kHanjaCount);

    struct Case {
        WCHAR syllable;
        int first;
        int count;
    } cases[] = {{u'가', 0, 29}, {u'각', 29, 11}, {u'간', 40, 24}, {u'기', 637, 64}, {u'힐', 4887, 1}};
    for (const Case& c : cases) {
        TLHanjaRow row{};
        ASSERT_TRUE(TLHanjaTable::GetReadingRow(c.syllable, &row)) << int(c.syllable);
        EXPECT_EQ(row.syllable, c.syllable);
        EXPECT_EQ(row.first, c.first);
        EXPECT_EQ(row.count, c.count);
        // The letter after the syllable shows that HasHanja goes by the first character of the
        // text.
        const WCHAR text[] = {c.syllable, u'x', 0};
        EXPECT_TRUE(TLHanjaTable::HasHanja(text));
    }
    const WCHAR* candidates = TLHanjaTable::GetCandidates();
    EXPECT_EQ(candidates[0], 0x4F3D);                              // 伽
    EXPECT_EQ(candidates[1], 0x4F73);                              // 佳
    EXPECT_EQ(candidates[TLHanjaTable::kHanjaCount - 1], 0x8A70);  // 詰
    // U+FFFD is Unicode's replacement character; finding it would mean a candidate that had no
    // proper conversion.
    for (int i = 0; i < TLHanjaTable::kHanjaCount; ++i) ASSERT_NE(candidates[i], 0xFFFD) << i;

    // Syllables without a row, and texts outside the syllables.
    TLHanjaRow row{u'?', 7, 7, 0};
    // A lookup that fails leaves the caller's row as it was, so the 7 set above must still be
    // there.
    EXPECT_FALSE(TLHanjaTable::GetReadingRow(u'갛', &row));
    EXPECT_EQ(row.first, 7);
    EXPECT_FALSE(TLHanjaTable::HasSyllable(u'갛'));
    EXPECT_FALSE(TLHanjaTable::HasSyllable(u'a'));
    EXPECT_FALSE(TLHanjaTable::HasSyllable(0xD7A3));  // 힣, past the last reading
    EXPECT_FALSE(TLHanjaTable::HasHanja(u"佳"));
    EXPECT_FALSE(TLHanjaTable::HasHanja(u""));
    EXPECT_FALSE(TLHanjaTable::HasHanja(nullptr));
}

TEST(HanjaCodes, ClassesAndConvertibleNodes) {
    struct Case {
        WORD code;
        bool hangul, hanja, extended;
    } cases[] = {
        {0xB0A1, true, false, false},  {0xC8FE, true, false, false},  {0xB0A0, false, false, false},
        {0xC9A1, false, false, false}, {0xCAA1, false, true, false},  {0xFEFE, false, true, false},
        {0xFDFF, false, false, false}, {0x1111, false, false, true},  {0x80FE, false, false, true},
        {0x8111, false, false, false}, {0x1110, false, false, false}, {'a', false, false, false},
    };
    // The table probes the edges of each class. 0xB0A0 and 0xFDFF have a second byte just outside
    // A1 to FE, 0xC9A1 lies between the Hangul and the Hanja blocks, and 0x8111 and 0x1110 fall
    // just outside the extended range in their first and second byte.
    for (const Case& c : cases) {
        EXPECT_EQ(bool(IsKsHangulCode(c.code)), c.hangul) << std::hex << c.code;
        EXPECT_EQ(bool(IsKsHanjaCode(c.code)), c.hanja) << std::hex << c.code;
        EXPECT_EQ(bool(IsExtendedCode(c.code)), c.extended) << std::hex << c.code;
    }
    TLCharNodeArray nodes;
    nodes.Add(TLCharNode{NODE_CHAR, 0, 0, kHanjaGa});
    // An extended character keeps its alternate code in the upper 16 bits of the value. It counts
    // only with the flag 0x02; the next node holds the same code under 0x01 and is treated like a
    // note.
    nodes.Add(TLCharNode{NODE_EXTCHAR, 0x02, 0, DWORD(kNa) << 16});
    nodes.Add(TLCharNode{NODE_EXTCHAR, 0x01, 0, DWORD(kNa) << 16});
    nodes.Add(TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 3});
    EXPECT_EQ(GetConvertibleCode(&nodes, 0), kHanjaGa);
    EXPECT_EQ(GetConvertibleCode(&nodes, 1), kNa);  // the alternate code
    EXPECT_EQ(GetConvertibleCode(&nodes, 2), WORD(' '));
    EXPECT_EQ(GetConvertibleCode(&nodes, 3), WORD(' '));
    // An index past the end, or no array at all, gives 0, while a node that is there but can't be
    // converted gives a space. Callers can tell the two apart.
    EXPECT_EQ(GetConvertibleCode(&nodes, 4), 0);
    EXPECT_EQ(GetConvertibleCode(nullptr, 0), 0);
}

TEST(HanjaConvert, SyllableBeforeTheCaretTakesTheChosenHanja) {
    EditDoc d;
    TLLine* line = CodeParagraph(d, {'b', kHanjaGa, 'c'});
    TLTextAtt bold;
    TLTextAtt::SetDefault(&bold);
    // The changed size gives the node an attribute other than the standard one, so the later
    // comparison shows that the conversion keeps the index of the replaced node.
    bold.m_wLatSize = 480;
    const WORD att = d.doc.m_pTextAttArray->FindOrAdd(&bold);
    line->GetNodeAt(1)->attr = att;
    d.Place(line, 2);
    // Clears the history after the setup, so the single entry counted below can come only from the
    // conversion.
    d.Undo()->Reset();
    ScriptedHanja chooser{Pick(1)};
    // The caret at 2 stands behind the syllable at index 1, and that is the one converted. Pick(1)
    // takes the second of its 29 candidates.
    d.Op()->ConvertHanjaCmd();

    ASSERT_EQ(g_offers.size(), 1u);
    EXPECT_EQ(g_offers[0].syllable, u"가");
    EXPECT_EQ(g_offers[0].count, 29);
    EXPECT_EQ(g_offers[0].candidates[0], 0x4F3D);
    EXPECT_EQ(TheHanjaCodes(line), (std::vector<WORD>{'b', kGaHanja, 'c', '\n'}));
    const TLCharNode* node = line->GetNodeAt(1);
    EXPECT_EQ(node->kind, NODE_CHAR);
    EXPECT_EQ(node->flags, 0);
    EXPECT_EQ(node->attr, att);
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_REPLACE_TEXT);
    // The caret stays behind the converted character, shown.
    EXPECT_EQ(d.Caret()->m_pLine, line);
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    // The line is fetched from the document again, so the check doesn't rely on the old line
    // object outliving the undo.
    EXPECT_EQ(TheHanjaCodes(d.doc.GetFirstTextLine()), (std::vector<WORD>{'b', kHanjaGa, 'c', '\n'}));
}

TEST(HanjaConvert, NothingBeforeTheCaretToConvert) {
    struct Case {
        WORD before;
        int caret;
    } cases[] = {
        {kGaHanja, 1},  // a Hanja is not converted again
        {'a', 1},       // nor a Latin letter
        {kHanjaGa, 0},  // nothing stands before the caret
    };
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = CodeParagraph(d, {c.before, 'c'});
        d.Place(line, c.caret);
        d.Undo()->Reset();
        MessageBoxRecorder boxes;
        // An answer is ready, so if the chooser were called by mistake it would both record an
        // offer and change the text.
        ScriptedHanja chooser{Pick(0)};
        d.Op()->ConvertHanja();
        EXPECT_TRUE(g_offers.empty()) << std::hex << c.before;
        // These refusals are silent, unlike a syllable that has no Hanja, which brings up a
        // message.
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(TheHanjaCodes(line), (std::vector<WORD>{c.before, 'c', '\n'}));
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    }
}

TEST(HanjaConvert, SyllableWithoutHanjaSaysSoAndChangesNothing) {
    EditDoc d;
    TLLine* line = CodeParagraph(d, {kGah});
    d.Place(line, 1);
    d.Undo()->Reset();
    MessageBoxRecorder boxes;
    ScriptedHanja chooser{Pick(0)};
    d.Op()->ConvertHanja();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The message comes instead of the chooser, not before it: no offer may be recorded even
    // though an answer is waiting.
    EXPECT_EQ(boxes.Boxes()[0].text, u"해당하는 한자가 없습니다.");
    EXPECT_TRUE(g_offers.empty());
    EXPECT_EQ(TheHanjaCodes(line), (std::vector<WORD>{kGah, '\n'}));
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

TEST(HanjaConvert, ChooserAnswersThatAreNotOneKsHanjaCountAsCancel) {
    struct Case {
        Answer answer;
        int chosen;
        WORD code;
    } cases[] = {
        {Pick(1), 1, kGaHanja},
        {Text(u"詰"), 1, 0xFDFE},  // any Hanja of the standard, also of another reading
        {Cancel(), 0, kHanjaGa},
        {Text(u""), 0, kHanjaGa},      // OK with nothing chosen
        {Text(u"佳佳"), 0, kHanjaGa},  // two characters
        {Text(u"a"), 0, kHanjaGa},
        {Text(u"나"), 0, kHanjaGa},  // a Hangul syllable
        {Text(u"丂"), 0, kHanjaGa},  // a Hanja outside KS X 1001
        {Text(u"\u3400"), 0, kHanjaGa},
    };
    EditDoc d;
    for (const Case& c : cases) {
        ScriptedHanja chooser{c.answer};
        // ChooseHanja takes the syllable in and gives the Hanja back through the same variable, so
        // it is set anew for each case. When the answer is refused it must still hold the
        // syllable.
        WORD code = kHanjaGa;
        EXPECT_EQ(d.Op()->ChooseHanja(code), c.chosen)
            << std::string(c.answer.text.begin(), c.answer.text.end());
        EXPECT_EQ(code, c.code);
    }
    // For a code that is no KS syllable nothing is offered.
    ScriptedHanja chooser{Pick(0)};
    // The early return has to come before the dialog, which the empty list of offers shows.
    WORD code = 'a';
    EXPECT_EQ(d.Op()->ChooseHanja(code), 0);
    EXPECT_TRUE(g_offers.empty());
}

TEST(HanjaConvert, SelectionConvertsEachSyllableUntilCancel) {
    {
        // "가a나": both syllables, the letter kept, one step each.
        EditDoc d;
        TLLine* line = CodeParagraph(d, {'x', kHanjaGa, 'a', kNa, 'y'});
        d.Select(line, 4, line, 1);  // anchored after 나, the caret before 가
        d.Undo()->Reset();
        // The answers are used in text order, 가 first, although the selection was made from its
        // end backwards.
        ScriptedHanja chooser{Pick(1), Pick(0)};
        d.Op()->ConvertHanjaCmd();
        ASSERT_EQ(g_offers.size(), 2u);
        EXPECT_EQ(g_offers[1].syllable, u"나");
        EXPECT_EQ(TheHanjaCodes(line), (std::vector<WORD>{'x', kGaHanja, 'a', kNaHanja, 'y', '\n'}));
        // Each converted syllable is an undo entry of its own; the letter between them leaves
        // none.
        EXPECT_EQ(d.Undo()->GetUndoCount(), 2);
        EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
        // The selection is dropped after the conversion, and the caret stays at the end that it
        // had, here index 1.
        EXPECT_EQ(d.Caret()->m_pAnchorLine, nullptr);
        EXPECT_EQ(d.Caret()->m_nIndex, 1);  // the caret end of the selection
    }
    {
        // Cancel on the first leaves the second.
        EditDoc d;
        TLLine* line = CodeParagraph(d, {kHanjaGa, 'a', kNa});
        d.Select(line, 0, line, 3);
        d.Undo()->Reset();
        // The second answer would convert 나 if the loop went on after the cancel. A single offer
        // and the unchanged text show that it stops.
        ScriptedHanja chooser{Cancel(), Pick(0)};
        d.Op()->ConvertHanja();
        EXPECT_EQ(g_offers.size(), 1u);
        EXPECT_EQ(TheHanjaCodes(line), (std::vector<WORD>{kHanjaGa, 'a', kNa, '\n'}));
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
        EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(d.Caret()->m_nIndex, 3);
    }
}

TEST(HanjaConvert, SelectionOverLinesFromALineEnd) {
    // The selection starts at the end of the first line and ends at the start of the third: only the
    // second line's syllables are offered.
    EditDoc d;
    // The first text has no line feed, so its line and the next form one paragraph. With the codes
    // written below, the lines read 가x, 가a나 and 가x.
    TLLine* first = d.Body({"xx", "xax\n", "xx\n"})->GetFirstLine();
    TLLine* second = first->NextInFlow();
    TLLine* third = second->NextInFlow();
    for (TLLine* line : {first, second, third}) line->GetNodeAt(0)->value = kHanjaGa;
    second->GetNodeAt(2)->value = kNa;
    // Runs from behind the last node of the first line to before the first node of the third, so
    // the syllable of either line lies just outside.
    d.Select(first, 2, third, 0);
    d.Undo()->Reset();
    // One answer more than needed: if an outer syllable were offered by mistake, it would be
    // converted and show up in the codes as well as in the count.
    ScriptedHanja chooser{Pick(1), Pick(0), Pick(0)};
    d.Op()->ConvertHanja();
    ASSERT_EQ(g_offers.size(), 2u);
    EXPECT_EQ(g_offers[0].syllable, u"가");
    EXPECT_EQ(g_offers[1].syllable, u"나");
    EXPECT_EQ(d.doc.GetFirstTextLine()->GetNodeAt(0)->GetCode(), kHanjaGa);
    TLLine* line = d.doc.GetFirstTextLine();
    std::vector<WORD> all;
    // Walks the flow and joins the codes of all lines, so the check doesn't depend on where the
    // lines break after the conversion.
    for (; line; line = line->NextInFlow())
        for (WORD code : TheHanjaCodes(line)) all.push_back(code);
    EXPECT_EQ(all, (std::vector<WORD>{kHanjaGa, 'x', kGaHanja, 'a', kNaHanja, '\n', kHanjaGa, 'x', '\n'}));
}

TEST(HanjaUndo, ConversionsUndoAndRedoExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    // "가 나다 words\n가a나\n" in CP949.
    const char* text =
        "\xB0\xA1 \xB3\xAA\xB4\xD9 words\n\xB0\xA1"
        "a\xB3\xAA\n";
    // The length is in bytes, two for each syllable, but every syllable becomes one node. The
    // literal is split before the a because the hex escape would otherwise take that letter as
    // another digit.
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    history.Baseline();
    TLCaret* caret = doc.m_pCaret.get();
    TLLine* line = doc.GetFirstTextLine();
    // The answers go to 가 and 다 in the first paragraph, then to 가 and 나 in the second.
    ScriptedHanja chooser{Pick(1), Pick(1), Pick(0), Pick(2)};
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(line, 1, CARET_SHOWN, FALSE, FALSE);
    op->ConvertHanjaCmd();
    history.Edited();
    // The first line's nodes are 가, a space, 나, 다 and a space, so the caret at 4 stands behind 다.
    caret->SetPosition(line, 4, CARET_SHOWN, FALSE, FALSE);
    op->ConvertHanjaCmd();
    history.Edited();
    TLLine* second = line->NextInFlow();
    ASSERT_NE(second, nullptr);
    caret->SetAnchor(second, 0);
    // Nodes 0 to 3 of the second paragraph are 가, a and 나, which gives two conversions from one
    // command.
    caret->SetPosition(second, 3, CARET_SELECTION, FALSE, FALSE);
    op->ConvertHanjaCmd();
    history.Edited();  // two entries, one step
    EXPECT_EQ(g_offers.size(), 4u);
    // One entry for each caret conversion and two for the selection make four, while GetUndone
    // below counts the three states marked by Edited().
    EXPECT_EQ(doc.m_pUndoManager->GetUndoCount(), 4);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 3);
}
