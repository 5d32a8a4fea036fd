#include "platform/win/dialog_driver.h"

#include "platform/win/input.h"
#include "platform/win/user.h"

namespace {

DialogDriver* s_pDriver = nullptr;

}  // namespace

DialogDriver::DialogDriver() : m_pPrev(s_pDriver) {
    s_pDriver = this;
}

DialogDriver::~DialogDriver() {
    s_pDriver = m_pPrev;
}

void DialogDriverRun(HWND hDlg) {
    DialogDriver* driver = s_pDriver;
    if (!driver) return;
    ++driver->m_nStarted;
    if (driver->m_scripts.empty()) return;
    DialogDriver::Script script = std::move(driver->m_scripts.front());
    driver->m_scripts.pop_front();
    script(hDlg);
}

void DialogDriver::Key(UINT vk, bool shift) {
    if (shift) InputKey(VK_SHIFT, TRUE);
    InputKey(vk, TRUE);
    InputKey(vk, FALSE);
    if (shift) InputKey(VK_SHIFT, FALSE);
}

void DialogDriver::Click(HWND hCtl) {
    RECT r;
    if (!GetWindowRect(hCtl, &r)) return;
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    InputMouseMove(x, y);
    InputMouseButton(VK_LBUTTON, TRUE, x, y);
    InputMouseButton(VK_LBUTTON, FALSE, x, y);
}

void DialogDriver::Type(LPCWSTR text) {
    for (; text && *text; ++text) PostMessageW(GetFocus(), WM_CHAR, *text, 1);
}
