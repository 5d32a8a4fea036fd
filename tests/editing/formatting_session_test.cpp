// A writer's session through the context's operations: a paragraph typed on each of two pages, a
// word made bold, a paragraph centred and page 2 deleted; each leaves its own undo entry, and the
// whole history undoes and redoes byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/format/para_att.h"
#include "undo/undo_manager.h"

namespace {

int TopCode(CTalDoc& doc) {
    const TLUndoEntry* top = doc.m_pUndoManager->GetUndoTop();
    return top ? top->code : 0;
}

}  // namespace

TEST(FormattingSession, TypeBoldCentreDeletePageUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    TLCaret* caret = doc.m_pCaret.get();
    // Page 2 made before the history starts: a page the typesetter adds while text is typed gets a
    // new frame id each time it is made, so its bytes could not come back by redoing.
    ASSERT_EQ(op->InsertNewPage(1, FALSE), 2);
    doc.m_pUndoManager->Reset();
    undoprop::History history(&doc, op);

    auto session = [&](auto edited, bool deletePage) {
        const struct {
            int page;
            const char* text;
        } paragraphs[] = {{1, "first words of the text\n"}, {2, "second page words\n"}};
        for (const auto& p : paragraphs) {
            caret->SetAnchor(nullptr, 0);
            caret->SetPosition(doc.m_pBodyPages->GetPage(p.page)->GetFirstLine(), 0, CARET_SHOWN, TRUE,
                               FALSE);
            op->DoInsertString(p.text, int(strlen(p.text)), TRUE);
            EXPECT_EQ(TopCode(doc), 8219);
            edited();
        }

        // The second word of the text made bold.
        TLLine* first = doc.GetFirstTextLine();
        caret->SetAnchor(first, 6);
        caret->SetPosition(first, 11, CARET_SELECTION, FALSE, FALSE);
        op->ToggleCharStyle(0x8000);
        EXPECT_EQ(TopCode(doc), 8478);
        edited();

        // The first paragraph centred from the caret in it.
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(first, 2, CARET_SHOWN, FALSE, FALSE);
        op->SetParaAlign(PA_CENTER);
        EXPECT_EQ(TopCode(doc), 8479);
        edited();
        if (!deletePage) return;

        ASSERT_EQ(op->DeletePage(&doc, 2, 2, TRUE), 1);
        EXPECT_EQ(TopCode(doc), 8399);
        edited();
        EXPECT_EQ(doc.m_pBodyPages->GetCount(), 1);
    };
    // The attribute tables keep every entry once made; a first run fills them, so that the
    // comparisons see the nodes' and lines' indices alone.
    session([] {}, false);
    while (doc.m_pUndoManager->CanUndo()) ASSERT_TRUE(doc.m_pUndoManager->Undo(op));
    history.Baseline();
    session([&] { history.Edited(); }, true);

    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 5);
}
