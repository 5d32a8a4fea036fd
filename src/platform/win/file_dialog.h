// The open and save dialogs. They start in the folder of the name they are given (or the initial
// folder), else where the last one was left, else in the user's documents; they list the folders and
// the files of the chosen type, and return a Linux path.
//
// Every dialog goes through one replaceable handler, as message boxes do: the default shows the
// dialog on the screen; a test installs a FileDialogRecorder and answers from a queue. Either way the
// OK button's checks (the file must exist, the overwrite question, the default extension, the
// caller's buffer) are those of FileDialogRequest::Accept.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/common_dialog.h"
#include "platform/win/user_defs.h"

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;  // pairs of description and patterns ("*.zod;*.hwp"), each ending in a NUL
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // from 1
    LPWSTR lpstrFile;    // in: the initial name; out: the chosen path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;  // out: the name without its folder
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;  // with or without its dot
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
typedef OPENFILENAMEW OPENFILENAME;
typedef OPENFILENAMEW* LPOPENFILENAMEW;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000

// TRUE when the user chose a file; FALSE for Cancel or a failure (CommDlgExtendedError: 0 after
// Cancel, FNERR_BUFFERTOOSMALL when the path does not fit nMaxFile, whose first character then
// holds the length needed).
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn);

// What a file dialog offers the user.
struct FileDialogRequest {
    bool bSave = false;
    HWND hOwner = nullptr;
    std::u16string strTitle;
    std::vector<std::pair<std::u16string, std::u16string>> filters;  // description, patterns
    DWORD nFilterIndex = 1;                                          // from 1
    std::u16string strFolder;                                        // Linux path
    std::u16string strFileName;                                      // without a folder
    std::u16string strDefExt;                                        // without the dot
    DWORD dwFlags = 0;
    // The OK button: checks the name typed or chosen (relative to folder, or a whole path) with the
    // type the user left chosen, asking the user where the flags say so. TRUE when the dialog may
    // close; the caller then gets the path (or the failure). The dialog stays open otherwise.
    std::function<bool(const std::u16string& folder, const std::u16string& name, DWORD nFilterIndex)> Accept;
};

// Runs the dialog: TRUE when Accept let it close, FALSE for Cancel.
using FileDialogHandler = std::function<bool(FileDialogRequest& request)>;
// Installs a handler and returns the one it replaces; an empty one restores the dialog window.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
// The dialog window on the screen (the default handler).
bool FileDialogWindow(FileDialogRequest& request);

// The folder the last dialog's OK was in, kept in the settings; empty when there is none. An empty
// folder forgets it.
std::u16string GetFileDialogLastFolder();
void SetFileDialogLastFolder(const std::u16string& folder);

// Whether a file name matches patterns such as "*.zod;*.hwp", ignoring case.
bool FileDialogMatches(const std::u16string& name, const std::u16string& patterns);

// For tests: while it lives, file dialogs are recorded and answered from a queue: each answer is a
// name (relative to the dialog's folder, or a whole path) with a type (0 keeps the dialog's), which
// the OK button's checks may refuse; the next answer is then tried. Cancel, or an empty queue,
// cancels the dialog.
class FileDialogRecorder {
  public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void QueueAnswer(const std::u16string& name, DWORD nFilterIndex = 0) {
        m_answers.push_back(Answer{name, nFilterIndex, false});
    }
    void QueueCancel() { m_answers.push_back(Answer{u"", 0, true}); }
    // The dialogs as they were asked for (without their checks).
    const std::vector<FileDialogRequest>& Requests() const { return m_requests; }

  private:
    struct Answer {
        std::u16string name;
        DWORD nFilterIndex;
        bool bCancel;
    };
    bool OnDialog(FileDialogRequest& request);

    std::deque<Answer> m_answers;
    std::vector<FileDialogRequest> m_requests;
    FileDialogHandler m_prev;
};
