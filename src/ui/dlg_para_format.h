// The paragraph format dialog: alignment, word protection, baseline, spacings, margins and indent
// of a paragraph attribute with its change mask, and a preview of three paragraphs.
#pragma once

#include "model/format/para_att.h"
#include "platform/afx/dialog.h"

class TLDlgParaFormat : public CDialog {
  public:
    explicit TLDlgParaFormat(CWnd* pParent = nullptr);

    // The attribute and its mask as the dialog shows them: lengths, and the character and word
    // spacing, in points. A clear mask bit is a value mixed in the selection, shown undecided.
    void SetFromTwips(const TLParaAttChange& change);
    // The result in twips. A length that still reads as it was shown keeps the twips it came with
    // (3 points shown for 57 twips give 57 back, not 60), and so do the tab stops, which are not
    // edited here.
    void GetTwips(TLParaAttChange* out) const;

    BOOL m_bInitialised = FALSE;
    TLParaAttChange m_change{};
    int m_nLastAlign = -1;  // the alignment radio clicked last while the alignment is undecided
    int m_nAlignToggle = 0;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The controls into a copy of the record (m_change itself on OK).
    void ReadControls(TLParaAttChange* pChange) const;
    void PostRefresh();
    void DrawPreview(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg void OnAlign(UINT nID);
    afx_msg void OnLengthChanged(UINT nID);
    afx_msg void OnControlChanged();
    afx_msg void OnRefresh();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // The record in twips and in points as SetFromTwips received it.
    TLParaAttChange m_twips{};
    TLParaAttChange m_shown{};
    BOOL m_bHaveTwips = FALSE;
    // The alignment was mixed when the dialog opened: its radios toggle.
    BOOL m_bAlignMixed = FALSE;

    DECLARE_MESSAGE_MAP()
};
