// The line-attributes dialog: style, width and colour of a line's pen.
#pragma once

#include "platform/afx/dialog.h"

class TLDrawLine;

class TLDlgLineAttr : public CDialog {
  public:
    // Edits a copy of a line's pen; the line itself changes only through ApplyTo.
    explicit TLDlgLineAttr(CWnd* pParent = nullptr);
    // The line whose pen the dialog shows; set by the caller before the modal run.
    void SetSource(const TLDrawLine* line);
    ~TLDlgLineAttr() override;

    // Copies the chosen style, width (with its width parts), colour and paint mode into the line's pen.
    void ApplyTo(TLDrawLine* line) const;

    // The pen as chosen: style, width in twips, line colour and paint mode (0 no line, 2 the line
    // colour). Changed is set by any choice.
    int m_nStyle = 1;
    int m_nWidth = 0;
    COLORREF m_crLine = 0;
    int m_nPaintMode = 2;
    BOOL m_bChanged = FALSE;

  protected:
    BOOL OnInitDialog() override;
    // The source's pen into the values and the pickers.
    void Load();

    afx_msg void OnStyle(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWidth(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColor(NMHDR* pNMHDR, LRESULT* pResult);

    const TLDrawLine* m_pSource = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The pen style of a line-style picker cell, and the cell of a pen style.
int LineStyleFromPickerIndex(int nIndex);
int LineStyleToPickerIndex(int nStyle);
