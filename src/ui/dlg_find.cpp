/*
 * Drives the find engine from a modeless window. Texts and option bits go from the controls to the
 * engine through ReadControls and UpdateHistories and back through SetControls and FillHistories,
 * with m_bInitialised holding off change messages while the combos are filled. A single search or
 * replacement works from the active document's caret. OnReplaceAll stays inside one engine call
 * during which buttons can still be pressed, so m_bReplacingAll turns new searches away and
 * closing is put off until the call returns. The dialog deletes itself once its window is gone.
 */
#include "ui/dlg_find.h"

#include "editing/find_repl.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/shell_services.h"
#include "model/format/font_array.h"
#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"
#include "res/find_replace_ids.h"
#include "res/string_ids.h"
#include "ui/dlg_font.h"

namespace {

// Characters the history combos take.
constexpr int kComboLimit = 130;
// The option bits the controls stand for. ReadControls clears exactly these before it sets the new
// ones.
constexpr DWORD kControlOptions = FIND_WHOLE_WORD | FIND_MATCH_CASE | FIND_ATTRIBUTES | FIND_DIRECTION;
constexpr DWORD kWholeDocument = 0x040;

// Where the caret stood, to put it back when a search finds nothing.
struct CaretPlace {
    explicit CaretPlace(const TLCaret* caret)
        : line(caret->m_pLine),
          index(caret->m_nIndex),
          anchorLine(caret->m_pAnchorLine),
          anchorIndex(caret->m_nAnchorIndex),
          state(caret->m_nState) {}
    // The anchor goes in first, then the position with the saved state; without a selection the
    // anchor is cleared to nullptr. A place saved without a line leaves the caret alone.
    void Restore(TLCaret* caret) const {
        if (!line) return;
        caret->SetAnchor(state == CARET_SELECTION ? anchorLine : nullptr, anchorIndex);
        caret->SetPosition(line, index, state, FALSE, FALSE);
        if (state == CARET_SELECTION) caret->UpdateMS();
        caret->Show();
    }
    // Plain pointers into the document: they hold only while its lines are not deleted between
    // saving and Restore.
    TLLine* line;
    WORD index;
    TLLine* anchorLine;
    WORD anchorIndex;
    BYTE state;
};

void FillCombo(HWND combo, const CStringList& history) {
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (POSITION pos = history.GetHeadPosition(); pos;) {
        const CString& text = history.GetNext(pos);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    }
}

}  // namespace

// The command reaches OnCancel or OnOK, which both call Close. During a run that ends in
// DestroyWindow setting FIND_CANCEL, so either key stops the run and then closes the dialog.
LRESULT TLFindStopButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, wParam == VK_ESCAPE ? IDCANCEL : IDOK,
                                reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(TLDlgFindReplace, CDialog)
ON_BN_CLICKED(IDC_FR_FIND, &TLDlgFindReplace::OnFind)
ON_BN_CLICKED(IDC_FR_REPLACE, &TLDlgFindReplace::OnReplace)
ON_BN_CLICKED(IDC_FR_REPLACE_ALL, &TLDlgFindReplace::OnReplaceAll)
ON_BN_CLICKED(IDC_FR_STOP, &TLDlgFindReplace::OnStop)
ON_BN_CLICKED(IDC_FR_ATTRIBUTES, &TLDlgFindReplace::OnAttributes)
ON_BN_CLICKED(IDC_FR_FIND_ATTR, &TLDlgFindReplace::OnFindAttr)
ON_BN_CLICKED(IDC_FR_REPLACE_ATTR, &TLDlgFindReplace::OnReplaceAttr)
ON_CBN_EDITCHANGE(IDC_FR_SEARCH, &TLDlgFindReplace::OnEditChange)
ON_CBN_EDITCHANGE(IDC_FR_REPLACE_TEXT, &TLDlgFindReplace::OnEditChange)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TLDlgFindReplace::TLDlgFindReplace(CWnd* pParent, TLFindRepl* pEngine)
    : CDialog(IDD_FIND_REPLACE, pParent), m_pParent(pParent), m_pEngine(pEngine) {}

