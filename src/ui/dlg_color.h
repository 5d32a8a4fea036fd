// The colour dialog: line and fill colours and fill pattern of frames and shapes, text and
// background colour of characters, each part with its preview. The caller sets the fields before
// the modal run and reads them, and the changed bits, after IDOK.
#pragma once

#include "platform/afx/dialog.h"

class CTalPickerButton;

// Bits of TLDlgColor::m_nChanged.
enum TLColorChange {
    COLORCHG_TEXT = 0x1,
    COLORCHG_BACK = 0x2,
    COLORCHG_LINE = 0x10,
    COLORCHG_PAINT_MODE = 0x40,
    COLORCHG_PATTERN_COLOR = 0x100,
    COLORCHG_FILL_PATTERN = 0x400,
};

class TLDlgColor : public CDialog {
  public:
    explicit TLDlgColor(CWnd* pParent = nullptr);
    ~TLDlgColor() override;

    CTalPickerButton* m_pLinePicker = nullptr;
    CTalPickerButton* m_pFacePicker = nullptr;
    CTalPickerButton* m_pPatternPicker = nullptr;
    CTalPickerButton* m_pTextPicker = nullptr;
    CTalPickerButton* m_pBackPicker = nullptr;
    int m_crLine = 0;
    int m_crSecond = 0xFFFFFF;
    int m_nFillKind = 0;
    int m_crPattern = 0xFFFFFF;  // the fill colour picker 641 chooses
    int m_crFace = 0xFFFFFF;
    int m_nPaintMode = 1;
    int m_nFillPattern = 1;
    int m_crText = 0;
    int m_crBack = -1;  // -1: no background
    int m_nChanged = 0;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The preview bitmaps leave their statics and are deleted, however the dialog ends.
    void FreePreviews();
    // Redraws the shape and the text previews into their bitmaps.
    void DrawShapePreview();
    void DrawTextPreview();

    afx_msg void OnLine(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFace(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPattern(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnText(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
