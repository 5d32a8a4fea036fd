// CWaitCursor: the hourglass for the life of the object; nested ones share one hourglass.
#pragma once

// Counts waits up (1), down (-1) or shows the hourglass again (0); the cursor from before the
// first wait comes back when the count returns to zero.
void AfxDoWaitCursor(int nCode);

class CWaitCursor {
  public:
    CWaitCursor() { AfxDoWaitCursor(1); }
    ~CWaitCursor() { AfxDoWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxDoWaitCursor(0); }
};