TLDlgFindReplace::~TLDlgFindReplace() = default;

BOOL TLDlgFindReplace::Create() {
    return CDialog::Create(IDD_FIND_REPLACE, m_pParent);
}

BOOL TLDlgFindReplace::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_btnFindAttr.AutoLoad(IDC_FR_FIND_ATTR, this);
    m_btnReplaceAttr.AutoLoad(IDC_FR_REPLACE_ATTR, this);
    m_btnStop.SubclassDlgItem(IDC_FR_STOP, this);
    SendDlgItemMessage(IDC_FR_SEARCH, CB_LIMITTEXT, kComboLimit);
    SendDlgItemMessage(IDC_FR_REPLACE_TEXT, CB_LIMITTEXT, kComboLimit);
    m_btnStop.ShowWindow(SW_HIDE);
    if (m_pEngine->m_nPatternLen) m_strSearch = m_pEngine->m_strSearch;
    if (m_pEngine->m_nReplaceLen) m_strReplace = m_pEngine->m_strReplace;
    m_pEngine->OnDialogCreated();
    FillHistories();
    SetControls();
    // Set last, so that OnEditChange ignores the changes made while the controls were filled.
    m_bInitialised = TRUE;
    return TRUE;
}

void TLDlgFindReplace::FillHistories() {
    // Emptying a list empties its edit, which reports a change: the texts are not read meanwhile.
    const BOOL initialised = m_bInitialised;
    m_bInitialised = FALSE;
    FillCombo(::GetDlgItem(m_hWnd, IDC_FR_SEARCH), m_pEngine->m_SearchHistory);
    FillCombo(::GetDlgItem(m_hWnd, IDC_FR_REPLACE_TEXT), m_pEngine->m_ReplaceHistory);
    SetDlgItemText(IDC_FR_SEARCH, m_strSearch);
    SetDlgItemText(IDC_FR_REPLACE_TEXT, m_strReplace);
    // Put back rather than set to TRUE: OnInitDialog calls this before the dialog counts as
    // started.
    m_bInitialised = initialised;
}

void TLDlgFindReplace::SetControls() {
    CString search;
    GetDlgItemText(IDC_FR_SEARCH, search);
    // While every match is being replaced the buttons that start another run stay disabled.
    const BOOL canSearch = !search.IsEmpty() && !m_bReplacingAll;
    GetDlgItem(IDC_FR_FIND)->EnableWindow(canSearch);
    GetDlgItem(IDC_FR_REPLACE)->EnableWindow(canSearch);
    GetDlgItem(IDC_FR_REPLACE_ALL)->EnableWindow(canSearch);
    const DWORD options = m_pEngine->m_dwOptions;
    CheckDlgButton(IDC_FR_WHOLE_WORD, (options & FIND_WHOLE_WORD) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FR_MATCH_CASE, (options & FIND_MATCH_CASE) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FR_ATTRIBUTES, (options & FIND_ATTRIBUTES) ? BST_CHECKED : BST_UNCHECKED);
    m_btnFindAttr.EnableWindow((options & FIND_ATTRIBUTES) != 0);
    m_btnReplaceAttr.EnableWindow((options & FIND_ATTRIBUTES) != 0);
    int radio = IDC_FR_DOWN;
    if ((options & FIND_DIRECTION) == FIND_BACKWARD)
        radio = IDC_FR_UP;
    else if ((options & FIND_DIRECTION) == kWholeDocument)
        radio = IDC_FR_WHOLE_DOC;
    CheckRadioButton(IDC_FR_UP, IDC_FR_WHOLE_DOC, radio);
}

