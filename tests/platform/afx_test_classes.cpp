// The message maps and run-time classes of the test application.
#include "afx_test_support.h"

// Gives the document, view and frame run-time creation, which the template uses, and builds the
// maps by which commands find handlers. The application is constructed directly, so it has a map
// only. The maps overlap on purpose: a command listed in several classes shows by its log entry
// which one took it. ID_DISABLED splits the work, with the command handler in the view and the
// update handler in the document.
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
IMPLEMENT_DYNCREATE(TestView, CView)
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(ID_ALL, &TestDoc::OnAll)
ON_COMMAND(ID_DOC_FRAME_APP, &TestDoc::OnDocFrameApp)
ON_UPDATE_COMMAND_UI(ID_DISABLED, &TestDoc::OnUpdateDisabled)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(ID_ALL, &TestView::OnAll)
ON_COMMAND(ID_DISABLED, &TestView::OnDisabled)
ON_COMMAND(ID_PASSED_ON, &TestView::OnPassedOn)
ON_UPDATE_COMMAND_UI(ID_PASSED_ON, &TestView::OnUpdatePassedOn)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &TestView::OnRange)
ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &TestView::OnUpdateRange)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(ID_ALL, &TestFrame::OnAll)
ON_COMMAND(ID_DOC_FRAME_APP, &TestFrame::OnDocFrameApp)
ON_COMMAND(ID_FRAME_APP, &TestFrame::OnFrameApp)
ON_UPDATE_COMMAND_UI(ID_PASSED_ON, &TestFrame::OnUpdatePassedOn)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_ALL, &TestApp::OnAll)
ON_COMMAND(ID_DOC_FRAME_APP, &TestApp::OnDocFrameApp)
ON_COMMAND(ID_FRAME_APP, &TestApp::OnFrameApp)
ON_COMMAND(ID_APP_ONLY, &TestApp::OnAppOnly)
END_MESSAGE_MAP()
