// Undo and redo give back the document byte for byte: seeded runs of mixed edits on a three-page
// document with a footnote, a bookmark and an inline frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/frame_list.h"
#include "model/document/line_list.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "undo_drivers.h"

namespace {

// A new document's text: pages of paragraphs, each page but the last ending with a page break. The
// pages are filled to less than half, so that the edits neither push text onto new pages nor empty a
// page (undo takes a page made for overflowing text away again, but redo makes it anew, with new
// frame ids).
void FillPages(CTalDoc* doc, int pages, int paragraphs) {
    TLLine* line = doc->m_pBodyPages->GetPage(1)->GetFirstLine();
    TLCharNodeArray* nodes = line->EnsureNodes();
    nodes->RemoveAll();
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    for (int page = 0; page < pages; ++page) {
        for (int p = 0; p < paragraphs; ++p) {
            for (int w = 0; w < 6; ++w)
                for (char c : words) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, BYTE(c)});
            const bool breaks = p == paragraphs - 1 && page < pages - 1;
            nodes->Add(TLCharNode{NODE_CHAR, BYTE(breaks ? NODE_PAGE_BREAK : 0), 0, 10});
        }
    }
    line->SetFlag(LF_DIRTY, 1);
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
    FillPages(&doc, 3, 3);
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

// One seeded run of edits: the document, the generator and the snapshots.
class EditRun {
  public:
    explicit EditRun(unsigned seed) : m_rng(seed), m_history(&m_doc, nullptr) {}

    // Three pages of text with a footnote, a bookmark and an inline text box; the attributes the
    // edits use are in the tables before the baseline.
    bool Setup() {
        if (!m_doc.OnNewDocument()) return false;
        m_op = m_doc.m_pTalOp.get();
        m_history = undoprop::History(&m_doc, m_op);
        FillPages(&m_doc, 3, 3);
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
        m_history.Baseline();
        return true;
    }

    // One edit of a random kind; false when it could not be made (nothing changed then).
    bool Edit(std::string* what) {
        TLLine* line = nullptr;
        WORD index = 0;
        int kind = Pick(0, 11);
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
                return undodrv::ApplyHeaderFooter(m_op, first, Pick(first, count), Pick(1, 3), -1,
                                                  Pick(4, 12) * 100);
            }
            default: {  // pages inserted or deleted
                const int count = int(m_doc.m_pBodyPages->GetCount());
                if (count > 3 && Pick(0, 1)) {
                    const int first = Pick(2, count);
                    return undodrv::DeletePages(m_op, first, first);
                }
                return undodrv::InsertPages(m_op, Pick(1, count), Pick(1, 2));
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

    // A place in the body text before the last line feed of its line.
    bool PickPlace(TLLine** line, WORD* index) {
        const std::vector<TLLine*> lines = Lines();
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
};

}  // namespace

// The seeds of the property: 1 to 200, or the range TAL_UNDO_SEEDS names ("first-last", as
// scripts/soak sets it). Each seed is a test of its own, named by its number.
std::vector<unsigned> PropertySeeds() {
    unsigned first = 1, last = 200;
    if (const char* range = getenv("TAL_UNDO_SEEDS")) {
        if (sscanf(range, "%u-%u", &first, &last) != 2 || last < first) {
            fprintf(stderr, "TAL_UNDO_SEEDS=%s: want first-last\n", range);
            first = 1, last = 200;
        }
    }
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    return seeds;
}

class UndoPropertySeed : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoPropertySeed, SixtyEditsUndoneAndRedoneByteForByte) {
    EditRun run(GetParam());
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Edits(60), "");
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "") << "seed " << GetParam() << ", edits:" << run.GetLog();
}

INSTANTIATE_TEST_SUITE_P(UndoProperty, UndoPropertySeed, ::testing::ValuesIn(PropertySeeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });

TEST(UndoProperty, AHundredEditsUndoTheNewestSixtyFour) {
    EditRun run(99);
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Edits(100), "");
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "");
    EXPECT_EQ(run.GetHistory().GetUndone(), 64);
}
