// Undo and redo give back the document byte for byte: seeded runs of mixed edits of every kind the
// history records, on a three-page document whose last page is all but full (text grows onto new
// pages and empties them again), with a footnote, a bookmark and an inline frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "editing/find_repl.h"
#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/frame_list.h"
#include "model/document/line_list.h"
#include "model/document/page_array.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "platform/win/scoped_override.h"
#include "undo_drivers.h"

namespace {

const char kFillWords[] = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";

// One paragraph of six runs of the words, ending with a plain line feed or a page break.
void AddParagraph(TLCharNodeArray* nodes, bool pageBreak) {
    for (int w = 0; w < 6; ++w)
        for (const char* c = kFillWords; *c; ++c) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, BYTE(*c)});
    nodes->Add(TLCharNode{NODE_CHAR, BYTE(pageBreak ? NODE_PAGE_BREAK : 0), 0, 10});
}

// A new document's text: pages of paragraphs, each page but the last ending with a page break, the
// last page with lastParagraphs of them.
void FillPages(CTalDoc* doc, int pages, int paragraphs, int lastParagraphs) {
    TLLine* line = doc->m_pBodyPages->GetPage(1)->GetFirstLine();
    TLCharNodeArray* nodes = line->EnsureNodes();
    nodes->RemoveAll();
    for (int page = 0; page < pages; ++page) {
        const int count = page < pages - 1 ? paragraphs : lastParagraphs;
        for (int p = 0; p < count; ++p) AddParagraph(nodes, p == count - 1 && page < pages - 1);
    }
    line->SetFlag(LF_DIRTY, 1);
}

// How many paragraphs the last of the pages holds without a page more (found once: every run asks
// for the same pages).
int LastPageParagraphs(int pages, int paragraphs) {
    static int fit = 0;
    for (int n = paragraphs; !fit && n < 100; ++n) {
        CTalDoc doc;
        if (!doc.OnNewDocument()) break;
        FillPages(&doc, pages, paragraphs, n + 1);
        undoprop::LayOutWhole(&doc);
        if (int(doc.m_pBodyPages->GetCount()) > pages) fit = n;
    }
    return fit ? fit : paragraphs;
}

bool IsPageBreak(const TLCharNode* node) {
    return node->kind == NODE_CHAR && node->GetCode() == 10 && node->flags == NODE_PAGE_BREAK;
}

// Whether [from, to) holds a page break.
bool HoldsPageBreak(TLLine* from, int fromIndex, TLLine* to, int toIndex) {
    for (TLLine* l = from; l; l = l->NextInFlow()) {
        const int end = l == to ? toIndex : l->GetCharCount();
        for (int i = l == from ? fromIndex : 0; i < end; ++i)
            if (IsPageBreak(l->GetNodeAt(i))) return true;
        if (l == to) break;
    }
    return false;
}

}  // namespace

TEST(UndoProperty, SnapshotsAreStableAcrossAnUnrecordedEditAndItsReverse) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    FillPages(&doc, 3, 3, 3);
    const undoprop::Snapshot a = undoprop::Take(&doc);
    EXPECT_GE(doc.m_pBodyPages->GetCount(), 3);
    EXPECT_EQ(undoprop::Compare(a, undoprop::Take(&doc)), "");
    TLLine* line = doc.m_pBodyPages->GetPage(2)->GetFirstLine();
    for (char c : std::string("xyz")) {
        TLCharNode node{NODE_CHAR, 0, 0, BYTE(c)};
        TLTalOp::InsertChars(&doc, line, 2, &node, FALSE);
    }
    EXPECT_NE(undoprop::Compare(a, undoprop::Take(&doc)), "");
    line = doc.m_pBodyPages->GetPage(2)->GetFirstLine();
    TLTalOp::DeleteChars(&doc, line, 2, 3, 1, FALSE);
    EXPECT_EQ(undoprop::Compare(a, undoprop::Take(&doc)), "");
}

namespace {

// What a run's document and generator are like.
struct RunShape {
    // The last page all but full, so that the edits push text onto new pages and empty them again;
    // else every page less than half full.
    bool fullLastPage = false;
    // On the full page: the most paragraphs one edit types after the last page break, and whether
    // the header and footer dialog and the page commands are among the kinds.
    int maxParagraphs = 12;
    bool pageKinds = true;
    // Whether footnotes and endnotes are inserted at the caret (without them a seed makes the
    // edits it made before notes were among the kinds, as the runs kept for one fault below do).
    bool noteKinds = true;
};

// One seeded run of edits: the document, the generator and the snapshots.
class EditRun {
  public:
    explicit EditRun(unsigned seed, RunShape shape = {})
        : m_rng(seed), m_history(&m_doc, nullptr), m_shape(shape) {}

