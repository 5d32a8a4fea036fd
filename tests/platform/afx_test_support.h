// A small application for the framework's tests: a document with one string, a view, a frame and
// an application, each logging what happens to it, on a headless screen with scratch folders.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/scratch_dir.h"
#include "platform/afx/archive.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/recent_file_list.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/win/registry.h"
#include "platform/win/user_dirs.h"
#include "user_test_support.h"

// Commands of the tests; each class handles those listed in its map.
enum : UINT {
    ID_ALL = 101,  // view, document, frame, application
    ID_DOC_FRAME_APP = 102,
    ID_FRAME_APP = 103,
    ID_APP_ONLY = 104,
    ID_DISABLED = 200,     // handled by the view, disabled by the document's update handler
    ID_PASSED_ON = 201,    // the view's update handler passes the update on; the frame disables it
    ID_RANGE_FIRST = 300,  // a range handled by the view
    ID_RANGE_LAST = 302,
    ID_UNHANDLED = 400,
};

inline std::vector<std::string> g_afxLog;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
  public:
    TestDoc() { g_afxLog.push_back("doc created"); }
    ~TestDoc() override { g_afxLog.push_back("doc deleted"); }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            if (m_bFailSave) AfxThrowArchiveException(CArchiveException::generic);
            ar << m_strText;
        } else {
            ar >> m_strText;
        }
    }
    void DeleteContents() override {
        m_strText.Empty();
        g_afxLog.push_back("doc DeleteContents");
    }
    BOOL OnNewDocument() override {
        g_afxLog.push_back("doc OnNewDocument");
        return CDocument::OnNewDocument();
    }

    CString m_strText;
    BOOL m_bFailSave = FALSE;

  protected:
    void OnAll() { g_afxLog.push_back("doc ID_ALL"); }
    void OnDocFrameApp() { g_afxLog.push_back("doc ID_DOC_FRAME_APP"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
  public:
    ~TestView() override { g_afxLog.push_back("view deleted"); }
    void OnDraw(CDC*) override { g_afxLog.push_back("view OnDraw"); }
    void OnInitialUpdate() override {
        g_afxLog.push_back("view OnInitialUpdate");
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        m_updates.push_back({pSender, lHint, pHint});
        CView::OnUpdate(pSender, lHint, pHint);
    }

    struct Update {
        CView* pSender;
        LPARAM lHint;
        CObject* pHint;
    };
    std::vector<Update> m_updates;

  protected:
    void OnAll() { g_afxLog.push_back("view ID_ALL"); }
    void OnDisabled() { g_afxLog.push_back("view ID_DISABLED"); }
    void OnPassedOn() { g_afxLog.push_back("view ID_PASSED_ON"); }
    void OnUpdatePassedOn(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    void OnRange(UINT nID) { g_afxLog.push_back("view range " + std::to_string(nID)); }
    void OnUpdateRange(CCmdUI* pCmdUI) {
        pCmdUI->SetCheck(pCmdUI->m_nID == ID_RANGE_FIRST ? 2 : 0);
        if (pCmdUI->m_nID == ID_RANGE_LAST) pCmdUI->SetText(u"renamed");
    }

    DECLARE_MESSAGE_MAP()
};

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
  public:
    ~TestFrame() override { g_afxLog.push_back("frame deleted"); }

  protected:
    void OnAll() { g_afxLog.push_back("frame ID_ALL"); }
    void OnDocFrameApp() { g_afxLog.push_back("frame ID_DOC_FRAME_APP"); }
    void OnFrameApp() { g_afxLog.push_back("frame ID_FRAME_APP"); }
    void OnUpdatePassedOn(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

class TestApp : public CWinApp {
  public:
    TestApp() : CWinApp(u"TestApp") {}

    BOOL InitInstance() override {
        g_afxLog.push_back("app InitInstance");
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        SetRegistryKey(u"QUORVEL\\TalWord");
        LoadStdProfileSettings(4);
        m_pTemplate =
            new CSingleDocTemplate(2, RUNTIME_CLASS(TestDoc), m_pFrameClass, RUNTIME_CLASS(TestView));
        AddDocTemplate(m_pTemplate);
        if (!ProcessShellCommand(cmdInfo)) return FALSE;
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        return TRUE;
    }
    int ExitInstance() override {
        g_afxLog.push_back("app ExitInstance");
        return CWinApp::ExitInstance();
    }

    CDocTemplate* m_pTemplate = nullptr;
    // The frame the template makes (a test may give a class derived from TestFrame).
    CRuntimeClass* m_pFrameClass = RUNTIME_CLASS(TestFrame);

  protected:
    void OnAll() { g_afxLog.push_back("app ID_ALL"); }
    void OnDocFrameApp() { g_afxLog.push_back("app ID_DOC_FRAME_APP"); }
    void OnFrameApp() { g_afxLog.push_back("app ID_FRAME_APP"); }
    void OnAppOnly() { g_afxLog.push_back("app ID_APP_ONLY"); }

    DECLARE_MESSAGE_MAP()
};

// A headless screen, scratch configuration and data folders and an empty log.
class AfxTest : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        m_strRoot = m_scratch.Root();
        SetUserConfigDir(m_strRoot + "/config");
        SetUserDataDir(m_strRoot + "/data");
        RegReloadStore();
        g_afxLog.clear();
    }
    void TearDown() override {
        SetUserConfigDir("");
        SetUserDataDir("");
        RegReloadStore();
        UserTest::TearDown();
    }

    // The application started as far as InitInstance, with its document, frame and view.
    void Start(TestApp& app) {
        ASSERT_TRUE(app.InitInstance());
        m_pFrame = static_cast<TestFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, m_pFrame);
        m_pView = static_cast<TestView*>(m_pFrame->GetActiveView());
        ASSERT_NE(nullptr, m_pView);
        m_pDoc = static_cast<TestDoc*>(m_pView->GetDocument());
        ASSERT_NE(nullptr, m_pDoc);
    }

    ScratchDir m_scratch;
    std::string m_strRoot;
    TestFrame* m_pFrame = nullptr;
    TestView* m_pView = nullptr;
    TestDoc* m_pDoc = nullptr;
};
