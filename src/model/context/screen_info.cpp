/*
 * Sets up and tears down the one process-wide record of screen data. Init and Release form a pair
 * guarded by m_bInitialized, so Release does nothing the second time and Init may run again.
 * SetInstance stands apart and touches neither the flag nor the device context.
 */
#include "model/context/screen_info.h"

#include "model/base/object_services.h"
#include "model/context/clip_data.h"
#include "model/document/shell_services.h"
#include "model/format/installed_fonts.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_defs.h"
#include "platform/win/user.h"

TLScreenInfo g_ScreenInfo;

void TLScreenInfo::Init() {
    // A second start without a release in between gives the old device context back first.
    if (m_bInitialized) Release();
    m_pScreenDC = new CDC;
    // Without a screen device context the resolution keeps its earlier values, 96 at first.
    if (m_pScreenDC->Attach(::GetDC(nullptr))) {
        m_nLogPixelsX = m_pScreenDC->GetDeviceCaps(LOGPIXELSX);
        m_nLogPixelsY = m_pScreenDC->GetDeviceCaps(LOGPIXELSY);
    }
    m_DefaultFont = *FindFaceOrDefault(nullptr);
    m_nDocCounter = 0;
    m_nRulerUnit = 1;
    m_nActiveDocNo = 0;
    m_pPageClip = nullptr;
    m_pFindRepl = nullptr;
    m_nPendingPage = 0;
    g_ShellServices.ResetViewDrawState();
    m_bInitialized = 1;
}

void TLScreenInfo::SetInstance(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    InitInstalledFonts();
    g_ShellServices.RegisterControls(hInstance);
}

void TLScreenInfo::Release() {
    if (!m_bInitialized) return;
    if (m_pScreenDC) {
        // Detached first, because the CDC destructor would delete a handle that came from GetDC
        // and has to go back through ReleaseDC.
        if (HDC hdc = m_pScreenDC->Detach()) ::ReleaseDC(nullptr, hdc);
        delete m_pScreenDC;
        m_pScreenDC = nullptr;
    }
    delete m_pPageClip;
    m_pPageClip = nullptr;
    delete g_pInternalClip;
    g_pInternalClip = nullptr;
    if (m_pFindRepl) g_ObjectServices.DeleteFindRepl(m_pFindRepl);
    m_pFindRepl = nullptr;
    m_bInitialized = 0;
}
