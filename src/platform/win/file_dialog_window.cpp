// The file dialog on the screen: the folder, a list of its folders and of the files of the chosen
// type, the name, the type, and 확인/취소.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/file_dialog.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"

namespace {

// Shows a modal dialog built from a fixed template and lets the user walk the file system until a
// name passes the request's Accept. One state object, on the stack of FileDialogWindow and reached
// through the window's user data, holds the request and the folder on view. Clicks and typed names
// arrive in FileDialogProc: folders go to FileDialogWindowEnter, which changes the folder and
// refills the list, while file names go through OnOK to Accept. The dialog closes with IDOK only
// after Accept returns true, so the chosen name is delivered there and not by this window.
enum : WORD { kFolderText = 1000, kList = 1001, kName = 1002, kType = 1003 };

// Small enough for a handheld's screen (240 pixels across).
const ResDialogItem kFileItems[] = {
    {u"static", u"위치:", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 4, 24, 8},
    {u"static", u"", kFolderText, WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 28, 4, 102, 8},
    {u"listbox", u"", kList, WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 4, 14, 126, 40},
    {u"static", u"이름:", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 59, 24, 8},
    {u"edit", u"", kName, WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 28, 57, 102, 12},
    {u"static", u"형식:", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 74, 24, 8},
    {u"combobox", u"", kType, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 28, 72, 102, 50},
    {u"button", u"확인", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 58, 86, 34, 12},
    {u"button", u"취소", IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 96, 86, 34, 12},
};
// The last button ends at 96 + 34 = 130 across and 86 + 12 = 98 down, so a control moved past 134
// by 100 would be cut off. The combobox's height of 50 counts its dropped list, which is why it
// may reach over the buttons.
const ResDialog kFileTemplate = {0,
                                 nullptr,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                 0,
                                 0,
                                 134,
                                 100,
                                 u"",
                                 kFileItems,
                                 std::size(kFileItems)};

// Lives as long as the modal call. The folder starts as a copy of the request's, so browsing
// leaves the request unchanged.
struct FileDialogWindowState {
    FileDialogRequest* m_pRequest;
    std::u16string m_strFolder;
};

// Kept as each list item's data, since the text can't tell the kinds apart: a file may itself be
// called "[a]".
enum : LPARAM { kFile = 0, kFolder = 1 };

// Null until WM_INITDIALOG has stored the pointer, so the functions that use it must run after
// that.
FileDialogWindowState* FileDialogWindowStateOf(HWND hDlg) {
    return reinterpret_cast<FileDialogWindowState*>(GetWindowLongPtrW(hDlg, GWLP_USERDATA));
}

std::u16string FileDialogWindowItemText(HWND hDlg, int id) {
    HWND h = GetDlgItem(hDlg, id);
    // One more than the length, for the NUL that GetWindowTextW writes; the resize then cuts the
    // string to the count really copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Folds only A to Z, so "b.zod" falls between "A.zod" and "C.zod"; Hangul sorts by code unit.
// Names differing only in case count as equal, and std::sort promises no order between them.
bool LessNoCase(const std::u16string& a, const std::u16string& b) {
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char16_t x, char16_t y) { return lower(x) < lower(y); });
}

