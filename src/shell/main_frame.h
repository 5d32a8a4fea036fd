// The main frame window as far as the model's accessors use it: its active view and that view's
// document. The frame window with its bars and commands belongs to the application shell, which
// grows this class.
#pragma once

class CTalDoc;
class CTalView;

class CMainFrame {
  public:
    // One window frame: the main frame is its own active frame.
    CMainFrame* GetActiveFrame() { return this; }
    CTalView* GetActiveView() const { return m_pActiveView; }
    CTalDoc* GetActiveDocument() const;
    void SetActiveView(CTalView* view) { m_pActiveView = view; }

  private:
    CTalView* m_pActiveView = nullptr;
};

// The application's main frame window; nullptr before it exists.
CMainFrame* GetAppMainWnd();
void SetAppMainWnd(CMainFrame* frame);
