#include "platform/host/headless_host.h"

#include "platform/win/gdi.h"

HeadlessHost::HeadlessHost(int cx, int cy) {
    m_screen.Allocate(cx, cy, ColorToPixel(GetSysColor(COLOR_BACKGROUND)));
}

bool HeadlessHost::WaitEvents(DWORD) {
    // Bounded by the handler: each call either gives input or ends the wait for good.
    return m_idle && m_idle();
}

bool HeadlessHost::GetClipboardText(std::u16string& out) {
    if (!m_bHasText) return false;
    out = m_strClipboard;
    return true;
}

void HeadlessHost::SetClipboardText(const std::u16string& text) {
    m_strClipboard = text;
    m_bHasText = true;
}
