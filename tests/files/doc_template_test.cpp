#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "common/scoped_state.h"
#include "common/scratch_dir.h"
#include "files/dlg_convert_progress.h"
#include "files/doc_template.h"
#include "files/tal_version.h"
#include "model/base/open_flags.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "platform/win/shell.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"
#include "version_fixture.h"

namespace {

// A document whose load is a stand-in: it notes the paths it is asked to open and succeeds, so that
// the template's own decisions show.
class ProbeDoc : public CTalDoc {
    DECLARE_DYNCREATE(ProbeDoc)
  public:
    BOOL OnOpenDocument(LPCWSTR lpszPathName) override {
        s_opened.push_back(lpszPathName);
        return TRUE;
    }
    BOOL OnNewDocument() override {
        s_nNew++;
        s_bFlagsAtNew = g_bImporting && g_bNoUndo && g_bOpening;
        return CTalDoc::OnNewDocument();
    }
    static void Reset() {
        s_opened.clear();
        s_nNew = 0;
        s_bFlagsAtNew = FALSE;
    }

    static inline std::vector<std::u16string> s_opened;
    static inline int s_nNew = 0;
    static inline BOOL s_bFlagsAtNew = FALSE;
};
IMPLEMENT_DYNCREATE(ProbeDoc, CTalDoc)

class ProbeView : public CView {
    DECLARE_DYNCREATE(ProbeView)
  public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(ProbeView, CView)

class ProbeFrame : public CFrameWnd {
    DECLARE_DYNCREATE(ProbeFrame)
};
IMPLEMENT_DYNCREATE(ProbeFrame, CFrameWnd)

const std::u16string kConvertFailure = u"파일을 변환하는 중 오류가 발생하였습니다.";

// A headless application with the document template, a folder for documents and a temporary folder
// of its own, so that a conversion file left behind shows.
class DocTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_pTemplate = new TLDocTemplate(2, RUNTIME_CLASS(ProbeDoc), RUNTIME_CLASS(ProbeFrame),
                                        RUNTIME_CLASS(ProbeView));
        m_app.AddDocTemplate(m_pTemplate);
        ProbeDoc::Reset();
        SHAddToRecentDocs(SHARD_PATHW, nullptr);
    }

    // The first document, new and empty, as File New makes it.
    ProbeDoc* Start() {
        CTalDoc* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
        EXPECT_NE(nullptr, pDoc);
        EXPECT_NE(nullptr, m_app.m_pMainWnd);
        ProbeDoc::Reset();
        return static_cast<ProbeDoc*>(pDoc);
    }

    ScopedHost m_screen{640, 480};
    ScratchDir m_docs;
    ScratchDir m_temp;
    ScopedEnv m_tmpdir{"TMPDIR", m_temp.Root().c_str()};
    CWinApp m_app{u"DocTemplateTest"};
    TLDocTemplate* m_pTemplate = nullptr;
};

const std::string kDocTemplatePad(40, 'x');

// The extension after the last dot decides, in any case: HWP and text files are imported into a new
// document under the open flags, everything else is opened as our own document.
TEST_F(DocTemplateTest, DispatchByTheExtensionAfterTheLastDot) {
    enum Road { kOpen, kHwp, kText };
    struct Case {
        const char* pszName;
        Road road;
    } cases[] = {
        {"a.HWP", kHwp},  {"b.Hwp", kHwp},       {"c.hwp", kHwp},    {"d.Txt", kText},
        {"e.TXT", kText}, {"myhwp", kOpen},      {"x.myhwp", kOpen}, {"mytxt", kOpen},
        {"noext", kOpen}, {"v1.hwp.zod", kOpen}, {".hwp", kHwp},     {"f.", kOpen},
    };
    ProbeDoc* pDoc = Start();
    for (const Case& c : cases) {
        // Text files are empty: the text import takes them without inserting anything.
        std::u16string path = WriteFlat(
            m_docs, c.pszName, c.road == kText ? std::string() : Signature("5.00") + kDocTemplatePad);
        ProbeDoc::Reset();
        SHAddToRecentDocs(SHARD_PATHW, nullptr);
        ScopedOverride tables(g_bImportingTables, TRUE);
        MessageBoxRecorder boxes;
        CTalDoc* pResult = m_pTemplate->OpenDocumentFile(path.c_str());
        EXPECT_FALSE(g_bImporting || g_bNoUndo || g_bOpening) << c.pszName;
        // An import clears the table flag too, whatever set it.
        EXPECT_EQ(c.road == kOpen, bool(g_bImportingTables)) << c.pszName;
        switch (c.road) {
            case kOpen:
                EXPECT_EQ(pDoc, pResult) << c.pszName;
                EXPECT_EQ(std::vector<std::u16string>{path}, ProbeDoc::s_opened) << c.pszName;
                EXPECT_EQ(0, ProbeDoc::s_nNew) << c.pszName;
                EXPECT_TRUE(boxes.Boxes().empty()) << c.pszName;
                break;
            case kHwp:
                // Too short for an HWP document: the import fails on the new empty document made
                // first, and the open's message is shown once.
                EXPECT_EQ(nullptr, pResult) << c.pszName;
                EXPECT_EQ(1, ProbeDoc::s_nNew) << c.pszName;
                EXPECT_TRUE(ProbeDoc::s_bFlagsAtNew) << c.pszName;
                EXPECT_TRUE(ProbeDoc::s_opened.empty()) << c.pszName;
                ASSERT_EQ(1u, boxes.Boxes().size()) << c.pszName;
                EXPECT_EQ(u"문서를 열 수 없습니다.", boxes.Boxes()[0].text);
                EXPECT_TRUE(GetShellRecentDocs().empty()) << c.pszName;
                break;
            case kText:
                EXPECT_EQ(pDoc, pResult) << c.pszName;
                EXPECT_EQ(1, ProbeDoc::s_nNew) << c.pszName;
                EXPECT_TRUE(ProbeDoc::s_bFlagsAtNew) << c.pszName;
                EXPECT_TRUE(ProbeDoc::s_opened.empty()) << c.pszName;
                EXPECT_TRUE(boxes.Boxes().empty()) << c.pszName;
                EXPECT_EQ(std::vector<std::u16string>{path}, GetShellRecentDocs()) << c.pszName;
                break;
        }
    }
}

