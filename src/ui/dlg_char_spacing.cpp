/*
 * Gives TLDlgSpacingValue the dialog resource and limits for character spacing.
 */
#include "ui/dlg_char_spacing.h"

#include "res/dialog_ids.h"

TLDlgCharSpacing::TLDlgCharSpacing(CWnd* pParent) : TLDlgSpacingValue(IDD_CHAR_SPACING, -200, 500, pParent) {}
