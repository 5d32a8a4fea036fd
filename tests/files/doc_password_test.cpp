// Password-protected documents: a committed file opens with its password, a protected document saved
// again stays protected, and a wrong or cancelled password leaves the document that was open.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/password_answers.h"
#include "common/scoped_host.h"
#include "common/scratch_dir.h"
#include "common/text_doc.h"
#include "files/password.h"
#include "model/settings/app_env.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

namespace {

const char16_t kPassword[] = u"텔비나루";
const char16_t kMismatch[] = u"암호가 일치하지 않습니다.";

class DocPassword : public ::testing::Test {
  protected:
    void Answer(const std::u16string& text) { AnswerPassword(m_driver, text); }
    void Cancel() { CancelPassword(m_driver); }
    // A two-page document keyed with the password, saved to path.
    void WriteProtected(const std::u16string& path) {
        SampleDoc sample;
        const std::string bytes = WideToCp949(kPassword);
        ASSERT_TRUE(ComputeDigest(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size()),
                                  sample.doc.m_abPwDigest, &sample.doc.m_bPwCheck));
        sample.doc.m_dwFlags |= DOC_PASSWORD;
        ASSERT_TRUE(sample.doc.DoSave(path.c_str()));
    }
    static void ExpectSample(CTalDoc& doc) {
        ASSERT_EQ(doc.GetBodyPageCount(), 2);
        EXPECT_EQ(LineText(doc.m_pBodyPages->GetPage(2)->GetFirstLine()), "gh\n");
        EXPECT_TRUE(doc.m_dwFlags & DOC_PASSWORD);
    }

    ScopedHost m_host{640, 480};
    ScratchDir m_dir;
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    ScopedOverride<BYTE> m_backup{g_AppEnv.m_byGeneral[ENV_BACKUP], BYTE(0)};
};

}  // namespace

// The committed file was written by this program; a change of the digest's constants would lock it.
TEST_F(DocPassword, CommittedFileOpensWithItsPassword) {
    const std::string fixture = std::string(TAL_FIXTURES_DIR) + "/files/protected.zod";
    const std::string copy = m_dir.Path("protected.zod");
    std::filesystem::copy_file(fixture, copy);
    CTalDoc doc;
    Answer(kPassword);
    ASSERT_TRUE(doc.OnOpenDocument(m_dir.Name("protected.zod").c_str()));
    EXPECT_TRUE(m_boxes.Boxes().empty());
    ExpectSample(doc);
}

// Saved again, a protected document keeps its digest: the same password opens the new file.
TEST_F(DocPassword, ProtectedDocumentSavedAgainStaysProtected) {
    const std::u16string a = m_dir.Name("a.zod"), b = m_dir.Name("b.zod");
    WriteProtected(a);
    CTalDoc doc;
    Answer(u"wrong password");
    Answer(kPassword);
    ASSERT_TRUE(doc.OnOpenDocument(a.c_str()));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, kMismatch);
    ASSERT_TRUE(doc.DoSave(b.c_str()));
    doc.OnNewDocument();
    Answer(kPassword);
    ASSERT_TRUE(doc.OnOpenDocument(b.c_str()));
    ExpectSample(doc);
}

// Three wrong answers, or Cancel at the first prompt, fail the open before the open document loses
// anything: its pages (the very lines), flags and state stay. Nothing is shown past the mismatch
// messages and the one report of the refused open; the file is not touched.
TEST_F(DocPassword, WrongOrCancelledPasswordFailsTheOpen) {
    const std::u16string a = m_dir.Name("a.zod");
    WriteProtected(a);
    const auto before = std::filesystem::last_write_time(m_dir.Path("a.zod"));
    SampleDoc open;
    const BOOL modified = open.doc.IsModified();
    struct Case {
        const char* name;
        int wrong;  // wrong answers before giving up; Cancel when 0
    };
    for (const Case& c : {Case{"three wrong", 3}, Case{"cancel", 0}}) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        for (int i = 0; i < c.wrong; ++i) Answer(u"not this one");
        if (c.wrong == 0) Cancel();
        EXPECT_FALSE(open.doc.OnOpenDocument(a.c_str()));
        int mismatches = 0;
        for (const MessageBoxRecorder::Box& box : m_boxes.Boxes()) mismatches += box.text == kMismatch;
        EXPECT_EQ(mismatches, c.wrong);
        EXPECT_EQ(m_boxes.Boxes().size(), size_t(c.wrong + 1));
        ASSERT_EQ(open.doc.GetBodyPageCount(), 2);
        EXPECT_EQ(open.doc.m_pBodyPages->GetPage(2)->GetFirstLine(), open.gh);
        EXPECT_EQ(LineText(open.gh), "gh\n");
        EXPECT_FALSE(open.doc.m_dwFlags & DOC_PASSWORD);
        EXPECT_EQ(open.doc.IsModified(), modified);
    }
    EXPECT_EQ(std::filesystem::last_write_time(m_dir.Path("a.zod")), before);
}

// Reopening the file the document holds, the prompt cancelled: the document goes on with its file,
// and saves into it.
TEST_F(DocPassword, CancelledReopenOfItsOwnFileKeepsTheFile) {
    const std::u16string a = m_dir.Name("a.zod");
    WriteProtected(a);
    CTalDoc doc;
    Answer(kPassword);
    ASSERT_TRUE(doc.OnOpenDocument(a.c_str()));
    doc.SetPathName(a.c_str(), FALSE);
    Cancel();
    EXPECT_FALSE(doc.OnOpenDocument(a.c_str()));
    ExpectSample(doc);
    ASSERT_NE(doc.GetStorage(), nullptr);
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    doc.SetStorage(nullptr);
    CTalDoc again;
    Answer(kPassword);
    ASSERT_TRUE(again.OnOpenDocument(a.c_str()));
    ExpectSample(again);
}
