/*
 * Ties the about box to its dialog resource; CDialog supplies the behaviour.
 */
#include "ui/dlg_about.h"

#include "res/dialog_ids.h"

TLDlgAbout::TLDlgAbout(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}