    // Three pages of text with a footnote, a bookmark and an inline text box; the attributes the
    // edits use are in the tables before the baseline.
    bool Setup() {
        if (!m_doc.OnNewDocument()) return false;
        m_op = m_doc.m_pTalOp.get();
        m_history = undoprop::History(&m_doc, m_op);
        FillPages(&m_doc, 3, 3, m_shape.fullLastPage ? LastPageParagraphs(3, 3) : 3);
        undoprop::LayOutWhole(&m_doc);
        TLPage* page = m_doc.m_pBodyPages->GetPage(1);
        TLFrame* body = page->GetFirstBodyFrame();
        TLLine* first = body->GetFirstLine();
        // Footnote 1 referred to from the first line: the note's number in the high half is its
        // number on the page, as the program writes it.
        first->m_pNodes->InsertAt(5, TLCharNode{NODE_NOTE, 1, 0, 0x10001});
        first->SetFlag(LF_FOOTNOTE, 1);
        RECT rect;
        TLTalOp::LayoutFootnoteArea(body, &rect, 1);
        TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &rect);
        page->m_pAreaFrames->AddTail(area);
        page->RebuildRunAround();
        area->SetLineList(MakeLines({"the note\n"}));
        area->GetFirstLine()->m_nNoteNumber = 1;
        m_doc.m_pTypesetInfo->m_pFootnote->m_wCount = 1;
        // A bookmark over a few words of the second line, and a text box placed in the third.
        TLLine* second = first->NextInFlow();
        TLBookmark* mark = new TLBookmark;
        mark->m_wId = 1;
        mark->m_strName = u"mark";
        m_doc.m_pTypesetInfo->m_pBookmarks->Add(mark);
        second->m_pNodes->InsertAt(12, TLCharNode{NODE_MARKER, 2, 0, 1});
        second->m_pNodes->InsertAt(3, TLCharNode{NODE_MARKER, 1, 0, 1});
        second->SetFlag(LF_MARKER, 1);
        TLLine* third = second->NextInFlow();
        TLFrame* box = NewBox();
        box->m_dwFlags |= 0x100;
        box->m_pPage = third->GetPage();
        TLCharNode anchor{NODE_ANCHOR, 0, 0, 0};
        TLCharNodeArray::AttachFrame(&anchor, &m_doc, box);
        third->m_pNodes->InsertAt(4, anchor);
        third->SetFlag(LF_ANCHOR, 1);
        // Attributes: bigger and smaller type, two paragraph indents.
        TLTextAtt att = m_doc.m_pTextAttArray->GetAtOrDefault(0);
        att.m_wHanSize = att.m_wLatSize = 300;
        m_textAtts[1] = m_doc.m_pTextAttArray->FindOrAdd(&att);
        att.m_wHanSize = att.m_wLatSize = 160;
        m_textAtts[2] = m_doc.m_pTextAttArray->FindOrAdd(&att);
        TLParaAtt para = m_doc.m_pParaAttArray->GetAtOrDefault(0);
        para.m_nLeft = 720;
        m_paraAtts[1] = m_doc.m_pParaAttArray->FindOrAdd(&para);
        para.m_nLeft = 1440;
        m_paraAtts[2] = m_doc.m_pParaAttArray->FindOrAdd(&para);
        if (m_shape.noteKinds) {
            // The note styles and the first endnote's paragraph attribute enter the tables with the
            // first notes inserted, and undo leaves them there, as it leaves every attribute an edit
            // added: an endnote and a footnote are inserted and undone before the baseline.
            for (const bool endnote : {true, false}) {
                m_doc.m_pCaret->SetPosition(second, 2, CARET_SHOWN, FALSE, FALSE);
                if (!(endnote ? m_op->InsertEndnote() : m_op->InsertFootnote())) return false;
            }
            for (int i = 0; i < 2; ++i)
                if (!m_doc.m_pUndoManager->Undo(m_op)) return false;
        }
        m_history.Baseline();
        return true;
    }

