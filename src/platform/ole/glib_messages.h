// libgsf and GLib report through GLib's log, which would print on the terminal; a hostile file must
// never reach it. Once routed, their messages come here instead: a warning or worse while a
// CGLibMessageWatch lives on the thread marks that watch, so that the read it guards fails as a
// damaged file; every other message is dropped.
#pragma once

// Routes GLib's log here, once per process; StgInitGsf does it before libgsf is used.
void StgRouteGLibMessages();

class CGLibMessageWatch {
  public:
    CGLibMessageWatch();
    ~CGLibMessageWatch();
    CGLibMessageWatch(const CGLibMessageWatch&) = delete;
    CGLibMessageWatch& operator=(const CGLibMessageWatch&) = delete;

    // A warning, critical or error was logged on this thread while the watch lived.
    bool Warned() const { return m_bWarned; }
    void Mark() { m_bWarned = true; }

  private:
    CGLibMessageWatch* m_pOuter;
    bool m_bWarned = false;
};
