// For tests: scripts that receive each modal dialog (and property sheet, and common dialog) once it
// has been initialised and shown, before its loop runs. A script may set controls, post input or end
// the dialog; whatever it leaves the loop handles. A script that posts input can go on with a step
// (Then) that the loop runs once that input has been handled, to look at what it did. A dialog
// without a script runs its loop as usual, which on a headless host without input ends it with
// IDCANCEL.
#pragma once

#include <deque>
#include <functional>

#include "platform/win/user_defs.h"

class DialogDriver {
  public:
    using Script = std::function<void(HWND hDlg)>;
    using Step = std::function<void()>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void Queue(Script script) { m_scripts.push_back(std::move(script)); }
    // Runs step from the running dialog's loop after everything queued before this call (input
    // included) has been handled. A step may post more input and call Then again.
    static void Then(Step step);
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
    friend bool DialogDriverTakeStep(const MSG& msg);
    std::deque<Script> m_scripts;
    std::deque<Step> m_steps;
    int m_nStarted = 0;
    DialogDriver* m_pPrev = nullptr;
};

// Called by every modal loop once its dialog is ready.
void DialogDriverRun(HWND hDlg);
// Called by the modal loops for each message they take: a step's marker runs the step and TRUE
// returns (the loop takes the next message); any other message is left to the loop.
bool DialogDriverTakeStep(const MSG& msg);
