// What the clipboard holds: formats with their data, registered format names, the owner window.
// The window side (OpenClipboard, WM_RENDERFORMAT, the desktop's clipboard) works on this store.
//
// Data are global memory blocks that belong to the store once set: replacing or emptying frees
// them. A format set without data is rendered later by its owner. Text is offered in both
// CF_TEXT (code page 949) and CF_UNICODETEXT when either is set, converted on first request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13

// Ids of registered formats run from 0xC000 up; the same name (without regard to case) gives the
// same id. 0 for an empty or over-long name, or when every id is taken.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
// The name of a registered format, cut to the buffer; returns the characters copied, 0 for a
// format that was not registered.
int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);

class CClipboardStore {
  public:
    ~CClipboardStore();

    // Frees every block and makes hOwner the owner.
    void Empty(HWND hOwner);
    HWND GetOwner() const { return m_hOwner; }

    // Stores hMem for the format (NULL: its owner renders it on request) and returns hMem. Data
    // set before for the format are freed.
    HANDLE SetData(UINT uFormat, HANDLE hMem);
    // The data for the format, converted from the other text format when needed; NULL when the
    // format is absent or waits to be rendered (see FormatToRender).
    HANDLE GetData(UINT uFormat);
    // The format whose owner must render it before GetData can serve uFormat: the format itself
    // when it waits, or the text format it is converted from; 0 when nothing has to be rendered.
    UINT FormatToRender(UINT uFormat) const;

    bool IsFormatAvailable(UINT uFormat) const;
    // The formats in the order they were set, the converted text format after its source.
    std::vector<UINT> Formats() const;
    // Formats set without data and not yet rendered (for WM_RENDERALLFORMATS).
    std::vector<UINT> DelayedFormats() const;
    // Counts changes, so that the host can tell when to offer text to the desktop.
    DWORD GetSequenceNumber() const { return m_dwSequence; }

  private:
    struct Entry {
        UINT uFormat;
        HANDLE hData;
        // Made from the other text format; dropped when that one changes.
        bool bSynthesized;
    };
    Entry* Find(UINT uFormat);
    const Entry* Find(UINT uFormat) const;
    UINT TextSource(UINT uFormat) const;
    void FreeEntry(Entry& entry);

    std::vector<Entry> m_entries;
    HWND m_hOwner = nullptr;
    DWORD m_dwSequence = 0;
};

// The process's one clipboard.
CClipboardStore& ClipboardStore();