    // One edit of a random kind; false when it could not be made (nothing changed then).
    bool Edit(std::string* what) {
        TLLine* line = nullptr;
        WORD index = 0;
        // On the full page every kind (or every kind but the header and footer dialog and the page
        // commands); on the half-full pages every kind but the two that grow and shrink the text by
        // pages.
        // Note insertion is kind 18, drawn as the one after the others.
        static const int kNoPageKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18};
        const int notes = m_shape.noteKinds ? 1 : 0;
        int kind = !m_shape.fullLastPage ? Pick(0, 15 + notes)
                   : m_shape.pageKinds   ? Pick(0, 17 + notes)
                                         : kNoPageKinds[Pick(0, int(std::size(kNoPageKinds)) - 2 + notes)];
        if (!m_shape.fullLastPage && kind == 16) kind = 18;
        // For tracing a fault to one kind of edit: UNDO_ONLY_KIND=<kind> makes every edit of that kind.
        if (const char* only = getenv("UNDO_ONLY_KIND")) kind = atoi(only);
        *what = std::to_string(kind);
        switch (kind) {
            case 0:  // a typing run
                return PickPlace(&line, &index) && undodrv::Type(&m_doc, line, index, Word().c_str());
            case 1:  // Enter
                return PickPlace(&line, &index) && undodrv::Type(&m_doc, line, index, "\n");
            case 2: {  // a run of Delete
                const int n = Pick(1, 3);
                return PickPlainRun(&line, &index, n) && undodrv::DeleteForward(&m_doc, line, index, n);
            }
            case 3: {  // a run of Backspace
                const int n = Pick(1, 3);
                return PickPlainRun(&line, &index, n) &&
                       undodrv::DeleteBackward(&m_doc, line, WORD(index + n), n);
            }
            case 4:  // a string
                return PlaceCaret() && undodrv::InsertString(m_op, "paste one\nand two");
            case 5: {  // a block deleted
                TLLine* to = nullptr;
                WORD toIndex = 0;
                if (!PickPlace(&line, &index)) return false;
                to = line;
                for (int n = Pick(0, 3); n > 0 && to->NextInFlow(); --n) to = to->NextInFlow();
                toIndex = WORD(Pick(0, std::max(0, to->GetCharCount() - 1)));
                if ((to == line && toIndex <= index) || HoldsPageBreak(line, index, to, toIndex))
                    return false;
                return undodrv::DeleteBlock(m_op, line, index, to, toIndex);
            }
            case 6: {  // lines pasted
                const std::unique_ptr<TLLineList> lines(MakeLines({"pasted\n", "lines "}));
                return PlaceCaret() && undodrv::PasteLines(m_op, lines.get());
            }
            case 7: {  // Hanja
                const int n = Pick(1, 2);
                return PickPlainRun(&line, &index, n) &&
                       undodrv::ReplaceWithHanja(&m_doc, line, index, WORD(n),
                                                 std::vector<WORD>(size_t(n), 0xCAA1));
            }
            case 8: {  // character attributes
                if (!PickPlace(&line, &index)) return false;
                TLLine* to = line->NextInFlow() && Pick(0, 1) ? line->NextInFlow() : line;
                const WORD toIndex = WORD(Pick(to == line ? index + 1 : 0, to->GetCharCount()));
                if (to == line && toIndex <= index) return false;
                return undodrv::ApplyCharAtt(m_op, line, index, to, toIndex, m_textAtts[Pick(0, 2)]);
            }
            case 9: {  // paragraph attributes
                if (!PickPlace(&line, &index)) return false;
                TLLine* to = line;
                for (int n = Pick(0, 4); n > 0 && to->NextInFlow(); --n) to = to->NextInFlow();
                return undodrv::ApplyParaAtt(m_op, line, to, m_paraAtts[Pick(0, 2)]);
            }
            case 10: {  // header and footer
                const int count = int(m_doc.m_pBodyPages->GetCount());
                const int first = Pick(1, count);
                // Drawn in this order, as the seeds have always drawn them.
                const int distance = Pick(4, 12) * 100, mask = Pick(1, 3), last = Pick(first, count);
                return undodrv::ApplyHeaderFooter(m_op, first, last, mask, -1, distance);
            }
            case 11: {  // pages inserted or deleted
                const int count = int(m_doc.m_pBodyPages->GetCount());
                if (count > 3 && Pick(0, 1)) {
                    const int first = Pick(2, count);
                    return undodrv::DeletePages(m_op, first, first);
                }
                return undodrv::InsertPages(m_op, Pick(1, count), Pick(1, 2));
            }
            case 12:  // a syllable composed through the input method
                return PlaceCaret() && ComposeSyllable();
            case 13:  // a word replaced by the find engine
                return PlaceCaret() && ReplaceWord();
            case 14: {  // the footnote's text typed into or deleted from
                TLLine* note = NoteLine();
                if (!note || note->GetCharCount() < 2) return false;
                const WORD at = WORD(Pick(0, note->GetCharCount() - 2));
                if (Pick(0, 1)) return undodrv::Type(&m_doc, note, at, Word().c_str());
                return note->GetNodeAt(at)->kind == NODE_CHAR && undodrv::DeleteForward(&m_doc, note, at, 1);
            }
            case 15:  // a page break typed after the last one
                if (!PickPlace(&line, &index, true)) return false;
                m_doc.m_pCaret->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
                return m_doc.m_pCaret->InsertPageBreak() == 1;
            case 16: {  // paragraphs of text after the last page break, pushing the text onto new pages
                std::string text;
                for (int n = Pick(2, m_shape.maxParagraphs); n > 0; --n)
                    text += std::string(kFillWords) + kFillWords + "\n";
                if (!PickPlace(&line, &index, true)) return false;
                m_doc.m_pCaret->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
                return undodrv::InsertString(m_op, text.c_str());
            }
            case 18:  // a footnote, or now and then an endnote, inserted at the caret
                if (!PlaceCaret()) return false;
                return (Pick(0, 3) ? m_op->InsertFootnote() : m_op->InsertEndnote()) != 0;
            default: {  // many lines after the last page break deleted as a block, emptying pages
                if (!PickPlace(&line, &index, true)) return false;
                TLLine* to = line;
                for (int n = Pick(4, 40); n > 0 && to->NextInFlow(); --n) to = to->NextInFlow();
                const WORD toIndex = WORD(Pick(0, std::max(0, to->GetCharCount() - 1)));
                if ((to == line && toIndex <= index) || HoldsPageBreak(line, index, to, toIndex))
                    return false;
                return undodrv::DeleteBlock(m_op, line, index, to, toIndex);
            }
        }
    }

    // Makes edits until `edits` of them succeeded; "" or what went wrong.
    std::string Edits(int edits) {
        for (int made = 0, tries = 0; made < edits; ++tries) {
            if (tries > edits * 20) return "too many edits refused";
            std::string what;
            if (!Edit(&what)) continue;
            if (!m_doc.m_pUndoManager->CanUndo()) return "edit of kind " + what + " cleared the history";
            const int steps = m_history.GetEditCount();
            m_history.Edited();
            m_log += (m_history.GetEditCount() == steps ? "+" : " ") + what;
            ++made;
        }
        return "";
    }

    undoprop::History& GetHistory() { return m_history; }
    // The kinds of the edits made, "+" before one that went into the step before it.
    const std::string& GetLog() const { return m_log; }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // As the view takes the input method's compositions: the first jamo goes in as a typed
    // character, each later state of the syllable replaces it in place without a record, and the
    // result ends the composition.
    bool ComposeSyllable() {
        static const WORD kSteps[][3] = {
            {0xA4A1, 0xB0A1, 0xB0A3}, {0xA4A4, 0xB3AA, 0xB3AA}, {0xA4B7, 0xB8B6, 0xB8B8}};
        const WORD* steps = kSteps[Pick(0, 2)];
        TLCaret* caret = m_doc.m_pCaret.get();
        if (!caret->InsertChar(steps[0], 0, 0, TRUE)) return false;
        const ScopedOverride composing(g_bImeComposing, BOOL(TRUE));
        for (int i = 1; i < 3; ++i)
            if (!caret->OverwriteChar(steps[i], FALSE, FALSE)) return false;
        return true;
    }

    // The find engine's next match of a word from the caret on replaced by another text.
    bool ReplaceWord() {
        static const char16_t* const kFind[] = {u"dolor", u"sit", u"elit", u"do"};
        static const char16_t* const kWith[] = {u"", u"x", u"pain", u"much longer words"};
        TLFindRepl engine(nullptr);
        engine.AddSearchHistory(reinterpret_cast<LPCWSTR>(kFind[Pick(0, 3)]));
        engine.AddReplaceHistory(reinterpret_cast<LPCWSTR>(kWith[Pick(0, 3)]));
        engine.SetRangeFromCaret(m_op);
        return engine.FindNext() == 1 && engine.ReplaceCurrent() == 1;
    }

    // The footnote's first line, on whichever page the layout put it.
    TLLine* NoteLine() {
        TLPageArray* pages = m_doc.m_pBodyPages.get();
        for (int n = 1; n <= int(pages->GetCount()); ++n)
            if (TLFrame* area = pages->GetPage(n)->GetFirstNoteFrame())
                if (TLLine* line = area->GetFirstLine()) return line;
        return nullptr;
    }

    std::string Word() {
        static const char* const kWords[] = {"a", "bc", "def", "ghij", " "};
        return kWords[Pick(0, 4)];
    }

    TLFrame* NewBox() {
        TLFrame* box = m_doc.NewFrame(FRAME_TEXTBOX);
        box->SetLineList(MakeLines({"box\n"}));
        box->m_rect = {0, 0, 1440, 720};
        return box;
    }

    // The lines of the body text in order.
    std::vector<TLLine*> Lines() {
        std::vector<TLLine*> lines;
        TLPage* page = m_doc.m_pBodyPages->GetPage(1);
        for (TLLine* l = page ? page->GetFirstLine() : nullptr; l; l = l->NextInFlow()) lines.push_back(l);
        return lines;
    }

    // A place in the body text before the last line feed of its line; with tail, in the lines after
    // the last page break.
    bool PickPlace(TLLine** line, WORD* index, bool tail = false) {
        std::vector<TLLine*> lines = Lines();
        if (tail) {
            size_t from = lines.size();
            while (from > 0 &&
                   !HoldsPageBreak(lines[from - 1], 0, lines[from - 1], lines[from - 1]->GetCharCount()))
                --from;
            lines.erase(lines.begin(), lines.begin() + from);
        }
        if (lines.empty()) return false;
        TLLine* l = lines[size_t(Pick(0, int(lines.size()) - 1))];
        if (l->GetCharCount() == 0) return false;
        *line = l;
        *index = WORD(Pick(0, l->GetCharCount() - 1));
        return true;
    }

    // n plain characters (line feeds included, but not the text's last one) from the place on.
    bool PickPlainRun(TLLine** line, WORD* index, int n) {
        if (!PickPlace(line, index)) return false;
        TLLine* l = *line;
        int i = *index;
        for (int k = 0; k < n; ++k) {
            while (l && i >= l->GetCharCount()) {
                l = l->NextInFlow();
                i = 0;
            }
            if (!l) return false;
            const TLCharNode* node = l->GetNodeAt(i);
            if (node->kind != NODE_CHAR || IsPageBreak(node)) return false;
            if (node->GetCode() == 10 && !l->NextInFlow() && i == l->GetCharCount() - 1) return false;
            // Nor the line feed ending a note's text before the next note's: the keys refuse it.
            if (node->GetCode() == 10 && i == l->GetCharCount() - 1 && l->NextInFlow() &&
                l->NextInFlow()->m_nNoteNumber != l->m_nNoteNumber)
                return false;
            ++i;
        }
        return true;
    }

    bool PlaceCaret() {
        TLLine* line = nullptr;
        WORD index = 0;
        if (!PickPlace(&line, &index)) return false;
        m_doc.m_pCaret->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
        return true;
    }

    CTalDoc m_doc;
    TLTalOp* m_op = nullptr;
    std::mt19937 m_rng;
    undoprop::History m_history;
    WORD m_textAtts[3] = {0, 0, 0};
    WORD m_paraAtts[3] = {0, 0, 0};
    std::string m_log;
    RunShape m_shape;
};

}  // namespace

