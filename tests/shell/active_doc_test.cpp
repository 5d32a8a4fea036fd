/*
 * Checks the global lookups that lead from the application's main window to its active view and on
 * to that view's document, context and caret. The fixture joins an application, a frame and the
 * view and document of ViewTest; SetMainWnd and SetActiveView complete the chain. The lookup by
 * serial number needs neither of them.
 */
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "platform/afx/win_app.h"
#include "shell/active_doc.h"
#include "shell/main_frame.h"

// The chain starts at the application's main window: a frame without a window stands for it.
class ActiveDoc : public ViewTest {
  protected:
    void TearDown() override {
        // Members are destroyed in reverse order, frame before app, so without this the
        // application would still point at a frame already gone.
        app.m_pMainWnd = nullptr;
        ViewTest::TearDown();
    }
    void SetMainWnd(CWnd* wnd) { app.m_pMainWnd = wnd; }
    CWinApp app{u"test"};
    CMainFrame frame;
};

TEST_F(ActiveDoc, ChainFromTheMainWindow) {
    EXPECT_EQ(GetActiveDocument(), nullptr);
    EXPECT_EQ(GetActiveView(), nullptr);
    EXPECT_EQ(GetActiveTalOp(), nullptr);
    EXPECT_EQ(GetActiveCaret(), nullptr);
    EXPECT_EQ(FindDocumentByPath(u"a.zod"), nullptr);
    SetMainWnd(&frame);
    EXPECT_EQ(GetActiveDocument(), nullptr);  // no view yet

    TLTalOp* op = Show(1);
    frame.SetActiveView(view.get());
    EXPECT_EQ(GetActiveDocument(), &d.doc);
    EXPECT_EQ(GetActiveView(), view.get());
    EXPECT_EQ(GetActiveTalOp(), op);
    EXPECT_NE(op, d.doc.m_pTalOp.get());  // the view's own context
    EXPECT_EQ(GetActiveCaret(), d.doc.m_pCaret.get());
    EXPECT_EQ(GetPageByNumber(1, nullptr), d.doc.m_pBodyPages->GetPage(1));
}

TEST_F(ActiveDoc, PathsIgnoreCaseAndFallBackToTheTitle) {
    SetMainWnd(&frame);
    Show(1);
    frame.SetActiveView(view.get());
    // Without a path the title stands for the document: every document has the program's name.
    d.doc.SetTitle(u"Untitled");
    // No path is set yet, so the program's name matches, here in another case, in spite of the
    // title just given.
    EXPECT_EQ(FindDocumentByPath(u"텔비 워드 ce"), &d.doc);
    d.doc.SetPathName(u"\\My Documents\\Report.zod");
    EXPECT_EQ(FindDocumentByPath(u"\\my documents\\REPORT.ZOD"), &d.doc);
    // Once a path is set, the name no longer finds the document.
    EXPECT_EQ(FindDocumentByPath(u"텔비 워드 CE"), nullptr);
}

TEST_F(ActiveDoc, DocumentsBySerialNumber) {
    EXPECT_EQ(FindDocumentById(0), nullptr);
    EXPECT_EQ(FindDocumentById(d.doc.m_nSerialNo), &d.doc);
    DWORD gone = 0;
    {
        CTalDoc other;
        gone = other.m_nSerialNo;
        // Numbers grow with each document made here, and leaving the scope takes the number out of
        // the lookup.
        EXPECT_GT(gone, d.doc.m_nSerialNo);
        EXPECT_EQ(FindDocumentById(gone), &other);
    }
    EXPECT_EQ(FindDocumentById(gone), nullptr);
}

TEST_F(ActiveDoc, TheDocumentsContextForgetsADestroyedView) {
    Show(1);
    // The view works with a context of its own, so the document's context is pointed at it by
    // hand.
    d.doc.m_pTalOp->m_pView = view.get();
    view.reset();
    EXPECT_EQ(d.doc.m_pTalOp->m_pView, nullptr);
}