void TLDlgFindReplace::ReadControls() {
    GetDlgItemText(IDC_FR_SEARCH, m_strSearch);
    GetDlgItemText(IDC_FR_REPLACE_TEXT, m_strReplace);
    DWORD options = 0;
    if (IsDlgButtonChecked(IDC_FR_WHOLE_WORD)) options |= FIND_WHOLE_WORD;
    if (IsDlgButtonChecked(IDC_FR_MATCH_CASE)) options |= FIND_MATCH_CASE;
    if (IsDlgButtonChecked(IDC_FR_ATTRIBUTES)) options |= FIND_ATTRIBUTES;
    // Down wins over the other two radios. OnReplaceAll relies on it: it checks Down and the whole
    // document together, and the run gets no direction bit.
    if (!IsDlgButtonChecked(IDC_FR_DOWN))
        options |= IsDlgButtonChecked(IDC_FR_UP) ? FIND_BACKWARD : kWholeDocument;
    // The engine's own bits (a run, a current match, a stop request) stay as they are.
    m_pEngine->m_dwOptions = (m_pEngine->m_dwOptions & ~kControlOptions) | options;
}

void TLDlgFindReplace::UpdateHistories() {
    ReadControls();
    m_pEngine->AddSearchHistory(m_strSearch);
    m_pEngine->AddReplaceHistory(m_strReplace);
    // The engine keeps what fits: the edits show its texts.
    if (!m_strSearch.IsEmpty()) m_strSearch = m_pEngine->m_strSearch;
    // An empty replacement stays empty instead of taking over the text the engine holds.
    if (!m_strReplace.IsEmpty()) m_strReplace = m_pEngine->m_strReplace;
    FillHistories();
}

void TLDlgFindReplace::OnEditChange() {
    // Not while the dialog starts or fills its combos.
    if (!m_bInitialised) return;
    ReadControls();
    SetControls();
}

// Each round takes its range from where the caret stands. With wrap set and the caret on the last
// page, the first miss puts the caret at the start of the document and clears wrap; a second miss
// restores the caret, shows the message and returns 0.
int TLDlgFindReplace::FindFromCaret(TLTalOp* op, BOOL wrap) {
    TLCaret* caret = op->m_pCaret;
    const BOOL replacingAll = (m_pEngine->m_dwOptions & FIND_REPLACING_ALL) != 0;
    // A search that finds nothing leaves the caret where the user had it, also after a wrap.
    const CaretPlace before(caret);
    for (;;) {
        m_pEngine->SetRangeFromCaret(op);
        if (!replacingAll) {
            if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
            caret->Hide();
        }
        if (m_pEngine->FindNext() == 1) {
            if (!replacingAll) {
                m_pEngine->SelectFound(op);
                if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
                caret->Show();
            }
            return 1;
        }
        before.Restore(caret);
        if (!wrap) {
            TalMessageBoxId(IDS_TEXT_NOT_FOUND, 0, MB_OK);
            return 0;
        }
        wrap = FALSE;
        caret->MoveDocStart();
    }
}

void TLDlgFindReplace::OnFind() {
    if (m_bReplacingAll) return;
    // Comes before the document is looked up, so the texts go to the histories even with no
    // document open.
    UpdateHistories();
    TLTalOp* op = g_ShellServices.GetActiveTalOp();
    if (!op || !op->m_pCaret) return;
    FindFromCaret(op, (m_pEngine->m_dwOptions & FIND_DIRECTION) == kWholeDocument);
}

void TLDlgFindReplace::OnReplace() {
    if (m_bReplacingAll) return;
    TLTalOp* op = g_ShellServices.GetActiveTalOp();
    if (!op || !op->m_pCaret) return;
    m_pEngine->SetRangeFromCaret(op);
    UpdateHistories();
    if (m_pEngine->ReplaceCurrent()) {
        TLCaret* caret = op->m_pCaret;
        m_pEngine->SelectFound(op);
        caret->Show();
    }
    // Runs whatever ReplaceCurrent returned, so one press replaces the match at hand and goes on
    // to the next.
    OnFind();
}

