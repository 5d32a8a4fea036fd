// For tests: scripts that receive each modal dialog (and property sheet, and common dialog) once it
// has been initialised and shown, before its loop runs. A script may set controls, post input or end
// the dialog; whatever it leaves the loop handles. A dialog without a script runs its loop as usual,
// which on a headless host without input ends it with IDCANCEL.
#pragma once

#include <deque>
#include <functional>

#include "platform/win/user_defs.h"

class DialogDriver {
  public:
    using Script = std::function<void(HWND hDlg)>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void Queue(Script script) { m_scripts.push_back(std::move(script)); }
    // Modal dialogs started while the driver lived.
    int Started() const { return m_nStarted; }
    int Pending() const { return static_cast<int>(m_scripts.size()); }

    // Input for scripts, delivered as the host would deliver it.
    static void Key(UINT vk, bool shift = false);
    static void Click(HWND hCtl);
    // Characters typed into the focus window.
    static void Type(LPCWSTR text);

  private:
    friend void DialogDriverRun(HWND hDlg);
    std::deque<Script> m_scripts;
    int m_nStarted = 0;
    DialogDriver* m_pPrev = nullptr;
};

// Called by every modal loop once its dialog is ready.
void DialogDriverRun(HWND hDlg);
