// The text-flow settings a frame's text flows by, as the text-flow page of the drawing-attribute
// sheet and the stand-alone text-flow dialog show them: both hold one of these and hand it their
// window.
#pragma once

#include "platform/win/types.h"

struct TLTextFlowSetting;

class CWnd;

struct TLTextFlowFields {
    int m_bApplyAll = 1;      // the four margins stay equal
    int m_nLineSetting = -1;  // 0 single line, 1 several lines
    int m_nWrapMode = -1;     // 0 overlap, 1 flow around, 2 above and below
    int m_bAnchored = 0;      // the frame is anchored in the text
    int m_nTop = 0;           // margins around the frame, twips
    int m_nBottom = 0;
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_bAnchorShown = 0;  // the anchoring check box is shown
    BOOL m_bInitialised = FALSE;

    // The fields from the selection's text-flow setting, and back (a mode or line setting left
    // unchosen, -1, is stored as 0).
    void LoadSetting(const TLTextFlowSetting& setting);
    void StoreSetting(TLTextFlowSetting* setting) const;
    // The dialog's controls set from the fields, the anchoring box shown only when asked.
    void InitControls(CWnd* pDlg);
    // The check boxes and radios into the fields (bSave) or from them.
    void Exchange(CWnd* pDlg, BOOL bSave);
    // After a click on the anchoring box: the fields read, and the wrap modes enabled only for a
    // frame that is not anchored, the line settings only for one that is.
    void UpdateControls(CWnd* pDlg, BOOL bSave);
    // A margin edit's new value; with apply to all the other three take it too.
    void OnMargin(CWnd* pDlg, int nID, int nValue);
};
