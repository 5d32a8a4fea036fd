// A long document with tables anchored in its text emptied and brought back by undo, then saved: the
// pages the emptied text dropped are gone, and nothing the document or its history keeps names one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/file_dialog.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"

namespace {

class DroppedPagesSave : public ShellFixture {
  protected:
    // Whether every frame anchored in the text stands on a page of the document's body (its line
    // may not be laid out yet).
    static bool AnchoredFramesOnBodyPages() {
        TLPageArray* pages = Doc()->m_pBodyPages.get();
        TLFrameList* anchored = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = anchored->GetFirst(); f; f = anchored->GetNext(f)) {
            bool found = false;
            for (int n = 1; n <= int(pages->GetCount()) && !found; ++n)
                found = pages->GetPage(n) == f->m_pPage;
            if (!found) return false;
        }
        return true;
    }
    // The frames anchored in the text that do not stand on the body page of the line that anchors
    // them.
    static int AnchoredFramesAwayFromTheirLines() {
        std::map<DWORD, const TLPage*> anchorPages;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount(); ++i)
                if (l->GetNodeAt(i)->IsFrameAnchor()) anchorPages[l->GetNodeAt(i)->value] = l->GetPage();
        int away = 0;
        TLFrameList* anchored = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = anchored->GetFirst(); f; f = anchored->GetNext(f)) {
            auto it = anchorPages.find(f->m_nId);
            if (it == anchorPages.end() || it->second != f->m_pPage) ++away;
        }
        return away;
    }
};

}  // namespace

TEST_F(DroppedPagesSave, UndoOfAnEmptiedLongDocumentSavesWhole) {
    const std::u16string path = m_scratch.Name("long.zod");
    FileDialogRecorder dialogs;
    dialogs.QueueAnswer(path);
    int pagesBefore = 0, tablesBefore = 0;
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        for (int i = 0; i < 45; ++i) PressKey(VK_RETURN);
        PressChord({VK_CONTROL}, VK_HOME);
        PressKey('X');
    });
    Then([] {
        InsertTableAtCaret(View(), Op(), Doc(), 2, 2);
        Op()->SetActive()->LeaveTable(nullptr);
        TLLine* last = TLLine::GetLastLineOfFlow(Doc()->GetFirstTextLine());
        Op()->m_pCaret->SetPosition(last, 0, CARET_SHOWN, TRUE, FALSE);
    });
    // Seven doublings: about 128 pages, each with its table.
    for (int i = 0; i < 7; ++i)
        Then([] {
            PressChord({VK_CONTROL}, 'A');
            PressChord({VK_CONTROL}, 'C');
            PressChord({VK_CONTROL}, VK_END);
            PressChord({VK_CONTROL}, 'V');
        });
    Then([] { PressChord({VK_CONTROL}, VK_END); });  // lays the document out to its end
    Then([&] {
        pagesBefore = Doc()->GetBodyPageCount();
        tablesBefore = int(Doc()->m_pAnchoredFrames->GetCount());
        ASSERT_GT(pagesBefore, 66) << Doc()->m_nPendingPage;
        // Everything replaced by one letter drops every page but the first; two undos bring the
        // text and its tables back.
        PressChord({VK_CONTROL}, 'A');
        PressKey('Q');
        PressChord({VK_CONTROL}, 'Z');
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_EQ(int(Doc()->m_pAnchoredFrames->GetCount()), tablesBefore);
        EXPECT_TRUE(AnchoredFramesOnBodyPages());
        PostCommand(ID_FILE_SAVE_AS);
    });
    Then([&] {
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Doc()->GetBodyPageCount(), pagesBefore);
        EXPECT_EQ(AnchoredFramesAwayFromTheirLines(), 0);
    });
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    // The saved document opens with every table on the page its text puts it on.
    Then([&] {
        EXPECT_EQ(Doc()->GetBodyPageCount(), pagesBefore);
        EXPECT_EQ(int(Doc()->m_pAnchoredFrames->GetCount()), tablesBefore);
        EXPECT_EQ(AnchoredFramesAwayFromTheirLines(), 0);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run({path}), 0);
}