void TLDlgFindReplace::OnReplaceAll() {
    if (m_bReplacingAll) return;
    TLTalOp* op = g_ShellServices.GetActiveTalOp();
    if (!op || !op->m_pCaret) return;
    m_pEngine->SetRangeFromCaret(op);
    // Every match of the document, going down.
    CheckDlgButton(IDC_FR_UP, BST_UNCHECKED);
    CheckDlgButton(IDC_FR_DOWN, BST_CHECKED);
    CheckDlgButton(IDC_FR_WHOLE_DOC, BST_CHECKED);
    UpdateHistories();

    static const int kBusyButtons[] = {IDC_FR_FIND, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL, IDCANCEL};
    // Set before the engine starts: OnFind, OnReplace, OnReplaceAll and EditAttribute return at
    // once while it is TRUE, and DestroyWindow keeps the window.
    m_bReplacingAll = TRUE;
    m_btnStop.ShowWindow(SW_SHOW);
    m_btnStop.SetFocus();
    // A stop request left from before would otherwise reach the new run.
    m_pEngine->m_dwOptions &= ~DWORD(FIND_CANCEL);
    op->m_pCaret->Hide();
    for (int id : kBusyButtons) GetDlgItem(id)->EnableWindow(FALSE);

    // Returns when the run is finished or was stopped. OnStop and Close can be called meanwhile;
    // they leave a stop request for the engine, and Close also a note for the last line below.
    const int count = m_pEngine->ReplaceAll();

    // Cleared before SetControls and Close: SetControls would keep the buttons disabled, and
    // DestroyWindow would put the closing off again.
    m_bReplacingAll = FALSE;
    for (int id : kBusyButtons) GetDlgItem(id)->EnableWindow(TRUE);
    CheckDlgButton(IDC_FR_WHOLE_DOC, BST_UNCHECKED);
    // The run may have closed the document and its view: the active one is asked again.
    if (TLTalOp* active = g_ShellServices.GetActiveTalOp(); active && active->m_pCaret)
        active->m_pCaret->Show();
    // The focus moves away before the stop button is hidden, so that it does not stay on an
    // invisible control.
    GetDlgItem(IDC_FR_FIND)->SetFocus();
    m_btnStop.ShowWindow(SW_HIDE);
    m_pEngine->m_dwOptions &= ~DWORD(FIND_CANCEL);
    SetControls();
    if (count > 0)
        g_ErrorReporter.MessageBoxF(IDS_REPLACED_COUNT, count);
    else
        TalMessageBoxId(IDS_TEXT_NOT_FOUND, 0, MB_OK);
    // Must stay last: Close ends in PostNcDestroy, which deletes this object.
    if (m_bCloseWhenDone) Close();
}

void TLDlgFindReplace::OnStop() {
    m_pEngine->m_dwOptions |= FIND_CANCEL;
}

void TLDlgFindReplace::OnAttributes() {
    if (IsDlgButtonChecked(IDC_FR_ATTRIBUTES))
        m_pEngine->m_dwOptions |= FIND_ATTRIBUTES;
    else
        m_pEngine->m_dwOptions &= ~DWORD(FIND_ATTRIBUTES);
    // Every attribute undecided: any value matches, nothing is changed.
    m_pEngine->m_FindAtt.m_dwMask = 0;
    // Both masks are cleared whether the box was turned on or off, so attributes chosen earlier
    // have to be chosen again.
    m_pEngine->m_ReplaceAtt.m_dwMask = 0;
    const BOOL on = (m_pEngine->m_dwOptions & FIND_ATTRIBUTES) != 0;
    m_btnFindAttr.EnableWindow(on);
    m_btnReplaceAttr.EnableWindow(on);
}

void TLDlgFindReplace::OnFindAttr() {
    EditAttribute(FALSE);
}

void TLDlgFindReplace::OnReplaceAttr() {
    EditAttribute(TRUE);
}

