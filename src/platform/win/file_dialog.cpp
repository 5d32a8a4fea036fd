// The open and save dialogs' requests, the OK button's checks and the caller's results; the handler
// that shows them, and the recorder that answers them in tests.
#include "platform/win/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/win/msgbox.h"
#include "platform/win/path_map.h"
#include "platform/win/registry.h"
#include "platform/win/user.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"

namespace {

// Bounds for reading the caller's filter, whose end is marked by nothing but an empty string.
constexpr size_t kMaxFilters = 64;
constexpr size_t kMaxFilterText = 1 << 16;
// Where the folder of the last dialog's OK is kept.
constexpr WCHAR kLastFolderKey[] = u"Software\\Common Dialogs\\File";
constexpr WCHAR kLastFolderValue[] = u"LastFolder";
// Caps what a stored value can make GetFileDialogLastFolder allocate.
constexpr DWORD kMaxLastFolderBytes = 4096 * sizeof(WCHAR);

// A static inside the function exists from its first use, so a recorder built during static
// initialisation still finds it ready.
FileDialogHandler& InstalledFileHandler() {
    static FileDialogHandler handler = FileDialogWindow;
    return handler;
}

char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// '*' any run, '?' one character; case does not matter.
bool Glob(const char16_t* p, const char16_t* pEnd, const char16_t* s, const char16_t* sEnd) {
    // Remembers the latest '*' and where its run ends. On a mismatch the run grows by one
    // character and matching resumes behind the star. With "*.zod" and "a.b.zod", the first dot
    // matches, 'z' fails against 'b', and the run grows until it holds "a.b". Earlier stars need
    // no second try.
    const char16_t *star = nullptr, *resume = nullptr;
    while (s < sEnd) {
        if (p < pEnd && (*p == u'?' || Lower(*p) == Lower(*s))) {
            ++p;
            ++s;
        } else if (p < pEnd && *p == u'*') {
            star = p++;
            resume = s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (p < pEnd && *p == u'*') ++p;
    // The name is used up, so what is left of the pattern may be stars only.
    return p == pEnd;
}

// "description\0patterns\0...\0\0", read no further than a sane length.
std::vector<std::pair<std::u16string, std::u16string>> ParseFilter(LPCWSTR p) {
    std::vector<std::pair<std::u16string, std::u16string>> filters;
    if (!p) return filters;
    size_t read = 0;
    // Takes one string and steps over its terminator; at the length limit it stops without reading
    // on.
    auto next = [&]() {
        std::u16string s;
        while (read < kMaxFilterText && p[read]) s += p[read++];
        if (read < kMaxFilterText) ++read;
        return s;
    };
    while (filters.size() < kMaxFilters && read < kMaxFilterText && p[read]) {
        std::u16string description = next();
        // A description without patterns ends the list and is dropped. "Text\0*.txt\0\0" gives one
        // pair.
        if (read >= kMaxFilterText || !p[read]) break;
        filters.emplace_back(description, next());
    }
    return filters;
}

std::u16string NamePart(const std::u16string& path) {
    size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The extension of a name, without the dot; empty when it has none.
std::u16string Extension(const std::u16string& name) {
    std::u16string base = NamePart(name);
    size_t dot = base.rfind(u'.');
    // A leading dot starts a hidden file's name, not an extension: ".profile" has none, "a.tar.gz"
    // has "gz".
    return dot == std::u16string::npos || dot == 0 ? std::u16string() : base.substr(dot + 1);
}

// The extension a type adds: that of its first pattern when it names one ("*.zod" gives "zod").
std::u16string FilterExtension(const std::u16string& patterns) {
    std::u16string first = patterns.substr(0, patterns.find(u';'));
    // "*.zod;*.txt" gives "zod". "*.*" leaves "*", which the wildcard test below turns into an
    // empty result.
    if (first.size() < 3 || first.compare(0, 2, u"*.") != 0) return u"";
    std::u16string ext = first.substr(2);
    return ext.find_first_of(u"*?") == std::u16string::npos ? ext : u"";
}

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

std::filesystem::path Native(const std::u16string& path) {
    return std::filesystem::path(Utf16ToUtf8(path));
}

bool IsDirectory(const std::u16string& path) {
    // With an error_code the call reports trouble by returning false, not by throwing; an
    // unreadable path counts as no folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(Native(path), ec);
}

bool Exists(const std::u16string& path) {
    std::error_code ec;
    return std::filesystem::exists(Native(path), ec);
}

// A device path ("\My Documents\x") or a Linux path, as a Linux path.
std::u16string LinuxPath(const std::u16string& path) {
    // Bare names come back unchanged, and a device path that cannot be mapped becomes empty.
    if (path.empty() || path[0] == u'/') return path;
    if (path[0] != u'\\') return path;
    std::string native;
    return MapDevicePath(path.c_str(), native) ? Utf8ToUtf16(native) : std::u16string();
}

// Whether path is the folder or lies inside it.
bool IsWithin(const std::u16string& path, const std::u16string& folder) {
    // The character after the prefix must be a slash: "/data/x" is within "/data", "/database" is
    // not.
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == u'/');
}

// Where a dialog given no folder starts: the folder the last one was left in, else the user's
// documents. The program's own data folder holds its files, not the user's, and is passed over.
std::u16string DefaultFolder() {
    std::u16string data = Utf8ToUtf16(GetUserDataDir());
    std::u16string last = GetFileDialogLastFolder();
    // The remembered folder may have been removed since, so it is tested again.
    if (IsDirectory(last) && !IsWithin(last, data)) return last;
    std::u16string documents = Utf8ToUtf16(GetUserDocumentsDir());
    return IsWithin(documents, data) ? u"/" : documents;
}

int Ask(const FileDialogRequest& request, const std::u16string& text, UINT type) {
    // The box belongs to the dialog, which is the active window while its OK button is pressed.
    HWND owner = GetActiveWindow();
    return MessageBoxW(owner ? owner : request.hOwner, text.c_str(), request.strTitle.c_str(), type);
}

// What the OK button decided.
struct Outcome {
    bool bDone = false;
    DWORD dwError = 0;
    std::u16string strPath;
    DWORD nFilterIndex = 1;
};

// Returns true when the dialog may close. On false the dialog stays up for another try and outcome
// is untouched; an empty name, a wildcard or a folder is refused without a message.
bool Check(const FileDialogRequest& request, const std::u16string& folder, std::u16string name,
           DWORD nFilterIndex, DWORD nMaxFile, Outcome& outcome) {
    while (!name.empty() && name.back() == u' ') name.pop_back();
    while (!name.empty() && name.front() == u' ') name.erase(0, 1);
    if (name.empty() || name.find_first_of(u"*?") != std::u16string::npos) return false;
    // The fallback index was clamped by RunFileDialog to the list, which has at least one entry,
    // so the lookup by nFilterIndex - 1 stays inside it.
    if (nFilterIndex == 0 || nFilterIndex > request.filters.size()) nFilterIndex = request.nFilterIndex;
    // A full path replaces the folder. Otherwise one slash joins them: "/a" and "b" give "/a/b",
    // "/" and "b" give "/b".
    std::u16string path =
        name[0] == u'/' ? name : (folder.empty() || folder.back() != u'/' ? folder + u"/" : folder) + name;
    if (IsDirectory(path)) return false;
    if (Extension(name).empty()) {
        // The chosen type goes before the caller's default. "doc" with type "*.zod" becomes
        // "doc.zod"; with "*.*" and the default "txt" it becomes "doc.txt".
        std::u16string ext = FilterExtension(request.filters[nFilterIndex - 1].second);
        if (ext.empty()) ext = request.strDefExt;
        // Opening takes the name as typed when such a file exists.
        if (!ext.empty() && (request.bSave || !Exists(path))) path += u"." + ext;
    }
    // Empty for a file in the root, such as "/x", which needs no folder test.
    std::u16string parent = path.substr(0, path.rfind(u'/'));
    if (!parent.empty() && !IsDirectory(parent)) {
        Ask(request, parent + u"\n경로가 올바르지 않습니다. 경로를 확인하십시오.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Tested after the extension is added, so the questions below concern the file that will
    // really be used.
    bool exists = Exists(path);
    if (!request.bSave && (request.dwFlags & OFN_FILEMUSTEXIST) && !exists) {
        Ask(request, NamePart(path) + u"\n파일을 찾을 수 없습니다. 파일 이름을 확인하십시오.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (request.bSave && exists) {
        // Comes before the overwrite question, so nobody agrees to replace a file and is then told
        // it is read-only.
        if ((request.dwFlags & OFN_NOREADONLYRETURN) && access(Utf16ToUtf8(path).c_str(), W_OK) != 0) {
            Ask(request, NamePart(path) + u"\n읽기 전용 파일입니다. 다른 이름을 사용하십시오.",
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if ((request.dwFlags & OFN_OVERWRITEPROMPT) &&
            Ask(request, NamePart(path) + u"\n파일이 이미 있습니다. 바꾸시겠습니까?",
                MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    // A path too long for the buffer still closes the dialog; RunFileDialog then reports the
    // error. With nMaxFile 260, 259 characters fit and 260 do not.
    outcome.bDone = true;
    outcome.strPath = path;
    outcome.nFilterIndex = nFilterIndex;
    // The path must fit the caller's buffer with its terminator.
    outcome.dwError = path.size() + 1 > nMaxFile ? FNERR_BUFFERTOOSMALL : 0;
    return true;
}

// Cuts the text to the buffer and terminates it; a missing buffer is skipped, as the file title's
// may be.
void FileDialogCopyOut(const std::u16string& text, LPWSTR buf, DWORD cch) {
    if (!buf || cch == 0) return;
    size_t n = std::min<size_t>(text.size(), cch - 1);
    std::copy_n(text.begin(), n, buf);
    buf[n] = 0;
}

BOOL RunFileDialog(LPOPENFILENAMEW ofn, bool bSave) {
    // Cleared first, so that FALSE with error 0 tells the caller the user cancelled.
    CommDlgSetExtendedError(0);
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW)) {
        CommDlgSetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        CommDlgSetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    FileDialogRequest request;
    request.bSave = bSave;
    request.hOwner = ofn->hwndOwner;
    request.strTitle = ofn->lpstrTitle ? ofn->lpstrTitle : (bSave ? u"다른 이름으로 저장" : u"열기");
    request.filters = ParseFilter(ofn->lpstrFilter);
    // Keeps the list from being empty, which both the clamp below and Check's lookup rely on.
    if (request.filters.empty()) request.filters.emplace_back(u"모든 파일 (*.*)", u"*.*");
    request.nFilterIndex = std::clamp<DWORD>(ofn->nFilterIndex, 1, DWORD(request.filters.size()));
    request.dwFlags = ofn->Flags;
    if (ofn->lpstrDefExt)
        request.strDefExt = ofn->lpstrDefExt[0] == u'.' ? ofn->lpstrDefExt + 1 : ofn->lpstrDefExt;

    // The initial name may bring its folder.
    std::u16string initial;
    // Bounded by the buffer's size, in case the caller left no terminator in it.
    for (DWORD i = 0; i < ofn->nMaxFile && ofn->lpstrFile[i]; ++i) initial += ofn->lpstrFile[i];
    initial = LinuxPath(initial);
    size_t slash = initial.rfind(u'/');
    if (slash != std::u16string::npos) {
        // For "/x" the slash is at 0 and the folder is the root. A folder that does not exist is
        // dropped, but the name after it is kept.
        std::u16string folder = slash == 0 ? u"/" : initial.substr(0, slash);
        if (IsDirectory(folder)) request.strFolder = folder;
        initial = initial.substr(slash + 1);
    }
    request.strFileName = initial;
    // The name's own folder goes first, then the caller's initial folder, then the default.
    if (request.strFolder.empty() && ofn->lpstrInitialDir) {
        std::u16string dir = LinuxPath(ofn->lpstrInitialDir);
        if (IsDirectory(dir)) request.strFolder = dir;
    }
    if (request.strFolder.empty()) request.strFolder = DefaultFolder();

    Outcome outcome;
    DWORD nMaxFile = ofn->nMaxFile;
    // Accept refers to locals of this call, so a handler must not use it, or a copy of it, after
    // returning.
    request.Accept = [&request, &outcome, nMaxFile](const std::u16string& folder, const std::u16string& name,
                                                    DWORD nFilterIndex) {
        return Check(request, folder, name, nFilterIndex, nMaxFile, outcome);
    };
    // A copy, so that a handler may replace itself while its dialog is up.
    FileDialogHandler handler = InstalledFileHandler();
    bool ok = handler(request);
    // A handler that returns true without an accepted path counts as a cancel.
    if (!ok || !outcome.bDone) return FALSE;
    if (outcome.dwError) {
        CommDlgSetExtendedError(outcome.dwError);
        // Tells the caller the size needed, terminator included: a path of 300 characters stores
        // 301. One 16-bit unit holds it, hence the cap.
        ofn->lpstrFile[0] = WCHAR(std::min<size_t>(outcome.strPath.size() + 1, 0xFFFF));
        return FALSE;
    }
    const std::u16string& path = outcome.strPath;
    // Keeps at least the first slash: "/a/b" gives "/a", and "/x" gives "/", not an empty text,
    // which would delete the stored folder.
    SetFileDialogLastFolder(path.substr(0, std::max<size_t>(path.rfind(u'/'), 1)));
    FileDialogCopyOut(path, ofn->lpstrFile, ofn->nMaxFile);
    size_t nameAt = path.rfind(u'/') + 1;
    std::u16string ext = Extension(path);
    // For "/home/a.zod" the name starts at 6 and the extension at 11 - 3 = 8. Without an extension
    // the second offset points at the terminator.
    ofn->nFileOffset = WORD(nameAt);
    ofn->nFileExtension = WORD(ext.empty() ? path.size() : path.size() - ext.size());
    ofn->nFilterIndex = outcome.nFilterIndex;
    FileDialogCopyOut(path.substr(nameAt), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
    // The caller's old bits are cleared first, so they cannot pass for results.
    ofn->Flags &= ~DWORD(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (!request.strDefExt.empty() && !EqualNoCase(ext, request.strDefExt))
        ofn->Flags |= OFN_EXTENSIONDIFFERENT;
    return TRUE;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) {
    return RunFileDialog(lpofn, false);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn) {
    return RunFileDialog(lpofn, true);
}

// An empty handler brings back the built-in window. The previous handler is returned so that the
// caller can restore it.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    if (!handler) handler = FileDialogWindow;
    return std::exchange(InstalledFileHandler(), std::move(handler));
}

bool FileDialogMatches(const std::u16string& name, const std::u16string& patterns) {
    size_t start = 0;
    // Goes through the pieces between semicolons, without the spaces around them, until one
    // matches. Empty pieces match nothing, so an empty pattern list gives false.
    while (start <= patterns.size()) {
        size_t end = patterns.find(u';', start);
        if (end == std::u16string::npos) end = patterns.size();
        std::u16string p = patterns.substr(start, end - start);
        while (!p.empty() && p.front() == u' ') p.erase(0, 1);
        while (!p.empty() && p.back() == u' ') p.pop_back();
        // "*.*" means every file, with an extension or without.
        if (p == u"*.*" ||
            (!p.empty() && Glob(p.data(), p.data() + p.size(), name.data(), name.data() + name.size())))
            return true;
        start = end + 1;
    }
    return false;
}

std::u16string GetFileDialogLastFolder() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kLastFolderKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return u"";
    DWORD type = 0, cb = 0;
    std::u16string folder;
    // The first query fetches only type and size, so a value of another type or an excessive size
    // is refused before memory is taken.
    if (RegQueryValueExW(hKey, kLastFolderValue, nullptr, &type, nullptr, &cb) == ERROR_SUCCESS &&
        type == REG_SZ && cb >= sizeof(WCHAR) && cb <= kMaxLastFolderBytes) {
        folder.resize(cb / sizeof(WCHAR));
        if (RegQueryValueExW(hKey, kLastFolderValue, nullptr, &type, reinterpret_cast<LPBYTE>(folder.data()),
                             &cb) != ERROR_SUCCESS)
            folder.clear();
        // The second query may report fewer bytes than the first. Stored text includes its
        // terminator, which is stripped next so that it does not become part of the path.
        folder.resize(std::min<size_t>(folder.size(), cb / sizeof(WCHAR)));
        while (!folder.empty() && folder.back() == 0) folder.pop_back();
    }
    RegCloseKey(hKey);
    // Only a whole path is a folder to start in.
    return !folder.empty() && folder[0] == u'/' ? folder : u"";
}

// An empty folder forgets the stored one by deleting the key. A registry failure is silent: the
// next dialog merely starts elsewhere.
void SetFileDialogLastFolder(const std::u16string& folder) {
    if (folder.empty()) {
        RegDeleteKeyW(HKEY_CURRENT_USER, kLastFolderKey);
        return;
    }
    HKEY hKey = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kLastFolderKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return;
    // The size counts bytes and includes the terminator.
    RegSetValueExW(hKey, kLastFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   DWORD((folder.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(hKey);
}

// The installed handler holds this object's address, so the recorder must stay where it is while
// installed. Nested recorders have to go in reverse order, or an older handler is restored over a
// live one.
FileDialogRecorder::FileDialogRecorder() {
    m_prev = SetFileDialogHandler([this](FileDialogRequest& request) { return OnDialog(request); });
}

FileDialogRecorder::~FileDialogRecorder() {
    SetFileDialogHandler(std::move(m_prev));
}

bool FileDialogRecorder::OnDialog(FileDialogRequest& request) {
    FileDialogRequest copy = request;
    // Accept points into RunFileDialog's locals, which are gone when a test reads the recorded
    // requests.
    copy.Accept = nullptr;
    m_requests.push_back(copy);
    // Plays each answer like one press of OK: a refused name moves on to the next answer, as a
    // user would try again. Running out of answers cancels the dialog, so it cannot hang.
    while (!m_answers.empty()) {
        Answer answer = m_answers.front();
        m_answers.pop_front();
        if (answer.bCancel) return false;
        // 0 in an answer keeps the type the dialog opened with.
        DWORD index = answer.nFilterIndex ? answer.nFilterIndex : request.nFilterIndex;
        if (request.Accept(request.strFolder, answer.name, index)) return true;
    }
    return false;
}
