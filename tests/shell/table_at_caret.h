// A table of rows x cols inserted at the caret of the running program's document through the
// table engine, with the caret in its first cell; or asked for as the user asks, through New
// Table's keys and its dialog, at the caret or drawn on the page.
#pragma once

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/table_dialog_ids.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

inline TLTableOP* InsertTableAtCaret(CTalView* view, TLTalOp* op, CTalDoc* doc, int rows, int cols) {
    view->SetTextEditMode(TRUE);
    TLTableOP* tables = op->SetActive();
    WCHAR name[32] = {};
    int number = 0;
    tables->MakeTableName(name, &number);
    tables->m_nNewRows = rows;
    tables->m_nNewCols = cols;
    tables->CreateTable(doc, 1);
    return tables;
}

// The New Table dialog's next answer: the counts typed in, then the button.
inline void QueueNewTableAnswer(DialogDriver& driver, LPCWSTR rows, LPCWSTR cols, int button = IDOK) {
    driver.Queue([rows, cols, button](HWND hDlg) {
        SetWindowTextW(GetDlgItem(hDlg, IDC_TBL_ROWS), rows);
        SetWindowTextW(GetDlgItem(hDlg, IDC_TBL_COLS), cols);
        DialogDriver::Click(GetDlgItem(hDlg, button));
    });
}

// The New Table dialog answered for a table drawn on the page: the next drag with the pen draws it.
inline void QueueDrawnTableAnswer(DialogDriver& driver, LPCWSTR rows, LPCWSTR cols) {
    driver.Queue([rows, cols](HWND hDlg) {
        SetWindowTextW(GetDlgItem(hDlg, IDC_TBL_ROWS), rows);
        SetWindowTextW(GetDlgItem(hDlg, IDC_TBL_COLS), cols);
        DialogDriver::Click(GetDlgItem(hDlg, IDC_TBL_ON_PAGE));
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

// The pen's drag for a table answered with QueueDrawnTableAnswer: 900 x 1200 twips from inside the
// document's first text line (on page 1), so that the text there takes the table.
inline void DragTableFromTheFirstLine(CTalView* view, CTalDoc* doc) {
    TLPage* page = doc->m_pBodyPages->GetPage(1);
    TLLine* line = doc->GetFirstTextLine();
    const TLFrame* body = line->GetFrame();
    const LONG left = body->m_rect.left + 150;
    const LONG top = body->m_rect.top + line->m_nY - line->m_nAscent / 2;
    HostDrag(PagePointOnScreen(view, page, left, top), PagePointOnScreen(view, page, left + 900, top + 1200));
}

// The running program, its tables made through New Table's keys.
class TableKeysFixture : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLUndoManager* History() { return Doc()->m_pUndoManager.get(); }
    // Ctrl+Shift+N, the dialog answered with a table of rows x cols.
    void NewTable(LPCWSTR rows = u"2", LPCWSTR cols = u"2") {
        QueueNewTableAnswer(m_driver, rows, cols);
        PressChord({VK_CONTROL, VK_SHIFT}, 'N');
    }
    DialogDriver m_driver;
};
