// The modeless find and replace dialog (resource 208): the search and replacement texts with their
// histories, the options and the direction; every search and replacement runs on the find engine.
#pragma once

#include "platform/afx/bitmap_button.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

class TLFindRepl;
class TLTalOp;

// The stop button: while a replacement of every match runs it holds the focus, and Enter and Escape,
// which the dialog manager does not see meanwhile, close the dialog through it.
class TLFindStopButton : public CButton {
  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TLDlgFindReplace : public CDialog {
  public:
    enum { IDD = 208 };

    TLDlgFindReplace(CWnd* pParent, TLFindRepl* pEngine);
    ~TLDlgFindReplace() override;

    using CDialog::Create;
    // Makes the modeless window.
    BOOL Create();
    // While a replacement of every match runs the window stays: the run is told to stop and the
    // window goes once it has returned.
    BOOL DestroyWindow() override;

    // A replacement of every match is running.
    BOOL IsReplacingAll() const { return m_bReplacingAll; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnFind();
    afx_msg void OnReplace();
    afx_msg void OnReplaceAll();
    afx_msg void OnStop();
    afx_msg void OnAttributes();
    afx_msg void OnFindAttr();
    afx_msg void OnReplaceAttr();
    afx_msg void OnEditChange();
    afx_msg void OnClose();

    // The engine's histories into the combos, its texts into their edits.
    void FillHistories();
    // Buttons, option boxes and direction from the texts and the engine's bits.
    void SetControls();
    // The texts and the option bits from the controls.
    void ReadControls();
    // The texts first in their histories, and the combos refilled.
    void UpdateHistories();
    // Searches from the caret; once more from the start of the document when wrap is set and
    // nothing was found. 1 found.
    int FindFromCaret(TLTalOp* op, BOOL wrap);
    // The font dialog in its find mode on the search or the replacement attribute.
    void EditAttribute(BOOL replacement);
    void Close();

    CWnd* m_pParent;
    TLFindRepl* m_pEngine;
    // The texts as typed; the engine cuts them to its limit at a whole character.
    CString m_strSearch;
    CString m_strReplace;
    CBitmapButton m_btnFindAttr;
    CBitmapButton m_btnReplaceAttr;
    TLFindStopButton m_btnStop;
    BOOL m_bInitialised = FALSE;
    BOOL m_bReplacingAll = FALSE;
    BOOL m_bCloseWhenDone = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Creates and shows the dialog for the engine (the find engine's creation hook).
CWnd* CreateFindDialog(TLFindRepl* pEngine, CWnd* pParent);
