/*
 * Hands modal dialogs to queued scripts, one script per dialog in queue order, and runs follow-up
 * steps from inside the dialog's loop. A posted marker message holds each step's place behind the
 * input queued before it. Drivers nest: the newest receives everything, and each destructor
 * restores its predecessor, so they must end in reverse order.
 */
#include "platform/win/dialog_driver.h"

#include "platform/win/input.h"
#include "platform/win/user.h"

namespace {

DialogDriver* s_pDriver = nullptr;

// The thread message that marks where a step runs; it never reaches a window.
constexpr UINT kDriverStepMessage = WM_APP + 0x3FF0;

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
    // Taken off the queue before it runs, so that a dialog opened by the script gets the next one.
    DialogDriver::Script script = std::move(driver->m_scripts.front());
    driver->m_scripts.pop_front();
    script(hDlg);
}

void DialogDriver::Then(Step step) {
    if (!s_pDriver) return;
    s_pDriver->m_steps.push_back(std::move(step));
    PostMessageW(nullptr, kDriverStepMessage, 0, 0);
}

bool DialogDriverTakeStep(const MSG& msg) {
    if (msg.hwnd || msg.message != kDriverStepMessage) return false;
    DialogDriver* driver = s_pDriver;
    // A marker whose step is gone is still consumed.
    if (!driver || driver->m_steps.empty()) return true;
    DialogDriver::Step step = std::move(driver->m_steps.front());
    driver->m_steps.pop_front();
    step();
    return true;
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
