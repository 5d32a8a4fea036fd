// The table-drawing mode: the next drag with the pen draws a new table.
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/shell_services.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"

void TLTalOp::EnterTableDrawMode() {
    if (m_nMode == MODE_TEXT) ClearAllStatus();
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(IDCUR_TABLE_DRAW)));
    m_nMode = MODE_TABLE;
    if (m_pSelection && m_pSelection->GetFirst()) {
        if (HWND hwnd = g_ShellServices.GetViewWindow(this)) ::UpdateWindow(hwnd);
        if (HDC hdc = GetDC()) {
            DrawSelection(hdc);  // erases the handles
            ReleaseDC(hdc);
        }
        m_pSelection->RemoveAll();
        if (m_pCaret) m_pCaret->m_nState = CARET_OFF;
    }
    m_nPrevTool = m_nTool;
    m_nTool = 0;
}
