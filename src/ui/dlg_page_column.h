// The column page of the page setup sheet: sides, writing direction, column count and gap, the
// widths and gaps of the columns three at a time, and the separator line.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "ui/dlg_int_field.h"
#include "ui/preview_paint.h"

struct TLPageSetupInfo;
class TLColumn;

class TLDlgPCColumn : public CPropertyPage {
  public:
    enum { IDD = 221 };

    TLDlgPCColumn();
    ~TLDlgPCColumn() override;

    BOOL OnSetActive() override;
    // A typed value the page does not take is refused with a message naming its field; the others
    // are applied.
    BOOL OnKillActive() override;
    void DrawPreview(HDC dc, const RECT& item) const;

    TLPageSetupInfo* m_pInfo = nullptr;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnSideCheck(bool bLeft);
    void OnDirection(bool bVertical);
    // Settles the count or the gap field and applies it, now or (bPosted) once the message queue
    // gets there.
    void FinishCountOrGap(int nID, bool bPosted);
    void ApplyCount(bool bRenumber);
    void OnEven();
    void OnFieldFocus(int nID);
    void OnFieldChange(int nID);
    // Applies the width or gap being edited: typed text only when the field takes it, a spin step
    // (bStepped) held to the field's range.
    void ApplyField(bool bStepped = false);
    // What a typed field may hold: the count, the gap, a column width (at least a few millimetres)
    // or gap within the room the others leave.
    void FieldRange(int nID, int* pLow, int* pHigh) const;
    // The field's name in messages: its label, or the column it sizes.
    CString FieldName(int nID) const;
    void OnScroll(int nCode, int nPos);
    void FillRows();
    void UpdateSideChecks();
    void RedrawPreview();
    // The entry of the shown block that a row field edits: its column, and whether it is a gap.
    bool FieldEntry(int nID, int* pColumn, bool* pGap) const;
    // The largest value a field takes: the count's and the gap's bounds, a width's or gap's room.
    int FieldMaximum(int nID) const;
    int Room(const TLColumn& block) const;
    void ApplyToReached(void (*fn)(TLColumn& block, int value), int value);

    TLTypedFields m_typed;   // the fields holding typed text not yet applied
    BOOL m_bFilling = TRUE;  // controls are being filled: their notifications change nothing
    TLPreviewButton m_preview;
    int m_nField = 0;          // the width or gap field being edited
    BOOL m_bPending = FALSE;   // its value changed and is not applied yet
    int m_nFirst = 0;          // the first column the rows show
    int m_nRowsCount = -1;     // the column count the rows were filled for
    int m_nAppliedCount = -1;  // the column count last applied
    int m_nMaximum = 0;
};
