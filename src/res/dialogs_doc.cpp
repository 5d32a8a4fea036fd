// The list of the document dialogs' templates.
#include <iterator>

#include "res/dialogs_doc.h"

// Collects the addresses of the document templates and hands them to TalLoadDialogs. A new
// template needs an entry here besides its extern declaration, or it is never loaded.
const ResDialog* const kDocDialogs[] = {
    &kDlgCharSpacing,     &kDlgFindReplace,   &kDlgLineSpacing,  &kDlgDeletePage, &kDlgPageSetupPaper,
    &kDlgPageSetupColumn, &kDlgFont,          &kDlgParagraph,    &kDlgMasterPage, &kDlgHdftApply,
    &kDlgHdftOption,      &kDlgPrintProgress, &kDlgCopyPage,     &kDlgPastePage,  &kDlgPageNumber,
    &kDlgPageNumberEx,    &kDlgMultiPage,     &kDlgFormInfo,     &kDlgHanja,      &kDlgLineAttr,
    &kDlgLineWidth,       &kDlgColor,         &kDlgPenBrushPage, &kDlgBorderPage, &kDlgRunAroundPage,
    &kDlgTextFlow,        &kDlgTableNew,      &kDlgCellInsDel,   &kDlgCellSplit,  &kDlgCellSize,
    &kDlgCellAttr,
};

// pCount is written without a check and must not be null. The caller does not own the returned
// array.
const ResDialog* const* TalDocDialogs(size_t* pCount) {
    *pCount = std::size(kDocDialogs);
    return kDocDialogs;
}