// What the version check does with every kind of file: which files reach the load, and the message
// of each refusal. No conversion file is left in the temporary folder.
TEST_F(DocTemplateTest, VersionCheckBeforeTheLoad) {
    struct Case {
        const char* pszName;
        std::string strBytes;
        bool bLoaded;
        std::u16string strMessage;  // empty: no message
    };
    std::string strNearMiss = Signature("4.50");
    strNearMiss[9] ^= 1;
    const std::vector<Case> cases = {
        {"current.zod", Signature("5.00") + kDocTemplatePad, true, u""},
        {"empty.zod", "", true, u""},
        // Newer generations reach the load, whose signature check refuses them.
        {"v6.zod", Signature("6.00") + kDocTemplatePad, true, u""},
        {"v8.zod", Signature("8.00") + kDocTemplatePad, true, u""},
        {"v45.zod", Signature("4.50") + kDocTemplatePad, false, u"텔비나루 95/4.5" + kConvertFailure},
        {"v40.zod", Signature("4.00") + kDocTemplatePad, false, u"텔비나루 4.0" + kConvertFailure},
        {"v30.zod", Signature("3.00") + kDocTemplatePad, false, u"텔비나루 3.0" + kConvertFailure},
        {"v20.zod", Signature("2.00") + kDocTemplatePad, false, u"텔비나루 2.0" + kConvertFailure},
        {"qzb.zod", std::string("QZB\0", 4) + kDocTemplatePad, false, u"텔비나루 1.0" + kConvertFailure},
        {"qzbx.zod", std::string("QZBX\0", 5) + kDocTemplatePad, false, u"텔비 워드 문서가 아닙니다."},
        {"near.zod", strNearMiss + kDocTemplatePad, false, u"텔비 워드 문서가 아닙니다."},
        {"text.zod", "Just some text that is long enough to be a header", false,
         u"텔비 워드 문서가 아닙니다."},
    };
    ProbeDoc* pDoc = Start();
    auto check = [&](const std::u16string& path, bool bLoaded, const std::u16string& strMessage,
                     const std::string& strName) {
        ProbeDoc::Reset();
        MessageBoxRecorder boxes;
        CTalDoc* pResult = m_pTemplate->OpenDocumentFile(path.c_str());
        EXPECT_EQ(bLoaded ? pDoc : nullptr, pResult) << strName;
        EXPECT_EQ(bLoaded, ProbeDoc::s_opened == std::vector<std::u16string>{path}) << strName;
        if (bLoaded) ProbeDoc::s_opened.clear();
        EXPECT_TRUE(ProbeDoc::s_opened.empty()) << strName;
        if (strMessage.empty()) {
            EXPECT_TRUE(boxes.Boxes().empty()) << strName;
        } else {
            ASSERT_EQ(1u, boxes.Boxes().size()) << strName;
            EXPECT_EQ(strMessage, boxes.Boxes()[0].text) << strName;
        }
        EXPECT_TRUE(m_temp.Files().empty()) << strName;
    };
    for (const Case& c : cases)
        check(WriteFlat(m_docs, c.pszName, c.strBytes), c.bLoaded, c.strMessage, c.pszName);
    check(WriteCompound(m_docs, "compound.zod", {{u"Contents", Signature("5.00") + std::string(19, '\0')}}),
          true, u"", "compound");
    // A compound file without "Contents" is another program's, unless it holds a document's streams;
    // one that begins as a compound file and does not open as one is a document cut short.
    const std::u16string damaged = u"문서가 손상되어 열 수 없습니다.";
    check(WriteCompound(m_docs, "nocontents.zod", {{u"PAGE0", "x"}}), false, u"텔비 워드 문서가 아닙니다.",
          "no Contents");
    check(WriteCompound(
              m_docs, "lostcontents.zod",
              {{u"PAGE0", "x"}, {u"MasterPAGE0", "x"}, {u"Attribute", "x"}, {u"Anchored Frame", "x"}}),
          false, damaged, "lost Contents");
    const std::u16string cut = WriteCompound(m_docs, "cut.zod", {{u"Contents", Signature("5.00")}});
    const std::filesystem::path cutPath = m_docs.Path("cut.zod");
    std::filesystem::resize_file(cutPath, std::filesystem::file_size(cutPath) / 2);
    check(cut, false, damaged, "cut short");
    check(m_docs.Name("missing.zod"), false, u"파일을 열 수 없습니다.", "missing");
}

