/*
 * Lets the user pick one Hanja for a Hangul syllable. RunHanjaDialog hands the syllable to the
 * dialog through HasHanja, and OnInitDialog turns it into a run of candidates in the shared table.
 * The grid owns the current index: the arrow keys and the mouse both change it through the grid's
 * SetCurrent, which passes it on to the preview. Dialog, grid and preview hold the same borrowed
 * pointer into the table and copy nothing. OnOK reads the index back from the grid and keeps the
 * character for RunHanjaDialog to copy out.
 */
#include "ui/dlg_hanja.h"

#include "platform/afx/dc.h"
#include "platform/afx/dc_window.h"
#include "platform/win/gdi.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"
#include "res/hanja_ids.h"

namespace {

// Both bounds are inclusive. The upper one lies six short of U+D7A3, the last Hangul syllable in
// Unicode.
constexpr WCHAR kHanjaFirstSyllable = 0xAC00;
constexpr WCHAR kLastReading = 0xD79D;

bool IsArrow(WPARAM vk) {
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

void DrawCandidate(HDC hdc, WCHAR hanja, RECT* rect) {
    // DT_VCENTER works only together with DT_SINGLELINE, and the length of 1 keeps the terminator
    // out of the drawing.
    const WCHAR text[] = {hanja, 0};
    ::DrawTextW(hdc, text, 1, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

// Preview.

void CTalHanjaPreview::SetCandidates(const WCHAR* candidates, int count) {
    m_pCandidates = candidates;
    m_nCount = count;
    // Index 0 is set even for an empty list, so readers of m_nCurrent must still compare it with
    // m_nCount.
    m_nCurrent = 0;
}

void CTalHanjaPreview::SetCurrent(int index) {
    m_nCurrent = index;
    if (m_hWnd) Invalidate();
}

LRESULT CTalHanjaPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Paint fills the whole client area itself; reporting the background as erased avoids
            // flicker.
            return 1;
        case WM_DESTROY:
            m_font.DeleteObject();
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTalHanjaPreview::Paint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    ::FillRect(dc.m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawFrameControl(dc.m_hDC, &client, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    // The size is in tenths of a point, so this is 60 points. The font is kept for later paints.
    if (!m_font.m_hObject) m_font.CreatePointFont(600, u"Arial");
    // The frame is already drawn here, so an empty list still shows an empty sunken box.
    if (!m_pCandidates || m_nCurrent < 0 || m_nCurrent >= m_nCount) return;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, m_font.m_hObject);
    ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    DrawCandidate(dc.m_hDC, m_pCandidates[m_nCurrent], &client);
    ::SelectObject(dc.m_hDC, old);
}

// Grid.

void CTalHanjaGrid::SetCandidates(const WCHAR* candidates, int count) {
    m_pCandidates = candidates;
    m_nCount = count;
    m_nCurrent = 0;
    // The preview gets the list only if it is linked by now, which is why OnInitDialog sets
    // m_pPreview first.
    if (m_pPreview) m_pPreview->SetCandidates(candidates, count);
}

void CTalHanjaGrid::SetCurrent(int index) {
    m_nCurrent = index;
    if (m_hWnd) Invalidate();
    if (m_pPreview) m_pPreview->SetCurrent(index);
}

// Moves by plain index, not by row: with 15 candidates, left from 8 goes to 7 at the end of the
// row above, while down from 10 would give 18 and beeps, leaving the index alone.
void CTalHanjaGrid::MoveByKey(UINT vk) {
    int next = m_nCurrent;
    switch (vk) {
        case VK_LEFT:
            next = m_nCurrent - 1;
            break;
        case VK_RIGHT:
            next = m_nCurrent + 1;
            break;
        case VK_UP:
            next = m_nCurrent - kColumns;
            break;
        case VK_DOWN:
            next = m_nCurrent + kColumns;
            break;
        default:
            return;
    }
    if (next < 0 || next >= m_nCount) {
        ::MessageBeep(0);
        return;
    }
    SetCurrent(next);
}

LRESULT CTalHanjaGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_KEYDOWN:
            if (IsArrow(wParam)) {
                MoveByKey(UINT(wParam));
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const int x = GET_X_LPARAM(lParam);
            const int y = GET_Y_LPARAM(lParam);
            // Without the bound on x, a click right of the last column would count as a cell of
            // the next row. With 36-pixel cells, x 80 and y 40 give row 1, column 2, index 10.
            if (x >= 0 && y >= 0 && x < kColumns * m_cxCell) {
                const int index = (y / m_cyCell) * kColumns + x / m_cxCell;
                if (index < m_nCount) {
                    // The index has to be set before IDOK is posted, because OnOK takes the choice
                    // from m_nCurrent.
                    SetCurrent(index);
                    // A double tap on a candidate chooses it as OK does.
                    if (message == WM_LBUTTONDBLCLK)
                        ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                }
            }
            break;
        }
        default:
            break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CTalHanjaGrid::Paint() {
    CPaintDC dc(this);
    m_cxCell = kCellSize;
    m_cyCell = kCellSize;
    CFont font;
    font.CreatePointFont(240, u"Arial");
    // The local font is destroyed before dc, so the old font must be selected back before the
    // function ends.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font.m_hObject);
    ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkColor(dc.m_hDC, ::GetSysColor(COLOR_BTNFACE));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    // The grid is square: kColumns counts the rows too, giving 64 cells, and those past m_nCount
    // are drawn as blank buttons.
    for (int row = 0; row < kColumns; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            RECT cell = {column * m_cxCell, row * m_cyCell, (column + 1) * m_cxCell, (row + 1) * m_cyCell};
            ::DrawFrameControl(dc.m_hDC, &cell, DFC_BUTTON,
                               DFCS_BUTTONPUSH | (index == m_nCurrent ? DFCS_PUSHED : DFCS_INACTIVE));
            if (m_pCandidates && index < m_nCount) DrawCandidate(dc.m_hDC, m_pCandidates[index], &cell);
        }
    }
    ::SelectObject(dc.m_hDC, old);
}

// Dialog.

TLDlgHanja::TLDlgHanja(CWnd* pParent) : CDialog(IDD_HANJA_NAME, pParent) {}

// The pointer is kept, not the text, so the string must stay valid until the dialog has been
// initialised.
BOOL TLDlgHanja::HasHanja(LPCWSTR syllable) {
    m_pSyllable = syllable;
    return TLHanjaTable::HasHanja(syllable);
}

BOOL TLDlgHanja::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_HANJA_GRID, this);
    m_preview.SubclassDlgItem(IDC_HANJA_PREVIEW, this);
    m_grid.m_pPreview = &m_preview;
    m_grid.SetWindowPos(nullptr, 0, 0, CTalHanjaGrid::kColumns * CTalHanjaGrid::kCellSize,
                        CTalHanjaGrid::kColumns * CTalHanjaGrid::kCellSize,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_pSyllable) return FALSE;
    TLHanjaRow row;
    const WCHAR code = m_pSyllable[0];
    // Outside the readings, or a syllable without a row: the grid stays empty.
    if (code < kHanjaFirstSyllable || code > kLastReading || !TLHanjaTable::GetReadingRow(code, &row))
        return TRUE;
    // A row is a slice of the shared table: first 100 and count 5 stand for entries 100 to 104.
    m_pCandidates = TLHanjaTable::GetCandidates() + row.first;
    m_nCount = row.count;
    m_grid.SetCandidates(m_pCandidates, m_nCount);
    return TRUE;
}

void TLDlgHanja::OnOK() {
    // An empty grid chooses nothing: the result stays empty.
    const int index = m_grid.m_nCurrent;
    // The grid's index is 0 even when it has no candidates, so the pointer and the count decide
    // whether there is a choice.
    if (m_pCandidates && index >= 0 && index < m_nCount) {
        m_szResult[0] = m_pCandidates[index];
        m_szResult[1] = 0;
    }
    CDialog::OnOK();
}

BOOL TLDlgHanja::PreTranslateMessage(MSG* pMsg) {
    // Taken before dispatch, since the dialog's own keyboard handling would use the arrows to move
    // the focus between controls.
    if (pMsg->message == WM_KEYDOWN && IsArrow(pMsg->wParam) && m_grid.m_hWnd) {
        m_grid.MoveByKey(UINT(pMsg->wParam));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The candidates come from the table, not from the arguments. IDOK is returned even when nothing
// was chosen; result is then left as it was, as it is on cancel.
int RunHanjaDialog(CTalView*, LPCWSTR syllable, const WCHAR*, int, WCHAR* result) {
    TLDlgHanja dlg;
    dlg.HasHanja(syllable);
    if (dlg.DoModal() != IDOK) return IDCANCEL;
    if (LPCWSTR text = dlg.GetSelectedText())
        for (int i = 0; i < kHanjaResultLength - 1 && text[i]; ++i) result[i] = text[i];
    return IDOK;
}
