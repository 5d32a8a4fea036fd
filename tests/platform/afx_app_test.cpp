#include <gtest/gtest.h>

#include "afx_test_support.h"

namespace {

using AfxAppTest = AfxTest;

// The whole single-document flow: start creates the template, File New the document, frame and
// view; a command and an update hint arrive; closing the frame ends the loop and everything goes
// away in order.
TEST_F(AfxAppTest, StartsRunsAndShutsDownInOrder) {
    TestApp app;
    TestFrame* pFrame = nullptr;
    TestView* pView = nullptr;
    CCmdTarget hint;
    size_t nUpdatesBefore = 0;
    Script({
        [&] {
            pFrame = static_cast<TestFrame*>(AfxGetMainWnd());
            pView = static_cast<TestView*>(pFrame->GetActiveView());
            EXPECT_TRUE(pFrame->IsWindowVisible());
            EXPECT_EQ(pFrame->GetActiveDocument(), pView->GetDocument());
            CString strTitle;
            pFrame->GetWindowText(strTitle);
            // Template 2 takes the program's document string: its title, then the untitled name.
            EXPECT_EQ(CString(u"텔비 워드 CE - 이름없음"), strTitle);
            g_afxLog.push_back("-- running");
            PostMessageW(pFrame->m_hWnd, WM_COMMAND, ID_ALL, 0);
        },
        [&] {
            nUpdatesBefore = pView->m_updates.size();
            pView->GetDocument()->UpdateAllViews(nullptr, 7, &hint);
            ASSERT_EQ(nUpdatesBefore + 1, pView->m_updates.size());
            EXPECT_EQ(7, pView->m_updates.back().lHint);
            EXPECT_EQ(&hint, pView->m_updates.back().pHint);
            g_afxLog.push_back("-- closing");
            PostMessageW(pFrame->m_hWnd, WM_CLOSE, 0, 0);
        },
    });
    EXPECT_EQ(0, AfxWinMain({}));
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    std::vector<std::string> expected = {
        "app InitInstance",
        // The empty command line is File New through the application's map.
        "doc created",
        "doc OnNewDocument",
        "doc DeleteContents",
        "view OnInitialUpdate",
        "view OnDraw",
        "-- running",
        "view ID_ALL",
        "-- closing",
        "view deleted",
        "doc DeleteContents",
        "doc deleted",
        // Destroyed inside its own WM_CLOSE handler, the frame is deleted once that has returned.
        "frame deleted",
        "app ExitInstance",
    };
    EXPECT_EQ(expected, g_afxLog);
}

// An unsaved document is asked about before the frame closes; Cancel keeps everything open.
TEST_F(AfxAppTest, ClosingAskedAboutUnsavedChanges) {
    TestApp app;
    Start(app);
    m_pDoc->SetModifiedFlag(TRUE);
    MessageBoxRecorder boxes;
    boxes.QueueResult(IDCANCEL);
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(UINT(MB_YESNOCANCEL), boxes.Boxes()[0].type & MB_TYPEMASK);
    EXPECT_EQ(m_pFrame, AfxGetMainWnd());

    boxes.QueueResult(IDNO);
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    EXPECT_EQ((std::vector<std::string>{"doc deleted", "frame deleted"}),
              std::vector<std::string>(g_afxLog.end() - 2, g_afxLog.end()));
}

// File New reuses the one document and frame after asking about unsaved changes; Cancel leaves
// the document as it was.
TEST_F(AfxAppTest, FileNewReusesTheSingleDocument) {
    TestApp app;
    Start(app);
    m_pDoc->m_strText = u"unsaved";
    m_pDoc->SetModifiedFlag(TRUE);
    MessageBoxRecorder boxes;
    boxes.QueueResult(IDCANCEL);
    boxes.QueueResult(IDNO);
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(CString(u"unsaved"), m_pDoc->m_strText);
    EXPECT_TRUE(m_pDoc->IsModified());

    g_afxLog.clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(CString(u""), m_pDoc->m_strText);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pFrame, AfxGetMainWnd());
    EXPECT_EQ(m_pDoc, m_pFrame->GetActiveDocument());
    EXPECT_EQ((std::vector<std::string>{"doc OnNewDocument", "doc DeleteContents", "view OnInitialUpdate"}),
              g_afxLog);
}

// A file named on the command line is opened instead of a new document; one that cannot be read
// ends the start.
TEST_F(AfxAppTest, CommandLineOpensTheNamedFile) {
    {
        TestApp app;
        Start(app);
        m_pDoc->m_strText = u"한글 text";
        ASSERT_TRUE(m_pDoc->DoSave(u"\\saved.tst"));
        m_pFrame->DestroyWindow();
    }
    {
        TestApp app;
        app.SetCommandLineArgs({u"\\saved.tst"});
        Start(app);
        EXPECT_EQ(CString(u"한글 text"), m_pDoc->m_strText);
        EXPECT_EQ(CString(u"saved.tst"), m_pDoc->GetTitle());
        m_pFrame->DestroyWindow();
    }
    {
        TestApp app;
        app.SetCommandLineArgs({u"\\missing.tst"});
        MessageBoxRecorder boxes;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(nullptr, app.m_pMainWnd);
    }
}

// When the queue runs dry the main frame and every window in it are asked to update their
// commands' states, before the loop waits.
TEST_F(AfxAppTest, IdleUpdatesReachTheFrameAndItsChildren) {
    TestApp app;
    Start(app);
    HWND hBar = Make(WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, m_pFrame->m_hWnd);
    Script({[] {}});
    app.Run();
    EXPECT_GE(Count(WM_IDLEUPDATECMDUI, hBar), 1);
}

}  // namespace
