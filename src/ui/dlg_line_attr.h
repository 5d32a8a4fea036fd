// The line-attributes dialog: style, width, colour and paint mode of a pen, with a preview line.
#pragma once

#include "platform/afx/dialog.h"

class TLDrawObj;
class TLGrapAtt;

class TLDlgLineAttr : public CDialog {
  public:
    // Edits its own values; an attribute set changes only through ApplyTo.
    explicit TLDlgLineAttr(CWnd* pParent = nullptr);
    ~TLDlgLineAttr() override;

    // The object whose pen the dialog shows and whose copy the preview draws; set by the caller
    // before the modal run.
    void SetSource(const TLDrawObj* source) { m_pSource = source; }
    // The source's pen into the values and, once the dialog is up, the pickers.
    void Load(const TLGrapAtt* source);
    // Style, width (its width parts worked out afresh), line colour and paint mode into target.
    void ApplyTo(TLGrapAtt* target) const;

    BOOL m_bChanged = FALSE;
    int m_nStyle = 1;
    int m_nWidth = 0;  // twips
    COLORREF m_crLine = 0;
    int m_nPaintMode = 2;  // 0 no line, 2 the line colour

  protected:
    BOOL OnInitDialog() override;
    // Redraws the preview's inside.
    void RefreshPreview();
    // The white preview with its black frame and the line drawn as chosen.
    void PaintPreview(CDC* pDC, const RECT& rect);

    afx_msg void OnStyle(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWidth(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    const TLDrawObj* m_pSource = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The pen style of a line-style picker cell, and the cell of a pen style: solid, dashed, dotted,
// dash-dot, dash-dot-dot, double, thick-thin, thin-thick, triple, then no line.
int LineStyleFromPickerIndex(int nIndex);
int LineStyleToPickerIndex(int nStyle);
