// The page-number dialog (resource 247) and its extension (261): one numbering section of the
// pagination, its range of pages, and the number's style, surrounding texts and font.
#pragma once

#include "model/settings/pagination.h"
#include "platform/afx/dialog.h"
#include "ui/preview_paint.h"

// Scopes: which pages the section covers.
enum {
    PAGENUM_SCOPE_ALL = 0,
    PAGENUM_SCOPE_CURRENT = 1,
    PAGENUM_SCOPE_RANGE = 2,
    PAGENUM_SCOPE_TO_CURRENT = 3,
    PAGENUM_SCOPE_FROM_CURRENT = 4
};

class TLDlgPageNumber : public CDialog {
  public:
    enum { IDD = 247 };

    explicit TLDlgPageNumber(CWnd* pParent = nullptr);
    ~TLDlgPageNumber() override;

    // The first page and the page count (0: to the last page) of the chosen scope, after IDOK.
    void GetPageRange(int* pFirst, int* pCount) const;

    // Set by the caller before DoModal; the section is read back after IDOK.
    TLPaginationSection m_section;
    // The preview page and its text area, twips.
    int m_nPaperWidth;
    int m_nPaperHeight;
    RECT m_rcMargins = {0, 0, 0, 0};
    int m_nPageCount = 1;
    int m_nCurrentPage = 1;
    int m_nFromPage = 1;
    int m_nToPage = 1;
    BYTE m_byScope = PAGENUM_SCOPE_FROM_CURRENT;
    // "문서 전체에 새로 적용": the section replaces the whole numbering.
    BYTE m_bApplyAnew = 0;
    // The preview shows two facing pages.
    BYTE m_bDoubleSided = 0;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);

    // The scope's radio and page fields, the section's controls, and which controls are enabled.
    void ShowScope();
    void ShowSection();
    void UpdateEnabling();
    // A typed field's value clamped to min..max and written back when it changed; FALSE when the
    // field holds no number.
    BOOL ReadClamped(int nId, int nMin, int nMax, int* pValue);
    // The field's value shown without taking it as typed.
    void ShowNumber(int nId, int nValue);
    // A page field left (or confirmed by OK): clamped, written back, and the other bound made to
    // follow so that from <= to.
    void OnPageFieldChanged(int nId);
    // A number field finished: the value clamped, written back, stored and the preview redrawn.
    void FinishField(int nId);
    void RedrawPreview();

    // Set between a field's focus and its loss; a field is read when it loses the focus (or on OK),
    // never on each keystroke, so that a number can be retyped through values out of range.
    BYTE m_bEditing = 0;
    TLPreviewButton m_preview;
    // What the caller gave, put back on Cancel.
    TLPaginationSection m_sectionGiven;
    int m_nFromGiven = 1;
    int m_nToGiven = 1;
    BYTE m_byScopeGiven = PAGENUM_SCOPE_FROM_CURRENT;
    BYTE m_bApplyAnewGiven = 0;

    DECLARE_MESSAGE_MAP()
};

// Opens dlg, its paper, margins, pages, scope and sides set by the caller, on the section of
// pagination that holds dlg.m_nCurrentPage, for that section's pages (from its start, page 1 at the
// least); on OK the chosen numbering goes into pagination as a section. FALSE when there is no such
// section or the dialog is cancelled.
BOOL EditPageNumbering(TLDlgPageNumber& dlg, TLPagination& pagination);

class TLDlgPageNumberEx : public CDialog {
  public:
    enum { IDD = 261 };

    explicit TLDlgPageNumberEx(CWnd* pParent = nullptr);

    // The section edited: set before DoModal, read back after IDOK.
    TLPaginationSection m_section;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The text of a field, given to the section's setter whole.
    void StoreText(int nId);
    // The font dialog in its page-number mode on the section's size, style word, colour and face.
    void ChooseFont();

    BOOL m_bInitialised = FALSE;
    // What the caller gave, put back on Cancel.
    TLPaginationSection m_sectionGiven;
};