// The seeds of the property: 1 to 200, or the range TAL_UNDO_SEEDS names ("first-last", as
// scripts/soak sets it). Each seed is a test of its own, named by its number.
std::vector<unsigned> PropertySeeds() {
    return undoprop::SeedRange("TAL_UNDO_SEEDS", 1, 200);
}

// The full-page runs cost more (the text grows by pages): the first 50 seeds of the default list,
// every seed of a range TAL_UNDO_SEEDS names.
std::vector<unsigned> FullPageSeeds() {
    std::vector<unsigned> seeds = PropertySeeds();
    if (!getenv("TAL_UNDO_SEEDS") && seeds.size() > 50) seeds.resize(50);
    return seeds;
}

// One seed's run of sixty edits, undone and redone.
void CheckSeed(unsigned seed, RunShape shape) {
    EditRun run(seed, shape);
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Edits(60), "");
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "") << "seed " << seed << ", edits:" << run.GetLog();
}

std::string SeedName(const ::testing::TestParamInfo<unsigned>& info) {
    return "seed" + std::to_string(info.param);
}

class UndoPropertySeed : public ::testing::TestWithParam<unsigned> {};
TEST_P(UndoPropertySeed, SixtyEditsUndoneAndRedoneByteForByte) {
    CheckSeed(GetParam(), RunShape{});
}
INSTANTIATE_TEST_SUITE_P(UndoProperty, UndoPropertySeed, ::testing::ValuesIn(PropertySeeds()), SeedName);