// The list: the way up, the folders, then the files of the chosen type; hidden ones are left out.
void FileDialogWindowFill(HWND hDlg) {
    FileDialogWindowState* s = FileDialogWindowStateOf(hDlg);
    SetDlgItemTextW(hDlg, kFolderText, s->m_strFolder.c_str());
    HWND list = GetDlgItem(hDlg, kList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    LRESULT type = SendDlgItemMessageW(hDlg, kType, CB_GETCURSEL, 0, 0);
    const auto& filters = s->m_pRequest->filters;
    // With no type selected, as when the request has no filters, the index is negative and the
    // pattern falls back to *.*.
    std::u16string patterns = type >= 0 && static_cast<size_t>(type) < filters.size()
                                  ? filters[static_cast<size_t>(type)].second
                                  : u"*.*";
    std::vector<std::u16string> folders, files;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: nothing of it is
    // listed, and an error midway ends the loop with the names read so far.
    for (std::filesystem::directory_iterator it(Utf16ToUtf8(s->m_strFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::u16string name = Utf8ToUtf16(it->path().filename().string());
        if (name.empty() || name[0] == u'.') continue;
        std::error_code ecType;
        if (it->is_directory(ecType))
            folders.push_back(name);
        else if (FileDialogMatches(name, patterns))
            files.push_back(name);
    }
    std::sort(folders.begin(), folders.end(), LessNoCase);
    std::sort(files.begin(), files.end(), LessNoCase);
    // The list has no LBS_SORT style, so items stay in the order they are added here.
    auto add = [&](const std::u16string& text, LPARAM kind) {
        LRESULT i = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (i >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(i), kind);
    };
    if (s->m_strFolder != u"/") add(u"[..]", kFolder);
    for (const auto& f : folders) add(u"[" + f + u"]", kFolder);
    for (const auto& f : files) add(f, kFile);
}

// Opens a folder. A name typed to get there leaves the field; one chosen in the list leaves the name
// a save waits to use, and clears the field of an open, whose name belonged to the old folder.
void FileDialogWindowEnter(HWND hDlg, const std::u16string& name, bool bTyped) {
    FileDialogWindowState* s = FileDialogWindowStateOf(hDlg);
    std::u16string& folder = s->m_strFolder;
    if (name == u"..") {
        size_t slash = folder.rfind(u'/');
        // "/home/docs" gives "/home"; "/home", whose only slash is at 0, gives "/".
        folder = slash == 0 || slash == std::u16string::npos ? u"/" : folder.substr(0, slash);
    } else {
        // A typed name may climb with ".." or stay with "."; the folder shown has neither.
        std::u16string path = name[0] == u'/' ? name : (folder == u"/" ? folder : folder + u"/") + name;
        // From "/home/docs", typing "../music/." gives "/home/music/". The loop below drops that
        // closing slash, or the next ".." would remove only the slash and stay in the same folder.
        folder = Utf8ToUtf16(std::filesystem::path(Utf16ToUtf8(path)).lexically_normal().string());
    }
    while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
    if (bTyped || !s->m_pRequest->bSave) SetDlgItemTextW(hDlg, kName, u"");
    FileDialogWindowFill(hDlg);
}

// Tells OnOK whether to walk or to accept. A failed lookup counts as no folder, so a new name
// typed for a save goes on to Accept.
bool IsFolder(const std::u16string& folder, const std::u16string& name) {
    if (name == u"..") return true;
    std::u16string path = name[0] == u'/' ? name : folder + u"/" + name;
    std::error_code ec;
    return std::filesystem::is_directory(Utf16ToUtf8(path), ec);
}

// The list's selection: its name (folders without their brackets) and whether it is a folder.
bool Selected(HWND hDlg, std::u16string* name) {
    // The result is false both for a file and for no selection. A file's name is still written,
    // but with no selection the string is left alone, so callers pass an empty one.
    HWND list = GetDlgItem(hDlg, kList);
    LRESULT i = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (i < 0) return false;
    LRESULT len = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (len < 0) return false;
    std::u16string text(static_cast<size_t>(len) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(len));
    bool folder = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == kFolder;
    *name = folder && text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    return folder;
}

void OnOK(HWND hDlg) {
    FileDialogWindowState* s = FileDialogWindowStateOf(hDlg);
    // Enter in the list opens the folder chosen there, whatever name waits in the field.
    std::u16string selected;
    // Selected is false for a file, so Enter or a double click on one carries on with the name
    // field, which the selection change has filled.
    if (GetFocus() == GetDlgItem(hDlg, kList) && Selected(hDlg, &selected)) {
        FileDialogWindowEnter(hDlg, selected, false);
        return;
    }
    std::u16string name = FileDialogWindowItemText(hDlg, kName);
    while (!name.empty() && name.back() == u' ') name.pop_back();
    if (name.empty()) {
        if (Selected(hDlg, &selected)) FileDialogWindowEnter(hDlg, selected, false);
        return;
    }
    if (IsFolder(s->m_strFolder, name)) {
        FileDialogWindowEnter(hDlg, name, true);
        return;
    }
    // The combobox counts from 0 and the request's types from 1; with no selection -1 + 1 gives 0.
    DWORD type = static_cast<DWORD>(SendDlgItemMessageW(hDlg, kType, CB_GETCURSEL, 0, 0) + 1);
    // A refusal leaves the dialog and the name field as they are, so the user can correct the
    // name.
    if (s->m_pRequest->Accept(s->m_strFolder, name, type)) EndDialog(hDlg, IDOK);
}

INT_PTR FileDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: {
            // Comes first because FileDialogWindowFill and the later commands find their state
            // through it.
            SetWindowLongPtrW(hDlg, GWLP_USERDATA, lParam);
            FileDialogWindowState* s = FileDialogWindowStateOf(hDlg);
            FileDialogRequest& r = *s->m_pRequest;
            SetWindowTextW(hDlg, r.strTitle.c_str());
            for (const auto& f : r.filters)
                SendDlgItemMessageW(hDlg, kType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.first.c_str()));
            // Chosen before the fill, which reads the selection to pick its patterns.
            SendDlgItemMessageW(hDlg, kType, CB_SETCURSEL, r.nFilterIndex - 1, 0);
            SetDlgItemTextW(hDlg, kName, r.strFileName.c_str());
            FileDialogWindowFill(hDlg);
            SetFocus(GetDlgItem(hDlg, kName));
            // FALSE keeps the focus set above; TRUE would let the dialog manager give it to the
            // first tab stop, the list.
            return FALSE;
        }
        case WM_COMMAND: {
            WORD id = LOWORD(wParam), code = HIWORD(wParam);
            std::u16string name;
            if (id == IDOK) {
                OnOK(hDlg);
            } else if (id == IDCANCEL) {
                EndDialog(hDlg, IDCANCEL);
            } else if (id == kList && code == LBN_SELCHANGE) {
                // Selecting a folder leaves the field alone, so a save keeps its name while the
                // user browses.
                if (!Selected(hDlg, &name)) SetDlgItemTextW(hDlg, kName, name.c_str());
            } else if (id == kList && code == LBN_DBLCLK) {
                if (Selected(hDlg, &name))
                    FileDialogWindowEnter(hDlg, name, false);
                else
                    OnOK(hDlg);
            } else if (id == kType && code == CBN_SELCHANGE) {
                FileDialogWindowFill(hDlg);
            } else {
                return FALSE;
            }
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

bool FileDialogWindow(FileDialogRequest& request) {
    FileDialogWindowState state{&request, request.strFolder};
    // Blocks until EndDialog, which is why the address of a local may be passed. A dialog that
    // can't be created returns 0 or -1, and the caller sees that as Cancel.
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &kFileTemplate, request.hOwner, FileDialogProc,
                                             reinterpret_cast<LPARAM>(&state));
    return result == IDOK;
}
