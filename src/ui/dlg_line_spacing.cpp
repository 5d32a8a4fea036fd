/*
 * Hands its dialog resource and limits to the shared spacing dialog.
 */
#include "ui/dlg_line_spacing.h"

#include "res/dialog_ids.h"

TLDlgLineSpacing::TLDlgLineSpacing(CWnd* pParent) : TLDlgSpacingValue(IDD_LINE_SPACING, -500, 960, pParent) {}
