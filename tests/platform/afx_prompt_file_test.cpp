#include <gtest/gtest.h>

#include <filesystem>

#include "afx_test_support.h"
#include "platform/win/file_dialog.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"

namespace {

using AfxPromptFileTest = AfxTest;

// Save As and File Open ask for the name with the file dialog, which offers the template's type
// and all files; Cancel changes nothing.
TEST_F(AfxPromptFileTest, SaveAsAndOpenAskTheFileDialog) {
    TestApp app;
    Start(app);
    app.m_pTemplate->m_strDocStrings = u"\nTest\nTest\n테스트 문서 (*.tst)\n.tst";
    // A name without a folder goes to the user's documents.
    std::filesystem::create_directories(m_strRoot + "/docs");
    SetUserDocumentsDir(m_strRoot + "/docs");
    std::u16string strDocs = Utf8ToUtf16(m_strRoot + "/docs");
    FileDialogRecorder rec;
    rec.QueueAnswer(u"report");
    m_pDoc->m_strText = u"보고서";
    ASSERT_TRUE(m_pDoc->DoSave(nullptr));
    EXPECT_TRUE(std::filesystem::exists(m_strRoot + "/docs/report.tst"));
    EXPECT_EQ(std::u16string(m_pDoc->GetPathName()), strDocs + u"/report.tst");
    ASSERT_EQ(rec.Requests().size(), 1u);
    const FileDialogRequest& save = rec.Requests()[0];
    EXPECT_TRUE(save.bSave);
    EXPECT_NE(save.dwFlags & OFN_OVERWRITEPROMPT, 0u);
    ASSERT_EQ(save.filters.size(), 2u);
    EXPECT_EQ(save.filters[0].first, u"테스트 문서 (*.tst)");
    EXPECT_EQ(save.filters[0].second, u"*.tst");
    EXPECT_EQ(save.filters[1].second, u"*.*");

    rec.QueueCancel();
    EXPECT_FALSE(m_pDoc->DoSave(nullptr));

    // A file already open would only be shown: the document moves to another name first.
    m_pDoc->SetPathName(u"\\other.tst", FALSE);
    m_pDoc->m_strText.Empty();
    rec.QueueAnswer(u"report");
    app.OnFileOpen();
    ASSERT_EQ(rec.Requests().size(), 3u);
    EXPECT_FALSE(rec.Requests()[2].bSave);
    EXPECT_NE(rec.Requests()[2].dwFlags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(std::u16string(m_pDoc->m_strText), u"보고서");
    SetUserDocumentsDir("");
}

}  // namespace
