// The screen information record: the screen's device context and resolution, the default font, the
// ruler unit, document numbers, the page clipboard, the find object and a page the next view shows
// first. It lives for the whole process; the application completes it at start-up and releases it
// at exit.
#pragma once

#include "model/format/font_entry.h"
#include "platform/win/types.h"

class CDC;
class TLClipData;
class TLFindRepl;

struct TLScreenInfo {
    // Attaches the screen's device context, reads its resolution, copies the default font entry and
    // resets the counters; the view's fast-draw state is cleared through the shell services.
    void Init();
    // The instance handle; builds the installed-font tables and registers the control classes.
    void SetInstance(HINSTANCE hInstance);
    // Releases the screen's device context, the page clipboard, the internal clipboard and the find
    // engine; nothing when not initialised.
    void Release();

    DWORD m_bInitialized = 0;
    HINSTANCE m_hResource = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CDC* m_pScreenDC = nullptr;
    int m_nLogPixelsX = 96;
    int m_nLogPixelsY = 96;
    TLFontEntry m_DefaultFont{};
    int m_nRulerUnit = 1;  // row of g_UnitTable: 1 is cm
    // The last serial number given to a document's contents; the first document gets 1.
    DWORD m_nDocCounter = 0;
    // The serial number of the active view's document, 0 when none is recorded.
    DWORD m_nActiveDocNo = 0;
    TLClipData* m_pPageClip = nullptr;  // owned: pages of the last page copy
    TLFindRepl* m_pFindRepl = nullptr;  // made at the first find
    int m_nPendingPage = 0;             // page the next initial update goes to, 0 none
};

extern TLScreenInfo g_ScreenInfo;
