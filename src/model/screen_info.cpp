#include "model/screen_info.h"

TLScreenInfo g_ScreenInfo;

// Least forms until the application's start-up completes the record.
void TLScreenInfo::Init() {
    m_bInitialized = 1;
}

void TLScreenInfo::SetInstance(HINSTANCE hInstance) {
    m_hInstance = hInstance;
}

void TLScreenInfo::Release() {
    m_bInitialized = 0;
}
