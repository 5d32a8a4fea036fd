// Paper, columns and page numbering: reading the setup of the current page, applying a setup to that
// page or to every page, and the record the page and column sheet works on.
#pragma once

#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/types.h"

class CTalDoc;
class CTalView;
class TLPage;
class TLTalOp;

// Commands that open the sheet: on its paper page, on its column page.
#define PAGE_SETUP_PAPER 4344
#define PAGE_SETUP_COLUMNS 4239

// What the sheet shows and gives back. Lengths are in millimetres while the sheet runs, in twips
// otherwise. Block A serves the side-1 pages of a double-sided document, block B all other pages.
struct TLPageSetupRecord {
    TLPaperSize paper;
    TLPagination pagination;
    TLColumn columnA;
    TLColumn columnB;
    UINT command = PAGE_SETUP_PAPER;
    UINT pageNumber = 0;
    UINT pageCount = 0;
    BYTE allPages = 0;  // 1: every page takes the setup, else the current page only
    BYTE reserved = 0;
    BYTE masterEditing = 0;
};

// The setup of the context's current page into the outputs: the settings' defaults first, then the
// document's pagination and the page's paper and blocks. The page number, 0 (outputs left at the
// defaults) without document or current page.
short GetCurrentPageSetup(TLTalOp* op, TLPagination* pagination, TLPaperSize* paper, TLColumn* columnA,
                          TLColumn* columnB);
// Gives the current page (or every page) the paper and the column block of its side, moves the text
// into the new column frames and lays it out again; the document takes the pagination. Not
// undoable: the undo history is cleared.
void ApplyPageSetup(TLTalOp* op, bool allPages, const TLPaperSize* paper, const TLPagination* pagination,
                    const TLColumn* columnA, const TLColumn* columnB);
// The master pages take the paper and empty column frames of their side's block; a double-sided
// document with one master page gets a second.
void ApplySetupToMasterPages(CTalDoc* doc, const TLPaperSize* paper, const TLPagination* pagination,
                             const TLColumn* columnA, const TLColumn* columnB);
// Whether the page may lose its body frames (and their text); shows why not.
BOOL CanClearPageBody(TLPage* page);
// The first column block's first group has no column: the page gets no body frames.
bool HasNoColumns(const TLColumn* column);
