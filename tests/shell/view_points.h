// Client points of the running program's view: in the text area of page 1, and on the desk.
#pragma once

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/user.h"
#include "shell/host_drag.h"
#include "shell/tal_view.h"

// The centre of page 1's text area, in client pixels.
inline POINT PageTextPoint(CTalView* view) {
    TLTalOp* op = view->GetTalOp();
    TLPage* page = view->GetDocument()->GetCurPageArray()->GetPage(1);
    RECT body;
    page->GetBodyArea(&body);
    POINT pt = {(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    op->DocPointToScreen(page, &pt);
    return pt;
}

// A point of the page in twips, in screen pixels for the host's pointer input.
inline POINT PagePointOnScreen(CTalView* view, TLPage* page, int x, int y) {
    POINT pt = {x, y};
    view->GetTalOp()->DocPointToScreen(page, &pt);
    view->ClientToScreen(&pt);
    return pt;
}

// Two taps at a page point inside a text box: the first selects the box, the second, a little to the
// right, puts the caret in its text.
inline void TapIntoTextBox(CTalView* view, TLPage* page, int x, int y) {
    POINT in = PagePointOnScreen(view, page, x, y);
    HostDrag(in, in);
    in.x += 10;
    HostDrag(in, in);
}

// A client point on no page; false when the pages cover the client area.
inline bool FindDeskPoint(CTalView* view, POINT* out) {
    RECT rc;
    view->GetClientRect(&rc);
    for (int y = 2; y < rc.bottom; y += 8) {
        for (int x = 2; x < rc.right; x += 8) {
            if (!view->GetTalOp()->PageFromPoint(x, y, TRUE)) {
                *out = {x, y};
                return true;
            }
        }
    }
    return false;
}

inline HCURSOR ProgramCursor(int id) {
    return ::LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
}