// A refused old document leaves the current one as it was: same contents, name and unsaved changes.
TEST_F(DocTemplateTest, RefusedOldDocumentKeepsTheCurrentOne) {
    ProbeDoc* pDoc = Start();
    std::u16string current = WriteFlat(m_docs, "current.zod", Signature("5.00") + kDocTemplatePad);
    ASSERT_EQ(pDoc, m_pTemplate->OpenDocumentFile(current.c_str()));
    pDoc->m_strComment = u"old contents";
    pDoc->SetModifiedFlag(TRUE);
    std::u16string old = WriteFlat(m_docs, "old.zod", Signature("3.00") + kDocTemplatePad);
    ProbeDoc::Reset();
    MessageBoxRecorder boxes;
    boxes.QueueResult(IDNO);  // do not save the changes
    EXPECT_EQ(nullptr, m_pTemplate->OpenDocumentFile(old.c_str()));
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(u"텔비나루 3.0" + kConvertFailure, boxes.Boxes()[1].text);
    EXPECT_TRUE(ProbeDoc::s_opened.empty());
    EXPECT_EQ(0, ProbeDoc::s_nNew);
    EXPECT_EQ(CString(u"old contents"), pDoc->m_strComment);
    EXPECT_EQ(CString(current.c_str()), pDoc->GetPathName());
    EXPECT_TRUE(pDoc->IsModified());
}

// Declining to save changes keeps the current document on every road: nothing is opened, made or
// imported into it, and the open flags are clear again.
TEST_F(DocTemplateTest, DecliningToSaveKeepsTheCurrentDocument) {
    ProbeDoc* pDoc = Start();
    const char* names[] = {"other.zod", "other.hwp", "other.txt"};
    for (const char* pszName : names) {
        std::u16string path = WriteFlat(m_docs, pszName, "");
        pDoc->m_strComment = u"unsaved";
        pDoc->SetModifiedFlag(TRUE);
        ProbeDoc::Reset();
        MessageBoxRecorder boxes;
        boxes.QueueResult(IDCANCEL);
        EXPECT_EQ(pDoc, m_pTemplate->OpenDocumentFile(path.c_str())) << pszName;
        ASSERT_EQ(1u, boxes.Boxes().size()) << pszName;  // the question only, no import's message
        EXPECT_EQ(UINT(MB_YESNOCANCEL), boxes.Boxes()[0].type & MB_TYPEMASK);
        EXPECT_TRUE(ProbeDoc::s_opened.empty()) << pszName;
        EXPECT_EQ(0, ProbeDoc::s_nNew) << pszName;
        EXPECT_TRUE(pDoc->IsModified()) << pszName;
        EXPECT_EQ(CString(u"unsaved"), pDoc->m_strComment) << pszName;
        EXPECT_FALSE(g_bImporting || g_bNoUndo || g_bOpening) << pszName;
    }
    pDoc->SetModifiedFlag(FALSE);
}