void TLDlgFindReplace::EditAttribute(BOOL replacement) {
    if (m_bReplacingAll) return;
    TLTextAttChange& change = replacement ? m_pEngine->m_ReplaceAtt : m_pEngine->m_FindAtt;
    change.m_dwMask = 0;
    TLDlgFont dlg(this);
    dlg.m_bFindMode = TRUE;
    dlg.m_att = change.m_att;
    dlg.m_dwMask = change.m_dwMask;
    CTalDoc* doc = g_ShellServices.GetActiveDocument();
    TLFontArray* fonts = doc ? doc->m_pFontArray.get() : nullptr;
    const int faces = fonts ? int(fonts->GetSize()) : 0;
    // A face index belongs to one document's font array. Index 5 from another document has no
    // entry in an array of 3, so the dialog then starts without that face.
    if (change.m_att.m_wHanFace < faces)
        dlg.m_hangulFace = fonts->GetAt(change.m_att.m_wHanFace);
    else
        dlg.m_dwMask &= ~DWORD(FONTDLG_MASK_HANGUL_FACE);
    if (change.m_att.m_wLatFace < faces)
        dlg.m_latinFace = fonts->GetAt(change.m_att.m_wLatFace);
    else
        dlg.m_dwMask &= ~DWORD(FONTDLG_MASK_LATIN_FACE);
    if (dlg.DoModal() != IDOK) return;
    change.m_att = dlg.m_att;
    change.m_dwMask = dlg.m_dwMask;
    // The document the dialog ran over may have gone meanwhile.
    doc = g_ShellServices.GetActiveDocument();
    fonts = doc ? doc->m_pFontArray.get() : nullptr;
    if (!fonts) return;
    // The dialog hands back font entries; they become indexes in the active document's array,
    // added there if new.
    if (change.m_dwMask & FONTDLG_MASK_HANGUL_FACE)
        change.m_att.m_wHanFace = fonts->FindOrAdd(&dlg.m_hangulFace);
    if (change.m_dwMask & FONTDLG_MASK_LATIN_FACE)
        change.m_att.m_wLatFace = fonts->FindOrAdd(&dlg.m_latinFace);
}

void TLDlgFindReplace::OnClose() {
    // Also while "종료" is disabled during a replacement of every match.
    Close();
}

void TLDlgFindReplace::OnOK() {
    Close();
}

void TLDlgFindReplace::OnCancel() {
    Close();
}

// Common end of OK, Cancel and the close box. Outside a run the object is gone when DestroyWindow
// returns, so callers must not touch a member afterwards.
void TLDlgFindReplace::Close() {
    m_pParent = nullptr;
    DestroyWindow();
}

BOOL TLDlgFindReplace::DestroyWindow() {
    if (m_bReplacingAll) {
        // The run is asked to stop and TRUE is returned although the window is still there;
        // OnReplaceAll closes it later.
        m_pEngine->m_dwOptions |= FIND_CANCEL;
        m_bCloseWhenDone = TRUE;
        // The engine forgets the dialog before it asks it to go: it is still there until the run ends.
        m_pEngine->m_pDialog = this;
        return TRUE;
    }
    return CDialog::DestroyWindow();
}

// The last call for the window. The engine is told first and loses its pointer next, as nothing of
// the dialog can be used after the delete.
void TLDlgFindReplace::PostNcDestroy() {
    m_pEngine->OnDialogClosed();
    m_pEngine->m_pDialog = nullptr;
    delete this;
}

// The caller must not delete the result: the dialog frees itself in PostNcDestroy. nullptr means
// that no window was made.
CWnd* CreateFindDialog(TLFindRepl* pEngine, CWnd* pParent) {
    auto* dlg = new TLDlgFindReplace(pParent, pEngine);
    if (!dlg->Create()) {
        delete dlg;
        return nullptr;
    }
    dlg->ShowWindow(SW_SHOW);
    return dlg;
}
