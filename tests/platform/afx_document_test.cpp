#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "afx_test_support.h"

namespace {

using AfxDocumentTest = AfxTest;

// UpdateAllViews reaches OnUpdate of every view but the sender, with the hint as given.
TEST_F(AfxDocumentTest, UpdateAllViewsSkipsTheSender) {
    TestApp app;
    Start(app);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    context.m_pCurrentDoc = m_pDoc;
    auto* pSecond = static_cast<TestView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(nullptr, pSecond);
    m_pView->m_updates.clear();
    CCmdTarget hint;
    m_pDoc->UpdateAllViews(m_pView, 42, &hint);
    EXPECT_TRUE(m_pView->m_updates.empty());
    ASSERT_EQ(1u, pSecond->m_updates.size());
    EXPECT_EQ(m_pView, pSecond->m_updates[0].pSender);
    EXPECT_EQ(42, pSecond->m_updates[0].lHint);
    EXPECT_EQ(&hint, pSecond->m_updates[0].pHint);
}

// SaveModified asks only about a modified document and honours the answer: Yes saves (and fails
// when the save fails), No goes on unsaved, Cancel stops.
TEST_F(AfxDocumentTest, SaveModifiedHonoursYesNoCancel) {
    TestApp app;
    Start(app);
    m_pDoc->SetPathName(u"\\doc.tst", FALSE);
    struct Case {
        int nAnswer;
        BOOL bFailSave;
        BOOL bResult;
        BOOL bSaved;
    } cases[] = {
        {IDYES, FALSE, TRUE, TRUE},
        {IDYES, TRUE, FALSE, FALSE},
        {IDNO, FALSE, TRUE, FALSE},
        {IDCANCEL, FALSE, FALSE, FALSE},
    };
    std::string strFile = m_strRoot + "/data/doc.tst";
    for (const Case& c : cases) {
        std::filesystem::remove(strFile);
        m_pDoc->m_bFailSave = c.bFailSave;
        m_pDoc->SetModifiedFlag(TRUE);
        MessageBoxRecorder boxes;
        boxes.QueueResult(c.nAnswer);
        EXPECT_EQ(c.bResult, m_pDoc->SaveModified()) << c.nAnswer;
        ASSERT_GE(boxes.Boxes().size(), 1u);
        EXPECT_NE(std::u16string::npos, boxes.Boxes()[0].text.find(u"doc.tst"));
        EXPECT_EQ(UINT(MB_YESNOCANCEL), boxes.Boxes()[0].type & MB_TYPEMASK);
        EXPECT_EQ(c.bSaved, std::filesystem::exists(strFile)) << c.nAnswer;
        EXPECT_EQ(!c.bSaved, m_pDoc->IsModified()) << c.nAnswer;
    }
    m_pDoc->SetModifiedFlag(FALSE);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(m_pDoc->SaveModified());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A save that fails part way leaves the file that was there as it was, and says so.
TEST_F(AfxDocumentTest, FailedSaveKeepsThePreviousFile) {
    TestApp app;
    Start(app);
    m_pDoc->m_strText = u"first";
    ASSERT_TRUE(m_pDoc->DoSave(u"\\keep.tst"));
    m_pDoc->m_strText = u"second";
    m_pDoc->m_bFailSave = TRUE;
    m_pDoc->SetModifiedFlag(TRUE);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(m_pDoc->DoFileSave());
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(m_pDoc->IsModified());

    m_pDoc->m_bFailSave = FALSE;
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(m_pDoc->OnOpenDocument(u"\\keep.tst"));
    EXPECT_EQ(CString(u"first"), m_pDoc->m_strText);
}

// Files that cannot be read are reported and leave the document unmodified-empty; nothing crashes
// on a truncated file.
TEST_F(AfxDocumentTest, UnreadableFilesAreReported) {
    TestApp app;
    Start(app);
    std::filesystem::create_directories(m_strRoot + "/data");
    std::ofstream(m_strRoot + "/data/short.tst", std::ios::binary) << "\x10";
    for (LPCWSTR lpszPath : {u"\\missing.tst", u"\\short.tst"}) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(nullptr, app.OpenDocumentFile(lpszPath));
        EXPECT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(m_pFrame, AfxGetMainWnd());
    }
}

// SetPathName takes the title from the file name and enters the path in the recent-file list,
// which the application keeps in the profile across runs.
TEST_F(AfxDocumentTest, RecentFilesPersistThroughTheProfile) {
    {
        TestApp app;
        Start(app);
        for (LPCWSTR lpsz : {u"\\a.tst", u"\\b.tst", u"\\A.TST", u"\\c.tst", u"\\d.tst", u"\\e.tst"})
            m_pDoc->SetPathName(lpsz);
        EXPECT_EQ(CString(u"e.tst"), m_pDoc->GetTitle());
        m_pFrame->DestroyWindow();
        app.ExitInstance();
    }
    RegReloadStore();
    TestApp app;
    app.SetRegistryKey(u"QUORVEL\\TalWord");
    app.LoadStdProfileSettings(4);
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    const CRecentFileList& list = *app.m_pRecentFileList;
    ASSERT_EQ(4, list.GetSize());
    EXPECT_EQ(CString(u"\\e.tst"), list[0]);
    EXPECT_EQ(CString(u"\\d.tst"), list[1]);
    EXPECT_EQ(CString(u"\\c.tst"), list[2]);
    EXPECT_EQ(CString(u"\\A.TST"), list[3]);
    EXPECT_EQ(CString(u"\\e.tst"), app.GetProfileString(u"Recent File List", u"File1"));
}

}  // namespace
