// The Hanja selection dialog ("HANJADIALOG"): the Hanja read as one Hangul syllable in an 8-column
// grid, the current one enlarged beside it; OK gives the chosen Hanja.
#pragma once

#include "editing/hanja_convert.h"
#include "editing/hanja_table.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi_object.h"

class CTalHanjaPreview : public CWnd {
  public:
    void SetCandidates(const WCHAR* candidates, int count);
    void SetCurrent(int index);

    const WCHAR* m_pCandidates = nullptr;
    int m_nCount = 0;
    int m_nCurrent = 0;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();

    // Made at the first paint, deleted with the window.
    CFont m_font;
};

class CTalHanjaGrid : public CStatic {
  public:
    static constexpr int kColumns = 8;
    static constexpr int kCellSize = 36;

    void SetCandidates(const WCHAR* candidates, int count);
    // The current candidate: the grid and the preview are repainted.
    void SetCurrent(int index);
    // An arrow key: the current candidate moves, or a beep when it cannot.
    void MoveByKey(UINT vk);

    int m_cxCell = kCellSize;
    int m_cyCell = kCellSize;
    const WCHAR* m_pCandidates = nullptr;
    int m_nCount = 0;
    int m_nCurrent = 0;
    CTalHanjaPreview* m_pPreview = nullptr;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
};

class TLDlgHanja : public CDialog {
  public:
    explicit TLDlgHanja(CWnd* pParent = nullptr);

    // Keeps the text for the run; TRUE when its first unit is a syllable with Hanja.
    BOOL HasHanja(LPCWSTR syllable);
    // After IDOK: the chosen Hanja, or null when none was chosen.
    LPCWSTR GetSelectedText() const { return m_szResult[0] ? m_szResult : nullptr; }
    static BOOL HasSyllable(WCHAR code) { return TLHanjaTable::HasSyllable(code); }
    static BOOL GetReadingRow(WCHAR code, TLHanjaRow* row) { return TLHanjaTable::GetReadingRow(code, row); }

    // The arrow keys go to the grid wherever the focus is.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CTalHanjaGrid m_grid;
    CTalHanjaPreview m_preview;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    WCHAR m_szResult[kHanjaResultLength] = {};
    LPCWSTR m_pSyllable = nullptr;
    const WCHAR* m_pCandidates = nullptr;
    int m_nCount = 0;
};

// The Hanja conversion's chooser: the dialog over the syllable.
int RunHanjaDialog(CTalView* view, LPCWSTR syllable, const WCHAR* candidates, int count, WCHAR* result);
