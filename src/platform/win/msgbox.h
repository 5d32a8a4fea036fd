// Message boxes and beeps. Every box goes through one replaceable handler (msgbox_handler.h), so that
// the window layer can show it and a test can answer it without anything blocking.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
BOOL MessageBeep(UINT uType);

// The result of pressing the default button of a box of this type (MB_DEFBUTTON2/3 honoured; a
// default button that the box does not have means the first).
int MessageBoxDefaultResult(UINT uType);

// For tests: while it lives, boxes are recorded and answered from a queue of results (the default
// button once the queue is empty), and beeps are recorded. Like a shown box, a recorded one takes
// the focus away while it is up and gives it back. Restores the previous handlers when it
// goes away.
class MessageBoxRecorder {
  public:
    struct Box {
        HWND hWnd;
        std::u16string text;
        std::u16string caption;
        UINT type;
        int result;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The answer to the next box not yet answered.
    void QueueResult(int result) { m_results.push_back(result); }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    const std::vector<UINT>& Beeps() const { return m_beeps; }
    int BeepCount() const { return static_cast<int>(m_beeps.size()); }
    void Clear();

  private:
    int OnMessageBox(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type);

    std::vector<Box> m_boxes;
    std::vector<UINT> m_beeps;
    std::vector<int> m_results;  // the next answer first
};
