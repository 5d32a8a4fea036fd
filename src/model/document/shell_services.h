// What the model, the engines and the dialogs need of the application shell: the active document
// and view, a view's window, context and drawing, its rulers and zoom, and the window classes of the
// custom controls. The shell provides them (shell/services.cpp).
#pragma once

#include "model/base/service.h"
#include "platform/win/types.h"

class CTalDoc;
class CTalView;
class CWnd;
class TLPage;
class TLTalOp;

struct TLShellServices {
    // The active document and view as the main frame knows them; null when there are none.
    TLService<CTalDoc*()> GetActiveDocument{"GetActiveDocument"};
    TLService<CTalView*()> GetActiveView{"GetActiveView"};
    TLService<TLTalOp*()> GetActiveTalOp{"GetActiveTalOp"};
    // A closing document that the active view shows: the view is no longer the active one.
    TLService<void()> ForgetActiveView{"ForgetActiveView"};

    // The window in which a context's caret shows; null without a view.
    TLService<HWND(const TLTalOp*)> GetViewWindow{"GetViewWindow"};
    // A view lets go of its document's contents before they are freed (its context is put aside, so
    // that nothing it does reaches them), and takes the document's current contents again.
    TLService<void(CWnd*)> DetachView{"DetachView"};
    TLService<void(CWnd*)> AttachView{"AttachView"};
    // The view's own context, null for a window that is no view.
    TLService<TLTalOp*(CWnd*)> GetViewTalOp{"GetViewTalOp"};
    // Changed text is painted at once in the view that changed it; the other views are told.
    TLService<void(CTalView*, TLPage*, const RECT*)> DrawPageRectNow{"DrawPageRectNow"};
    // A new start of the screen record draws in full detail and scrolls by redrawing again.
    TLService<void()> ResetViewDrawState{"ResetViewDrawState"};
    // The view's fit-zoom mode applied again after the pages changed size.
    TLService<void(CTalView*)> ApplyFitZoom{"ApplyFitZoom"};
    // The view places its rulers again (a ruler changed its unit or was shown or hidden).
    TLService<void(CWnd*)> LayoutRulers{"LayoutRulers"};
    // The caret marks of the view's rulers, when both rulers exist and show, go to (x, y) in page
    // twips: the pen's drags call it at every step.
    TLService<void(CTalView*, int, int)> MoveRulerCaretMarks{"MoveRulerCaretMarks"};

    // Registers the window classes of the custom controls.
    TLService<void(HINSTANCE)> RegisterControls{"RegisterControls"};
};

extern TLShellServices g_ShellServices;