// The converted file goes once the document has moved into storage of its own; a document opened
// after a converted one is of the current generation, and its file stays where it is.
TEST_F(DocTemplateTest, OnlyTheConvertedFileIsDeleted) {
    ProbeDoc* pDoc = Start();
    std::u16string converted = WriteFlat(m_temp, "converted", Signature("5.00") + kDocTemplatePad);
    pDoc->SetPathName(converted.c_str(), FALSE);
    pDoc->m_nSaveFormat = 1;
    pDoc->SetModifiedFlag(TRUE);
    m_pTemplate->FinishOpen(nullptr, pDoc, m_docs.Name("source.zod").c_str());
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path("converted")));
    EXPECT_FALSE(pDoc->IsModified());

    pDoc->m_nSaveFormat = 1;  // as the converted document left it
    std::u16string current = WriteFlat(m_docs, "current.zod", Signature("5.00") + kDocTemplatePad);
    ASSERT_EQ(pDoc, m_pTemplate->OpenDocumentFile(current.c_str()));
    EXPECT_TRUE(std::filesystem::exists(m_docs.Path("current.zod")));
    EXPECT_EQ(0, pDoc->m_nSaveFormat);
    EXPECT_EQ(CString(current.c_str()), pDoc->GetPathName());
    EXPECT_EQ(CString(current.c_str()), pDoc->m_strSourcePath);

    pDoc->m_nSaveFormat = 1;
    ASSERT_EQ(pDoc, m_pTemplate->OpenDocumentFile(nullptr));
    EXPECT_EQ(0, pDoc->m_nSaveFormat);
    EXPECT_TRUE(std::filesystem::exists(m_docs.Path("current.zod")));
}

// The progress window: dialog 130 over its parent with the bar bound to its member, and the
// conversion's window only while the verbose settings name a live parent.
TEST(ConvertProgress, WindowOverTheVerboseParent) {
    const ScopedHost screen(800, 600);
    HWND hParent = ScopedHost::PlainWindow(600, 300);
    {
        TLDlgConvertProgress dialog(CWnd::FromHandle(hParent));
        ASSERT_TRUE(IsWindow(dialog.GetSafeHwnd()));
        EXPECT_TRUE(IsWindowVisible(dialog.GetSafeHwnd()));
        EXPECT_EQ(hParent, GetParent(dialog.GetSafeHwnd()));
        RECT rcParent, rcDialog;
        GetWindowRect(hParent, &rcParent);
        GetWindowRect(dialog.GetSafeHwnd(), &rcDialog);
        EXPECT_NEAR(rcParent.left + rcParent.right, rcDialog.left + rcDialog.right, 2);
        EXPECT_NEAR(rcParent.top + rcParent.bottom, rcDialog.top + rcDialog.bottom, 2);
        EXPECT_EQ(GetDlgItem(dialog.GetSafeHwnd(), IDC_CONVERT_PROGRESS_BAR),
                  dialog.m_progress.GetSafeHwnd());
        int nLower = -1, nUpper = -1;
        dialog.m_progress.GetRange(nLower, nUpper);
        EXPECT_EQ(0, nLower);
        EXPECT_EQ(100, nUpper);
        EXPECT_EQ(0, dialog.m_progress.GetPos());
        dialog.SetPos(70);
        EXPECT_EQ(70, int(SendMessageW(GetDlgItem(dialog.GetSafeHwnd(), IDC_CONVERT_PROGRESS_BAR), PBM_GETPOS,
                                       0, 0)));
        WCHAR szText[64] = {};
        GetDlgItemTextW(dialog.GetSafeHwnd(), IDC_CONVERT_PROGRESS_TEXT, szText, 64);
        EXPECT_EQ(u"변환중...", std::u16string(szText));
        dialog.SetText(u"다음");
        GetDlgItemTextW(dialog.GetSafeHwnd(), IDC_CONVERT_PROGRESS_TEXT, szText, 64);
        EXPECT_EQ(u"다음", std::u16string(szText));
    }

    struct Verbose {
        ~Verbose() { SetVerboseMode(0, nullptr); }
    } restore;
    EXPECT_EQ(nullptr, TLConvertProgress().GetWindow());  // verbose settings at 0
    SetVerboseMode(1, hParent);
    HWND hProgress = nullptr;
    {
        TLConvertProgress progress;
        ASSERT_NE(nullptr, progress.GetWindow());
        hProgress = progress.GetWindow()->GetSafeHwnd();
        WCHAR szText[64] = {};
        GetDlgItemTextW(hProgress, IDC_CONVERT_PROGRESS_TEXT, szText, 64);
        EXPECT_EQ(u"텔비나루95 문서를 텔비나루7.0 문서로 변환하고 있습니다.", std::u16string(szText));
        progress.SetPos(50);
        EXPECT_EQ(50, progress.GetWindow()->m_progress.GetPos());
    }
    EXPECT_FALSE(IsWindow(hProgress));
    SetVerboseMode(0, hParent);
    EXPECT_EQ(nullptr, TLConvertProgress().GetWindow());
    // A parent that is no window is not kept, and one that went since is not used.
    SetVerboseMode(1, hParent);
    DestroyWindow(hParent);
    EXPECT_EQ(nullptr, TLConvertProgress().GetWindow());
    SetVerboseMode(1, hParent);
    EXPECT_EQ(nullptr, g_hVerboseParent);
}

}  // namespace
