// The font dialog (resource 222): edits a character attribute and its change mask, where a clear mask
// bit means the value is mixed (or, for the find dialog, that any value matches).
#pragma once

#include "model/format/font_entry.h"
#include "model/format/text_att.h"
#include "platform/afx/dialog.h"

// Mask bits: which values of the attribute are decided.
#define FONTDLG_MASK_HANGUL_FACE 0x1
#define FONTDLG_MASK_LATIN_FACE 0x2
#define FONTDLG_MASK_HANGUL_SIZE 0x4
#define FONTDLG_MASK_LATIN_SIZE 0x8
#define FONTDLG_MASK_PLAIN 0x10
#define FONTDLG_MASK_BOLD 0x20
#define FONTDLG_MASK_ITALIC 0x40
#define FONTDLG_MASK_UNDERLINE 0x80
#define FONTDLG_MASK_STRIKEOUT 0x100
#define FONTDLG_MASK_OUTLINE 0x200
#define FONTDLG_MASK_REVERSE 0x400
#define FONTDLG_MASK_SHADE 0x800
#define FONTDLG_MASK_SHADE_TONE 0x1000
#define FONTDLG_MASK_SHADE_OFFSET 0x2000
#define FONTDLG_MASK_SCRIPT 0x4000
#define FONTDLG_MASK_HANGUL_RATIO 0x8000
#define FONTDLG_MASK_LATIN_RATIO 0x10000
#define FONTDLG_MASK_TEXT_COLOR 0x20000
#define FONTDLG_MASK_BACK_COLOR 0x40000
#define FONTDLG_MASK_BACK_FLAG 0x80000
#define FONTDLG_MASK_ALL 0x3FFFFF

class TLDlgFont : public CDialog {
  public:
    enum { IDD = 222 };

    // The attribute cleared, every mask bit set, no faces, the screen resolution read.
    explicit TLDlgFont(CWnd* pParent = nullptr);
    ~TLDlgFont() override;

    // Set by the caller before DoModal and read back after IDOK. The faces are the entries shown in the
    // Hangul and Latin combos; the attribute's face indexes are the caller's to map.
    TLTextAtt m_att;
    DWORD m_dwMask = FONTDLG_MASK_ALL;
    TLFontEntry m_hangulFace;
    TLFontEntry m_latinFace;
    // The page-number extension's mode: the Latin face and size, the width ratios, the script and the
    // background are disabled.
    BOOL m_bPageNumberMode = FALSE;
    // The find dialog's mode: every style box has a third, undecided state.
    BOOL m_bFindMode = FALSE;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The preview button draws the samples of the controls' values.
    afx_msg LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);

    // Reads every control into the attribute and the mask.
    void ReadControls();
    // Box 368 follows the style boxes: unchecked when one is checked, undecided when none is and one
    // is undecided, else checked.
    void UpdatePlainBox();
    void EnableShadeRadios(BOOL bEnable);
    // A box of the third, undecided state, shown undecided.
    void MakeUndecided(int nId);
    // Outside find mode a click decides an undecided box: it becomes a two-state box, checked.
    void DecideOnClick(int nId);
    void RedrawPreview();
    void DeletePreview();

    HBITMAP m_hPreview = nullptr;
    // Vertical dots per inch of the screen.
    int m_nScreenDpi = 96;
    BOOL m_bInitialised = FALSE;
    // Set while a ratio edit is written back, so that its change is not taken again.
    BOOL m_bWritingBack = FALSE;
    // What the caller gave, put back on Cancel.
    TLTextAtt m_attGiven;
    DWORD m_dwMaskGiven = FONTDLG_MASK_ALL;
    TLFontEntry m_hangulGiven;
    TLFontEntry m_latinGiven;

    DECLARE_MESSAGE_MAP()
};
