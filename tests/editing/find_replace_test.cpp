/*
 * Drives the find and replace engine directly on small documents built in memory. The usual path
 * is to build lines, place the caret or a selection, let SetRangeFromCaret turn it into the search
 * range, hand over a pattern, call FindNext and read the match from m_Range and the flags in
 * m_dwOptions. Replacement tests go on to ReplaceCurrent or ReplaceAll and compare the text, or
 * have undoprop::History compare the document's states through undo and redo. The tests of the
 * message pump share globals with timer and window procedures, so those globals have to be set
 * before the search starts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/undo_property.h"
#include "editing/dialog_services.h"
#include "editing/find_repl.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "note_fixture.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"

namespace {

// The offset of a position in the body flow, counted in nodes from the start.
int Offset(const TLPosition& pos) {
    // Adds up the node counts of all earlier lines. A paragraph end is a node too: with the lines
    // "ab\n" and "ab\n", index 0 of the second line is offset 3.
    int offset = 0;
    for (TLLine* l = pos.m_pLine->PrevInFlow(); l; l = l->PrevInFlow()) offset += l->GetCharCount();
    return offset + pos.m_nIndex;
}

// The position at an offset of the body flow.
TLPosition At(TLLine* first, int offset) {
    // The comparison below is strict, so an offset equal to a line's count stays at the end of
    // that line. With "xa" and "b\n", offset 2 is the end of the first line and offset 3 is index
    // 1 of the second. The last line takes whatever is left, without a range check.
    TLLine* line = first;
    while (line->NextInFlow() && offset > line->GetCharCount()) {
        offset -= line->GetCharCount();
        line = line->NextInFlow();
    }
    return TLPosition(line, WORD(offset));
}

// Overwrites the node's value in place. Its kind and attribute stay, and no undo entry is made.
void SetCode(TLLine* line, int index, WORD code) {
    line->GetNodeAt(index)->value = code;
}

// Head to tail, which for the histories means newest first. GetNext returns the current item and
// moves pos on; pos becomes null after the last one.
std::vector<CString> Items(const CStringList& list) {
    std::vector<CString> items;
    for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
    return items;
}

// Gives the engine a profile to keep its histories in. Each instance uses the same name and key,
// so an engine made under a second instance finds what was stored under the first.
struct ProfileApp : CWinApp {
    ProfileApp() : CWinApp(u"FindReplaceTest") { SetRegistryKey(u"QUORVEL\\TalWord"); }
};

// Bold over the document's default attribute, bold alone asked for.
TLTextAttChange BoldChange(EditDoc& d) {
    // The mask says which fields of m_att count. The others merely carry the document's defaults
    // and take no part in a search or a change.
    TLTextAttChange bold{};
    bold.m_att = d.doc.m_pTextAttArray->m_attDefault;
    bold.m_att.m_wStyle |= TS_BOLD;
    bold.m_dwMask = TAM_BOLD;
    return bold;
}

// Nodes hold Hangul as two-byte KS codes, while patterns are passed as UTF-16, so u"가" has to
// arrive in the pattern as 0xB0A1.
constexpr WORD kFindReplaceGa = 0xB0A1;  // 가
constexpr WORD kGak = 0xB0A2;            // 각

}  // namespace

// Each case runs on a document and an engine of its own, and searches on from match to match until
// FindNext reports that nothing is left.
TEST(FindReplace, FindsByCaseWordAnchorsAndDirectionWithoutWrapping) {
    struct Case {
        std::vector<const char*> lines;
        const char16_t* pattern;
        DWORD options;
        int start;                  // offset of the caret
        std::vector<int> expected;  // match starts of successive searches, then -2 for none
    };
    // In "xAy a" the letters stand at 1 and 4, so a search that ignores case finds both and
    // FIND_MATCH_CASE finds only 1. A match may end right at the caret when searching backwards:
    // from 5 in "ab ab", the match at 3 covers 3 to 5. In "aaa" the search for "aa" goes on one
    // node after the last match's start, not after its end, which gives 0 and 1.
    const Case cases[] = {
        {{"aab\n"}, u"ab", 0, 0, {1, -2}},
        {{"ab ab\n"}, u"ab", FIND_BACKWARD, 5, {3, 0, -2}},
        {{"ab ab\n"}, u"ab", 0, 2, {3, -2}},  // no wrap-around to the first
        {{"xAy a\n"}, u"a", 0, 0, {1, 4, -2}},
        {{"xAy a\n"}, u"A", 0, 0, {1, 4, -2}},
        {{"xAy a\n"}, u"A", FIND_MATCH_CASE, 0, {1, -2}},
        {{"abc\n"}, u"ab", FIND_WHOLE_WORD, 0, {-2}},
        {{"ab c\n"}, u"ab", FIND_WHOLE_WORD, 0, {0, -2}},
        {{"cab ab\n"}, u"ab", FIND_WHOLE_WORD, 0, {4, -2}},  // at the paragraph end
        {{"xyab ab\n"}, u"ab", FIND_WHOLE_WORD | FIND_BACKWARD, 7, {5, -2}},
        {{"aaa\n"}, u"aa", 0, 0, {0, 1, -2}},               // matches may overlap
        {{"xa", "b\n"}, u"ab", 0, 0, {1, -2}},              // across the lines of a paragraph
        {{"ab\n", "ab\n"}, u"b\na", 0, 0, {1, -2}},         // the paragraph end as CR LF
        {{"xa", "b\n"}, u"ab", FIND_BACKWARD, 3, {1, -2}},  // backwards across lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pattern) + " in " + c.lines[0]);
        EditDoc d;
        // The body starts empty because the lines are added by hand: a text without a line feed
        // becomes a line that the next one continues.
        TLFrame* body = d.Body({});
        for (const char* text : c.lines) body->GetLineList()->AddTail(MakeLine(text));
        body->GetFirstLine()->m_byFlags[0] |= LINE_PARA_START;
        // A line starts a paragraph only if the one before it ends one. For "xa" and "b\n" the
        // second line gets no flag, so both lines form one paragraph.
        for (TLLine* l = body->GetFirstLine(); l->NextInFlow(); l = l->NextInFlow())
            if (l->IsParaEnd()) l->NextInFlow()->m_byFlags[0] |= LINE_PARA_START;
        TLPosition start = At(body->GetFirstLine(), c.start);
        d.Place(start.m_pLine, start.m_nIndex);
        TLFindRepl engine(nullptr);
        engine.m_dwOptions = c.options;
        engine.AddSearchHistory(c.pattern);
        engine.SetRangeFromCaret(d.Op());
        for (int expected : c.expected) {
            // The -2 closes the list: at this point a further search has to fail, which also shows
            // that it neither wraps around nor finds the last match again.
            if (expected == -2) {
                EXPECT_EQ(0, engine.FindNext());
                break;
            }
            ASSERT_EQ(1, engine.FindNext());
            // The anchor is the start of the match in both directions, so the backward cases list
            // starts as well.
            EXPECT_EQ(expected, Offset(engine.m_Range.m_Anchor));
            EXPECT_EQ(FIND_FOUND, engine.m_dwOptions & FIND_FOUND);
        }
    }
}

TEST(FindReplace, HangulMatchesExactlyAndAnchoredFramesInsideAWordAreSkipped) {
    EditDoc d;
    TLLine* line = d.Body({"xyz\n", "ab\n"})->GetFirstLine();
    // The first line becomes 각, 가, z. The two syllables share their first byte and differ in the
    // second, so a comparison of half a code would wrongly stop at index 0.
    SetCode(line, 0, kGak);
    SetCode(line, 1, kFindReplaceGa);
    d.AddAnchored(line->NextInFlow(), 1, {"in\n"});  // "a#b"
    d.Place(line, 0);
    TLFindRepl engine(nullptr);
    engine.AddSearchHistory(u"가");
    // A syllable counts as one unit of the pattern, not as two bytes.
    ASSERT_EQ(1, engine.m_nPatternLen);
    EXPECT_EQ(kFindReplaceGa, engine.m_szPattern[0]);
    engine.SetRangeFromCaret(d.Op());
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(1, engine.m_Range.m_Anchor.m_nIndex);

    // Assigning the options outright also drops the FIND_FOUND left by the search before. The
    // range is not set again, so the search for the new pattern goes on from the match in the
    // first line.
    engine.m_dwOptions = FIND_WHOLE_WORD;
    engine.AddSearchHistory(u"ab");
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(line->NextInFlow(), engine.m_Range.m_Anchor.m_pLine);
    EXPECT_EQ(0, engine.m_Range.m_Anchor.m_nIndex);
    // The match spans three nodes for a pattern of two units, since the frame's anchor between a
    // and b lies inside it. Code that takes the end as start plus pattern length would cut off the
    // b.
    EXPECT_EQ(3, engine.m_Range.m_Current.m_nIndex);
}

TEST(FindReplace, EmptyPatternAndASelectionTakenAsTheSearchText) {
    EditDoc d;
    TLLine* line = d.Body({"one two one\n"})->GetFirstLine();
    TLFindRepl engine(nullptr);
    d.Place(line, 0);
    engine.SetRangeFromCaret(d.Op());
    // No pattern gives -1, which callers can tell from the 0 of a search that found nothing.
    EXPECT_EQ(-1, engine.FindNext());

    // A selection made backwards is the search text and the current match: the next search finds
    // the following one.
    d.Select(line, 3, line, 0);
    engine.SetRangeFromCaret(d.Op());
    EXPECT_EQ(CString(u"one"), engine.m_strSearch);
    EXPECT_EQ(3, engine.m_nPatternLen);
    // The flag is set although no search has run: the selected text itself counts as the current
    // match, so the next search moves past it to the "one" at 8.
    EXPECT_EQ(FIND_FOUND, engine.m_dwOptions & FIND_FOUND);
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(8, engine.m_Range.m_Anchor.m_nIndex);
    // Turns the range into a caret selection with the anchor at the match's start and the caret at
    // its end, here 8 and 8 + 3 = 11.
    engine.SelectFound(d.Op());
    EXPECT_EQ(CARET_SELECTION, d.Caret()->m_nState);
    EXPECT_EQ(11, d.Caret()->m_nIndex);
    EXPECT_EQ(8, d.Caret()->m_nAnchorIndex);
}

TEST(FindReplace, ReplacingAllTheAsByTwoMakesThreeReplacementsAndEnds) {
    EditDoc d;
    TLLine* line = d.Body({"aaa\n"})->GetFirstLine();
    d.Place(line, 0);
    TLFindRepl engine(nullptr);
    engine.SetRangeFromCaret(d.Op());
    engine.AddSearchHistory(u"a");
    engine.AddReplaceHistory(u"aa");
    // The search has to resume behind the inserted text. Were the new "aa" searched again, each
    // replacement would supply further matches and the run would not end.
    EXPECT_EQ(3, engine.ReplaceAll());
    EXPECT_EQ("aaaaaa\n", d.Text());
    // After the run neither a current match nor the mark of a running replacement may be left in
    // the options.
    EXPECT_EQ(0, engine.m_dwOptions & (FIND_FOUND | FIND_REPLACING_ALL));

    // One replacement: the text, the range after it, no current match left.
    engine.AddSearchHistory(u"aaa");
    engine.AddReplaceHistory(u"b");
    engine.SetRangeFromCaret(d.Op());
    // Without a current match ReplaceCurrent changes nothing and returns 0; FindNext has to
    // succeed first.
    EXPECT_EQ(0, engine.ReplaceCurrent());
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(1, engine.ReplaceCurrent());
    EXPECT_EQ("baaa\n", d.Text());
    // "aaaaaa" has become "baaa", and the range stands at 1, right behind the inserted "b". The
    // match is used up, so the second call below replaces nothing.
    EXPECT_EQ(1, Offset(engine.m_Range.m_Current));
    EXPECT_EQ(0, engine.ReplaceCurrent());
}

TEST(FindReplace, AttributesLimitTheMatchesAndMarkTheReplacement) {
    EditDoc d;
    TLLine* line = d.Body({"ab ab ab\n"})->GetFirstLine();
    const TLTextAttChange bold = BoldChange(d);
    // Nodes 3 and 4 are the second "ab", which becomes bold as a whole. Further down only node 6
    // of the third is made bold.
    d.Select(line, 3, line, 5);
    d.Op()->ApplyCharAtt(&bold, FALSE, 0);
    d.Select(line, 6, line, 7);  // the third is only half bold
    d.Op()->ApplyCharAtt(&bold, FALSE, 0);

    d.Place(line, 0);
    TLFindRepl engine(nullptr);
    engine.SetRangeFromCaret(d.Op());
    engine.AddSearchHistory(u"ab");
    engine.m_dwOptions = FIND_ATTRIBUTES;
    engine.m_FindAtt = bold;
    // Every node of a match must have the attribute: the first "ab" is plain and the third has a
    // plain b, so only the one at 3 counts and the next search fails.
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(3, engine.m_Range.m_Anchor.m_nIndex);
    EXPECT_EQ(0, engine.FindNext());

    // The replacement takes the replace attribute: plain again.
    engine.m_FindAtt.m_dwMask = 0;
    // The copy keeps TAM_BOLD in its mask while the style bit is cleared below. That asks for "not
    // bold" explicitly; with an empty mask the replacement would be asked for nothing.
    engine.m_ReplaceAtt = bold;
    engine.m_ReplaceAtt.m_att.m_wStyle &= WORD(~TS_BOLD);
    engine.AddReplaceHistory(u"xy");
    d.Place(line, 3);
    engine.SetRangeFromCaret(d.Op());
    ASSERT_EQ(1, engine.FindNext());
    ASSERT_EQ(1, engine.ReplaceCurrent());
    EXPECT_EQ("ab xy ab\n", d.Text());
    const TLTextAttArray* atts = d.doc.m_pTextAttArray.get();
    // The attribute is looked up through the nodes' indices. Both new characters must be plain
    // although the text they replaced was bold.
    for (int i : {3, 4}) EXPECT_FALSE(atts->GetAtOrDefault(line->GetNodeAt(i)->attr).m_wStyle & TS_BOLD) << i;
    // The match began at 3 and "xy" has two characters, so the range continues at 5.
    EXPECT_EQ(5, Offset(engine.m_Range.m_Current));
}

TEST(FindReplace, EveryRequestedAttributeMustMatch) {
    EditDoc d;
    TLLine* line = d.Body({"ab ab ab\n"})->GetFirstLine();
    const TLTextAttChange bold = BoldChange(d);
    TLTextAttChange large = bold;
    // The sizes are set relative to the default, so they differ from it whatever the default is.
    large.m_att.m_wHanSize = large.m_att.m_wLatSize =
        WORD(d.doc.m_pTextAttArray->m_attDefault.m_wHanSize + 80);
    large.m_dwMask = TAM_HANSIZE | TAM_LATSIZE;
    // Leaves the "ab" at 0 plain, the one at 3 bold, and the one at 6 bold and large, so each
    // combination of masks has its own set of matches.
    d.Select(line, 3, line, 8);  // the second and third are bold
    d.Op()->ApplyCharAtt(&bold, FALSE, 0);
    d.Select(line, 6, line, 8);  // the third is large too
    d.Op()->ApplyCharAtt(&large, FALSE, 0);

    // The copy already holds the bold style as well as the sizes, since large was itself copied
    // from bold. Widening the mask is enough to ask for all of them.
    TLTextAttChange both = large;
    both.m_dwMask = TAM_BOLD | TAM_HANSIZE | TAM_LATSIZE;
    const struct {
        const char* name;
        const TLTextAttChange* att;
        std::vector<int> found;  // the start index of each match, in order
    } cases[] = {
        {"bold", &bold, {3, 6}},
        {"large", &large, {6}},
        {"bold and large", &both, {6}},
    };
    for (const auto& c : cases) {
        d.Place(line, 0);
        TLFindRepl engine(nullptr);
        engine.SetRangeFromCaret(d.Op());
        engine.AddSearchHistory(u"ab");
        engine.m_dwOptions = FIND_ATTRIBUTES;
        engine.m_FindAtt = *c.att;
        // The loop below stops at five matches, so a search that failed to move on would show up
        // as a wrong list instead of running forever.
        std::vector<int> found;
        while (engine.FindNext() == 1 && found.size() < 5) found.push_back(engine.m_Range.m_Anchor.m_nIndex);
        EXPECT_EQ(c.found, found) << c.name;
    }
}

TEST(FindReplace, HistoriesKeepFourteenNewestFirstAndSurviveARestart) {
    {
        // The app is declared before the engine and so outlives it; the block ends both, which
        // stands in for closing the program.
        ProfileApp app;
        TLFindRepl engine(nullptr);
        // With fifteen entries for fourteen places the oldest, "1", drops out, leaving "15" down
        // to "2".
        for (int i = 1; i <= 15; ++i) engine.AddSearchHistory(CString(std::to_string(i).c_str()));
        std::vector<CString> items = Items(engine.m_SearchHistory);
        ASSERT_EQ(14u, items.size());
        EXPECT_EQ(CString(u"15"), items.front());
        EXPECT_EQ(CString(u"2"), items.back());
        // An entry that is already there moves to the front instead of being added twice, so the
        // count stays at 14 and "15" becomes the second.
        engine.AddSearchHistory(u"9");
        items = Items(engine.m_SearchHistory);
        EXPECT_EQ(14u, items.size());
        EXPECT_EQ(CString(u"9"), items[0]);
        EXPECT_EQ(CString(u"15"), items[1]);
        EXPECT_EQ(1, std::count(items.begin(), items.end(), CString(u"9")));
        engine.AddReplaceHistory(u"바꿈");
        engine.AddReplaceHistory(nullptr);  // only clears the length
        EXPECT_EQ(0, engine.m_nReplaceLen);
        EXPECT_EQ(1, engine.m_ReplaceHistory.GetCount());
    }
    // A new app and engine have only the stored profile to go by. The engine loads both histories
    // when it is constructed, in the order they had.
    ProfileApp app;
    TLFindRepl engine(nullptr);
    std::vector<CString> items = Items(engine.m_SearchHistory);
    ASSERT_EQ(14u, items.size());
    EXPECT_EQ(CString(u"9"), items[0]);
    EXPECT_EQ(CString(u"2"), items.back());
    EXPECT_EQ(std::vector<CString>{CString(u"바꿈")}, Items(engine.m_ReplaceHistory));
}

TEST(FindReplace, TextsAreCutTo129UnitsAtAWholeCharacter) {
    ProfileApp app;
    // A stored entry too long is cut when loaded.
    std::u16string longText(140, u'가');
    // The profile has to be filled before the engine is made, since its constructor reads it.
    // ItemCount gives the number of entries, which are named by their index from 0.
    app.WriteProfileInt(u"SearchStr", u"ItemCount", 1);
    app.WriteProfileString(u"SearchStr", u"0", longText.c_str());
    TLFindRepl engine(nullptr);
    ASSERT_EQ(1, engine.m_SearchHistory.GetCount());
    EXPECT_EQ(129, engine.m_SearchHistory.GetHead().GetLength());

    // One Latin letter, then Hangul: unit 129 is a whole syllable, never half of one.
    std::u16string mixed = u"a" + longText;
    // The text has 141 units: the a at index 0 and the syllables from index 1. Cut to 129 it ends
    // with the syllable at index 128, and index 129 holds the terminating zero.
    engine.AddSearchHistory(mixed.c_str());
    EXPECT_EQ(129, engine.m_nPatternLen);
    EXPECT_EQ(129, engine.m_strSearch.GetLength());
    EXPECT_EQ(kFindReplaceGa, engine.m_szPattern[128]);
    EXPECT_EQ(0, engine.m_szPattern[129]);
    // CR LF is one unit.
    engine.AddReplaceHistory(u"a\r\nb");
    // The four UTF-16 units of "a\r\nb" shrink to three, with the line feed, 10, standing for the
    // pair at index 1.
    EXPECT_EQ(3, engine.m_nReplaceLen);
    EXPECT_EQ(10, engine.m_szReplace[1]);
}

namespace {

// The document that the timer deletes in the middle of a search. It is a global because a timer
// procedure gets no pointer of the test's own.
CTalDoc* g_pClosing = nullptr;
int g_nTicks = 0;

// Deletes the document on the first tick and clears the pointer. A later tick deletes null, which
// does nothing, so the timer may fire more than once.
void CloseDocumentTimer(HWND, UINT, UINT_PTR, DWORD) {
    ++g_nTicks;
    delete g_pClosing;
    g_pClosing = nullptr;
}

void CountTimer(HWND, UINT, UINT_PTR, DWORD) {
    ++g_nTicks;
}

// Every look at the clock finds a millisecond gone: timers come due while the search runs.
struct RunningClock {
    // SetTickSource returns the source it replaces, and the destructor puts that one back. The
    // counter starts at 1000, so the first look returns 1001 and each further one adds 1.
    RunningClock() : m_prev(SetTickSource([now = DWORD(1000)]() mutable { return ++now; })) {}
    ~RunningClock() { SetTickSource(m_prev); }
    TickSource m_prev;
};

// A body of many lines of x, no match for q in it.
void FillWithX(TextPages& pages, int lines) {
    // For 400 lines this makes 399 lines of 100 letters and a last line "x\n". Only the last line
    // ends a paragraph, so the body is one paragraph and only its first line is flagged as a
    // start.
    TLFrame* body = pages.AddBody(pages.AddPage(), {});
    std::string text(100, 'x');
    for (int i = 0; i < lines; ++i)
        body->GetLineList()->AddTail(MakeLine(i + 1 < lines ? text.c_str() : "x\n"));
    body->GetFirstLine()->m_byFlags[0] |= LINE_PARA_START;
}

}  // namespace

TEST(FindReplace, TheSearchPumpsOnlyTimersAndPaintingAndStopsWhenTheDocumentCloses) {
    RunningClock clock;
    // A key posted during the search stays queued until it ends; timers run meanwhile.
    {
        EditDoc d;
        FillWithX(d, 400);
        d.Place(d.doc.GetFirstTextLine(), 0);
        TLFindRepl engine(nullptr);
        engine.AddSearchHistory(u"q");
        engine.SetRangeFromCaret(d.Op());
        // Posted to the thread without a window. A pump that fetched every message would take it
        // off the queue during the search, and the look for it afterwards would fail.
        ASSERT_TRUE(PostMessageW(nullptr, WM_KEYDOWN, 'A', 0));
        g_nTicks = 0;
        // A timer without a window reaches its procedure only when a message loop dispatches
        // WM_TIMER. A tick count above 0 therefore proves that the search ran a loop.
        UINT_PTR timer = SetTimer(nullptr, 0, 0, CountTimer);
        EXPECT_EQ(0, engine.FindNext());
        KillTimer(nullptr, timer);
        EXPECT_GT(g_nTicks, 0);
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(WPARAM('A'), msg.wParam);
    }
    // A timer closes the document: the search stops with 0 and leaves its lines alone.
    g_pClosing = new CTalDoc;
    TextPages pages(*g_pClosing);
    FillWithX(pages, 400);
    // The caret belongs to the document and goes with it, so this pointer must not be used after
    // the search below.
    TLCaret* caret = g_pClosing->m_pCaret.get();
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(g_pClosing->GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
    TLFindRepl engine(nullptr);
    engine.AddSearchHistory(u"q");
    engine.SetRangeFromCaret(g_pClosing->m_pTalOp.get());
    g_nTicks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 0, CloseDocumentTimer);
    EXPECT_EQ(0, engine.FindNext());
    KillTimer(nullptr, timer);
    EXPECT_EQ(nullptr, g_pClosing);
    // At least one tick must have come, or the document would still be there. The engine lives on
    // with its range pointing nowhere.
    EXPECT_GE(g_nTicks, 1);
    // Later calls find the range gone and no document to start over in.
    EXPECT_EQ(0, engine.FindNext());
    EXPECT_EQ(0, engine.ReplaceAll());
}

namespace {

// The caret at the start of the document's text, and the engine's range from it.
void SearchFromTextStart(CTalDoc* doc, TLFindRepl* engine) {
    TLCaret* caret = doc->m_pCaret.get();
    // Dropping the anchor comes first: SetRangeFromCaret would take a remaining selection as the
    // search text.
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(doc->GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
    engine->SetRangeFromCaret(doc->m_pTalOp.get());
}

}  // namespace

TEST(FindReplace, ReplacementsUndoAndRedoExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "one word and one more\nthe last one\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    // The baseline is the state that undoing everything must reach. Each edit is followed by
    // Edited(), which marks the state that redo must bring back.
    history.Baseline();
    TLFindRepl engine(nullptr);
    SearchFromTextStart(&doc, &engine);
    engine.AddSearchHistory(u"one");
    engine.AddReplaceHistory(u"three");
    ASSERT_EQ(1, engine.FindNext());
    ASSERT_EQ(1, engine.ReplaceCurrent());
    history.Edited();
    engine.AddReplaceHistory(u"x");
    ASSERT_EQ(1, engine.FindNext());
    ASSERT_EQ(1, engine.ReplaceCurrent());
    history.Edited();
    engine.AddSearchHistory(u"e");
    // The run also covers the text before the last replacement. The text is now "three word and x
    // more" and "the last one": two e's in "three" and one each in "more", "the" and "one" make 5.
    EXPECT_EQ(5, engine.ReplaceAll());
    history.Edited();
    EXPECT_EQ("", history.UndoAllRedoAll());
    // Counts the states marked by Edited(), so the five replacements of the run are one step
    // beside the two single ones.
    EXPECT_EQ(3, history.GetUndone());
}

// Matches that take a paragraph end, and replacements that hold one, between paragraphs of their
// own indents: every replacement of the run is undone and redone byte for byte, the joined
// paragraphs coming back apart with their own attributes.
TEST(FindReplace, ReplacementsOverParagraphEndsUndoAndRedoExactly) {
    const struct {
        const char* text;
        const char16_t* search;
        const char16_t* replace;
        int count;
        const char* replaced;
    } cases[] = {
        {"cc cc d\necc cc d\necc cc d\n", u"d\r\ne", u"Q", 2, "cc cc Qcc cc Qcc cc d\n"},
        {"one\ntwo\nthree\n", u"e\r\ntwo\r\nt", u"", 1, "onhree\n"},
        {"ab\ncd\n", u"b\r\nc", u"x\r\ny\r\nz", 1, "ax\ny\nzd\n"},
        {"ab cd\n", u"b c", u"b\r\nc", 1, "ab\ncd\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTalDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        TLTalOp* op = doc.m_pTalOp.get();
        // The last line feed is left out because the new document already ends with a paragraph
        // end; inserting it would add an empty paragraph to the expected text.
        op->DoInsertString(c.text, int(strlen(c.text)) - 1, FALSE);
        TLParaAtt para = doc.m_pParaAttArray->GetAtOrDefault(0);
        int paragraph = 0;
        for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) {
            // Paragraphs get indents of 0, 360, 720 and so on, so a paragraph that comes back with
            // its neighbour's attribute makes a difference in the comparison. The counter moves on
            // only after a paragraph end, so that all lines of a paragraph share one indent.
            para.m_nLeft = 360 * paragraph;
            l->m_nParaAtt = doc.m_pParaAttArray->FindOrAdd(&para);
            if (l->IsParaEnd()) ++paragraph;
        }
        undoprop::History history(&doc, op);
        history.Baseline();
        TLFindRepl engine(nullptr);
        SearchFromTextStart(&doc, &engine);
        engine.AddSearchHistory(reinterpret_cast<LPCWSTR>(c.search));
        engine.AddReplaceHistory(reinterpret_cast<LPCWSTR>(c.replace));
        ASSERT_EQ(1, engine.FindNext());
        ASSERT_EQ(1, engine.ReplaceCurrent());
        history.Edited();
        // ReplaceCurrent has taken the first match, so the run finds one fewer. In the cases with
        // a single match it returns 0 and changes nothing, and no further state is marked.
        EXPECT_EQ(c.count - 1, engine.ReplaceAll());
        if (c.count > 1) history.Edited();
        std::string text;
        for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) text += LineText(l);
        EXPECT_EQ(c.replaced, text);
        EXPECT_EQ("", history.UndoAllRedoAll());
        EXPECT_EQ(c.count > 1 ? 2 : 1, history.GetUndone());
    }
}

// The body's last paragraph end cannot go: replacing it would join the body to the endnote after it.
// The match stays as it was, and so does the history.
TEST(FindReplace, AMatchThatWouldJoinTheBodyToAnEndnoteStays) {
    NoteDoc d;
    d.Body({"ab c\n"});
    d.Endnotes(1);
    const std::string before = d.Text();
    TLFindRepl engine(nullptr);
    SearchFromTextStart(&d.doc, &engine);
    // The pattern takes the paragraph end along with the c, so the match is found but its
    // replacement would remove the body's last paragraph end.
    engine.AddSearchHistory(u"c\r\n");
    engine.AddReplaceHistory(u"Q");
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(0, engine.ReplaceCurrent());
    // The run has to end at a match that it may not replace; counting it or trying it again would
    // be wrong.
    EXPECT_EQ(0, engine.ReplaceAll());
    EXPECT_EQ(before, d.Text());
    EXPECT_EQ(0, d.Undo()->GetUndoCount());
}

namespace {

TLFindRepl* g_pSearching = nullptr;
int g_nDialogCalls = 0;
int g_nViewKeys = 0;

// Serves the view, the dialog and its button alike. WM_USER stands for a press of Stop, and a key
// press is counted to show whether the view received it.
LRESULT FindTestProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        // The dialog's Stop button.
        ++g_nDialogCalls;
        g_pSearching->m_dwOptions |= FIND_CANCEL;
        return 0;
    }
    if (msg == WM_KEYDOWN) ++g_nViewKeys;
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Registers the class on the first call only, since registering the same name twice fails.
HWND MakeWindow(DWORD style, HWND parent) {
    static constexpr LPCWSTR kClass = u"FindTestWindow";
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, kClass, &wc)) {
        wc.lpfnWndProc = FindTestProc;
        wc.lpszClassName = kClass;
        RegisterClassW(&wc);
    }
    return CreateWindowExW(0, kClass, u"", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
}

CWnd g_FindDialog;
HWND g_hFindDialog = nullptr;

}  // namespace

TEST(FindReplace, TheDialogsMessagesRunDuringTheSearchAndCanStopIt) {
    EditDoc d;
    FillWithX(d, 400);
    TLLine* last = d.doc.GetFirstTextLine();
    while (last->NextInFlow()) last = last->NextInFlow();
    SetCode(last, 0, 'q');  // a match at the very end, never reached
    d.Place(d.doc.GetFirstTextLine(), 0);
    HWND view = MakeWindow(WS_POPUP, nullptr);
    HWND dialog = MakeWindow(WS_POPUP, nullptr);
    HWND button = MakeWindow(WS_CHILD, dialog);
    // The hook below is a lambda turned into a plain function pointer, so it can't capture the
    // dialog's handle and reads it from this global.
    g_hFindDialog = dialog;
    ScopedOverride hook(
        g_DialogServices.CreateFindDialog, +[](TLFindRepl*, CWnd*) -> CWnd* {
            g_FindDialog.Attach(g_hFindDialog);
            return &g_FindDialog;
        });
    TLFindRepl engine(nullptr);
    g_pSearching = &engine;
    engine.ToggleDialog(nullptr);
    ASSERT_EQ(&g_FindDialog, engine.m_pDialog);
    engine.AddSearchHistory(u"q");
    engine.SetRangeFromCaret(d.Op());
    g_nDialogCalls = g_nViewKeys = 0;
    // The key is queued ahead of the button's message, yet only the latter may be dispatched: the
    // pump lets through what belongs to the dialog and its child windows and leaves the view's
    // input waiting.
    ASSERT_TRUE(PostMessageW(view, WM_KEYDOWN, 'A', 0));
    ASSERT_TRUE(PostMessageW(button, WM_USER, 0, 0));
    EXPECT_EQ(0, engine.FindNext());
    EXPECT_EQ(1, g_nDialogCalls);
    EXPECT_EQ(0, g_nViewKeys);
    // The cancel flag must not outlast the search it stopped, or the next FindNext would stop as
    // well.
    EXPECT_EQ(0u, engine.m_dwOptions & FIND_CANCEL);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, view, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    // Without the stop the match is found.
    ASSERT_EQ(1, engine.FindNext());
    EXPECT_EQ(last, engine.m_Range.m_Anchor.m_pLine);
    // The dialog closes itself: the engine forgets it, and the next toggle makes a new one.
    engine.OnDialogClosed();
    EXPECT_EQ(nullptr, engine.m_pDialog);
    // Detaching first leaves the global CWnd without a handle to a destroyed window. The button is
    // the dialog's child and is destroyed with it.
    DestroyWindow(g_FindDialog.Detach());
    DestroyWindow(view);
    g_pSearching = nullptr;
}