class UndoPropertyFullPageSeed : public ::testing::TestWithParam<unsigned> {};
TEST_P(UndoPropertyFullPageSeed, SixtyEditsThatMakeAndEmptyPagesUndoneAndRedoneByteForByte) {
    CheckSeed(GetParam(), RunShape{true});
}
INSTANTIATE_TEST_SUITE_P(UndoProperty, UndoPropertyFullPageSeed, ::testing::ValuesIn(FullPageSeeds()),
                         SeedName);

// Runs of shorter typed paragraphs between typed page breaks: while the text is laid out again a
// page between two breaks stands empty for a moment, and moving the footnote must not drop it (it
// came back at the end, the pages in another order).
TEST(UndoProperty, PagesEmptiedBetweenPageBreaksComeBackInTheirOrder) {
    for (unsigned seed : {6u, 48u}) CheckSeed(seed, RunShape{true, 6, false, false});
}

// A header and footer change on every page whose new footers let the text leave the last page: undo
// gives that page, as the flow brings it back, its old header again.
TEST(UndoProperty, APageTheFlowBringsBackTakesItsHeaderBackOnUndo) {
    CheckSeed(67, RunShape{true, 12, true, false});
}

// Runs with notes inserted, whose areas the layout removes and makes again as their references
// move to another page and back: the areas come back under the ids they had.
TEST(UndoProperty, NoteAreasMadeAgainTakeBackTheirIds) {
    CheckSeed(2, RunShape{false, 12, true, true});
}

