// The page setup sheet: paper, sides, margins and page numbering on its paper page, the column
// layout and its separator line on its column page, both with a live preview of the page. The
// caller fills the sheet's record (lengths in millimetres), runs it modally and reads the record
// after IDOK.
#pragma once

#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/prop_sheet.h"
#include "ui/dlg_page_column.h"
#include "ui/dlg_page_paper.h"

// Which blocks the controls edit.
enum {
    PSSIDE_SINGLE = 0,
    PSSIDE_LEFT = 1,
    PSSIDE_RIGHT = 2,
    PSSIDE_BOTH = 3,
};

struct TLPageSetupInfo {
    TLPaperSize paper;
    TLPagination pagination;
    TLColumn leftBlock;   // left-hand pages of a double-sided document
    TLColumn rightBlock;  // right-hand pages, and every page when single-sided
    int command = 0;      // 4000, 4239 or 4344
    int currentPage = 1;
    int pageCount = 1;
    BYTE applyToAll = 0;
    BYTE sideSelection = PSSIDE_SINGLE;
    BYTE noPageNumbers = 0;

    // The block whose values the controls show.
    TLColumn* ShownBlock() { return sideSelection == PSSIDE_LEFT ? &leftBlock : &rightBlock; }
    bool ReachesLeft() const { return sideSelection != PSSIDE_RIGHT; }
    bool ReachesRight() const { return sideSelection != PSSIDE_LEFT; }
    // The paper as a rectangle from the origin, for the column splitting.
    RECT PaperRect() const { return {0, 0, paper.m_nWidth, paper.m_nHeight}; }
};

class TLDlgPCSheet : public CPropertySheet {
  public:
    TLDlgPCSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    TLDlgPCSheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    TLPageSetupInfo m_info;
    TLDlgPCPaper m_paper;
    TLDlgPCColumn m_column;

  private:
    void Build();
};

class CTalView;
struct TLPageSetupRecord;
// The page setup hook of the editing engine: the record shown in the sheet, taken back on OK.
int RunPageSetupSheet(CTalView* view, TLPageSetupRecord* record);