// The history keeps the newest 64 entries, and undo goes back through all of them. Most steps are
// one entry; a Backspace run that goes back over a paragraph end is two, so fewer steps may fit.
TEST(UndoProperty, AHundredEditsUndoTheNewestSixtyFour) {
    EditRun run(99);
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Edits(100), "");
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "");
    EXPECT_EQ(run.GetHistory().GetUndoneEntries(), 64) << run.GetLog();
}

// Text that grows onto a new page and text whose removal empties one: undo and redo make the page
// again with the frame ids it had.
TEST(UndoProperty, PagesTheTextFlowsOntoComeBackWithTheirFrameIds) {
    const struct {
        const char* what;
        bool grows;
    } cases[] = {{"a string typed at the end", true}, {"a block deleted over the last pages", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTalDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        TLTalOp* op = doc.m_pTalOp.get();
        FillPages(&doc, 3, 3, LastPageParagraphs(3, 3) + (c.grows ? 0 : 2));
        undoprop::LayOutWhole(&doc);
        TLPageArray* pages = doc.m_pBodyPages.get();
        const int before = int(pages->GetCount());
        undoprop::History history(&doc, op);
        history.Baseline();
        TLLine* first = pages->GetPage(3)->GetFirstLine();
        if (c.grows) {
            doc.m_pCaret->SetPosition(first, 0, CARET_SHOWN, FALSE, FALSE);
            const std::string text = std::string(kFillWords) + kFillWords + kFillWords + "\n";
            ASSERT_TRUE(undodrv::InsertString(op, (text + text + text + text).c_str()));
            undoprop::LayOutWhole(&doc);
            EXPECT_GT(int(pages->GetCount()), before);
        } else {
            TLLine* last = pages->GetPage(before)->GetLastLine();
            ASSERT_TRUE(undodrv::DeleteBlock(op, first, 0, last, WORD(last->GetCharCount() - 1)));
            undoprop::LayOutWhole(&doc);
            EXPECT_LT(int(pages->GetCount()), before);
        }
        history.Edited();
        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_EQ(history.GetUndone(), 1);
    }
}

// A block deleted over the last pages that reaches into the endnote text after the body text takes
// the notes it holds out of the count: undo counts them in again.
TEST(UndoProperty, NotesDeletedWithTheirTextComeBackIntoTheCount) {
    CheckSeed(4, RunShape{true, 12, true, true});
}
