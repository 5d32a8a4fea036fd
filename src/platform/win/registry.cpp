/*
 * Implements the registry calls on top of one in-memory store that is loaded from a file in the
 * user's configuration folder. Each call locks the shared state, turns its handle into a key path
 * and looks that path up in the store. A call that changes something copies the store first, edits
 * it in memory and passes the copy to Commit, which writes the whole file or puts the copy back.
 * Handles hold paths, not pointers, so a handle can outlive its key, and calls must check that the
 * key still exists.
 */
#include "platform/win/registry.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/win/atomic_file.h"
#include "platform/win/registry_store.h"
#include "platform/win/text_fold.h"
#include "platform/win/user_dirs.h"

namespace {

// A store file larger than this is read only this far; the program keeps a few kilobytes there.
const size_t kMaxStoreFile = 32 * 1024 * 1024;
// Applies to each component of a path, not to the path as a whole.
const size_t kMaxKeyName = 255;
const size_t kMaxValueName = 16383;

// Guarded by mutex. The helpers below take no lock themselves, so whoever calls them must already
// hold it.
struct RegistryState {
    std::recursive_mutex mutex;
    CRegistryStore store;
    bool bLoaded = false;
    // Path the store was last read from; Store compares it with the current path, and Commit
    // writes back to it.
    std::string strLoadedFrom;
    // A store file that exists but cannot be read is never replaced: writes fail with this.
    int nReadError = 0;
    // Open handles name keys by path, so that they survive a reload of the store.
    std::map<ULONG_PTR, std::u16string> handles;
    // Counts up and is never wound back, so the number of a closed handle is not soon given to
    // another key.
    ULONG_PTR nNextHandle = 0x1000;
};

RegistryState& TheRegistryState() {
    // Constructed on first use, which the language makes safe between threads and independent of
    // static initialisation order.
    static RegistryState state;
    return state;
}

// The store as it is in the file now: read again when the configuration folder has changed.
CRegistryStore& Store() {
    RegistryState& state = TheRegistryState();
    // Worked out on every call, because this comparison is how a changed folder is noticed. A
    // reload can replace the keys, so pointers into the store must not be kept from one API call
    // to the next.
    std::string strPath = GetRegistryFilePath();
    if (!state.bLoaded || strPath != state.strLoadedFrom) {
        std::vector<BYTE> bytes;
        int nError = ReadWholeFile(strPath, bytes, kMaxStoreFile);
        // A missing file is the normal first start and must not block writes; other errors are
        // kept and make Commit refuse.
        state.nReadError = nError == ENOENT ? 0 : nError;
        state.bLoaded = true;
        state.strLoadedFrom = strPath;
        // The rewrite is skipped after a read error, since the bytes then say nothing reliable
        // about the file. link fails if its target exists, so an earlier damaged copy is removed
        // first and just the latest one is kept.
        if (!state.store.Parse(bytes) && state.nReadError == 0) {
            // A damaged file gives what was sound in it. The file itself is kept aside and the
            // sound part written back, so that the next start reads the same.
            std::string strDamaged = strPath + ".damaged";
            ::unlink(strDamaged.c_str());
            ::link(strPath.c_str(), strDamaged.c_str());
            std::vector<BYTE> sound = state.store.Serialize();
            ReplaceWholeFile(strPath, sound.data(), sound.size());
        }
    }
    return state.store;
}

// Writes the store; on failure the store goes back to the snapshot so that memory and file agree.
LONG Commit(const CRegistryStore& snapshot) {
    // The snapshot must be taken before the change it is meant to undo. Restoring it assigns the
    // whole store, so key and value pointers obtained earlier must be treated as stale after a
    // failure.
    RegistryState& state = TheRegistryState();
    if (state.nReadError != 0) {
        state.store = snapshot;
        return static_cast<LONG>(ErrnoToWin32Error(state.nReadError));
    }
    std::string strFolder = GetUserConfigDir();
    if (!EnsureDirectoryExists(strFolder)) {
        state.store = snapshot;
        return ERROR_PATH_NOT_FOUND;
    }
    std::vector<BYTE> bytes = state.store.Serialize();
    // Serialises and replaces the entire file even for a single changed value.
    int nError = ReplaceWholeFile(state.strLoadedFrom, bytes.data(), bytes.size());
    if (nError != 0) {
        state.store = snapshot;
        return static_cast<LONG>(ErrnoToWin32Error(nError));
    }
    return ERROR_SUCCESS;
}

// Gives the path behind a handle, or nothing for an unknown or closed one. The roots are
// recognised by their constants and have no entry in handles. A path returned here does not prove
// that the key still exists.
std::optional<std::u16string> KeyPath(HKEY hKey) {
    if (hKey == HKEY_CLASSES_ROOT) return u"HKEY_CLASSES_ROOT";
    if (hKey == HKEY_CURRENT_USER) return u"HKEY_CURRENT_USER";
    if (hKey == HKEY_LOCAL_MACHINE) return u"HKEY_LOCAL_MACHINE";
    if (hKey == HKEY_USERS) return u"HKEY_USERS";
    RegistryState& state = TheRegistryState();
    auto it = state.handles.find(reinterpret_cast<ULONG_PTR>(hKey));
    if (it == state.handles.end()) return std::nullopt;
    return it->second;
}

// Appends the components of a subkey path; empty components (doubled or outer backslashes) are
// skipped. Fails on a component longer than the platform allows.
bool JoinSubKey(std::u16string& strPath, LPCWSTR lpSubKey) {
    // A null subkey means the key of the handle itself.
    if (lpSubKey == nullptr) return true;
    std::u16string_view sub(lpSubKey);
    size_t nStart = 0;
    while (nStart <= sub.size()) {
        size_t nEnd = sub.find(u'\\', nStart);
        if (nEnd == std::u16string_view::npos) nEnd = sub.size();
        if (nEnd - nStart > kMaxKeyName) return false;
        if (nEnd > nStart) {
            strPath += u'\\';
            strPath.append(sub.substr(nStart, nEnd - nStart));
        }
        nStart = nEnd + 1;
    }
    return true;
}

// A root exists even while the store has no entry for it, so FindKey alone would wrongly report it
// missing.
bool KeyExists(CRegistryStore& store, const std::u16string& strPath) {
    return CRegistryStore::IsRootPath(strPath) || store.FindKey(strPath) != nullptr;
}

// Opening the same key twice gives two handles, and each has its own entry until RegCloseKey
// removes it.
HKEY RegistryNewHandle(const std::u16string& strPath) {
    RegistryState& state = TheRegistryState();
    ULONG_PTR nHandle = state.nNextHandle++;
    state.handles[nHandle] = strPath;
    return reinterpret_cast<HKEY>(nHandle);
}

// A null name and an empty name address the same value, the key's unnamed one.
std::u16string ValueName(LPCWSTR lpValueName) {
    return lpValueName ? std::u16string(lpValueName) : std::u16string();
}

// Copies data into a caller's buffer under the platform's size protocol.
LONG RegistryCopyOut(const std::vector<BYTE>& data, LPBYTE lpData, LPDWORD lpcbData) {
    // Data without a size cannot be copied safely; with neither pointer the call is a mere test
    // that the value exists.
    if (lpcbData == nullptr) return lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // The capacity is saved before the size is overwritten. For 10 bytes of data and a 4-byte
    // buffer, the caller gets 10 back with ERROR_MORE_DATA and nothing is copied, so it can retry
    // with enough room.
    DWORD cbHave = *lpcbData;
    *lpcbData = static_cast<DWORD>(data.size());
    if (lpData == nullptr) return ERROR_SUCCESS;
    if (cbHave < data.size()) return ERROR_MORE_DATA;
    if (!data.empty()) std::memcpy(lpData, data.data(), data.size());
    return ERROR_SUCCESS;
}

// Copies a name and its NUL; *lpcch is the buffer size in, the length without the NUL out.
LONG CopyName(const std::u16string& strName, LPWSTR lpName, LPDWORD lpcch) {
    if (lpName == nullptr || lpcch == nullptr) return ERROR_INVALID_PARAMETER;
    // Equality also fails, because the NUL needs a place: a 5-character name needs a buffer of 6.
    // The count is left unchanged here, so the caller does not learn the size needed.
    if (*lpcch <= strName.size()) return ERROR_MORE_DATA;
    std::memcpy(lpName, strName.data(), strName.size() * sizeof(WCHAR));
    lpName[strName.size()] = 0;
    *lpcch = static_cast<DWORD>(strName.size());
    return ERROR_SUCCESS;
}

}  // namespace

std::string GetRegistryFilePath() {
    return GetUserConfigDir() + "/registry.dat";
}

// Drops the keys in memory so that the next access reads the file again. Open handles stay
// registered and are resolved against the newly read store.
void RegReloadStore() {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.store.m_keys.clear();
    state.bLoaded = false;
}

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     HKEY* phkResult, LPDWORD lpdwDisposition) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    if (!JoinSubKey(*strPath, lpSubKey)) return ERROR_INVALID_PARAMETER;
    CRegistryStore& store = Store();
    // The parent is checked before anything is created; otherwise a handle to a deleted key would
    // quietly bring that key back through its path.
    if (!KeyExists(store, *KeyPath(hKey))) return ERROR_KEY_DELETED;
    bool bCreated = false;
    if (!KeyExists(store, *strPath)) {
        // An existing key skips this block, so opening one costs neither a copy nor a file write.
        CRegistryStore snapshot = store;
        store.CreateKey(*strPath, &bCreated);
        LONG lResult = Commit(snapshot);
        // No handle has been made yet, so a failed write leaves *phkResult null and nothing to
        // close.
        if (lResult != ERROR_SUCCESS) return lResult;
    }
    *phkResult = RegistryNewHandle(*strPath);
    if (lpdwDisposition) *lpdwDisposition = bCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, HKEY* phkResult) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    if (!JoinSubKey(*strPath, lpSubKey)) return ERROR_INVALID_PARAMETER;
    // Creates nothing. A handle whose own key was deleted also ends here, with the same error as a
    // missing subkey.
    if (!KeyExists(Store(), *strPath)) return ERROR_FILE_NOT_FOUND;
    *phkResult = RegistryNewHandle(*strPath);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    // A path without an entry in handles can only be a root; closing one succeeds and changes
    // nothing, so it stays usable.
    if (KeyPath(hKey) && !state.handles.count(reinterpret_cast<ULONG_PTR>(hKey))) return ERROR_SUCCESS;
    return state.handles.erase(reinterpret_cast<ULONG_PTR>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY hKey) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    // Every change is already in the file.
    return KeyPath(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    // JoinSubKey only appends, so an unchanged length means that no component was named, as with a
    // null subkey or one made of backslashes alone.
    size_t nBase = strPath->size();
    if (!JoinSubKey(*strPath, lpSubKey)) return ERROR_INVALID_PARAMETER;
    // Deleting the key itself or a root is refused.
    if (strPath->size() == nBase) return ERROR_INVALID_PARAMETER;
    CRegistryStore& store = Store();
    if (!store.FindKey(*strPath)) return ERROR_FILE_NOT_FOUND;
    // Handles to the deleted key are not closed; later calls through them find the path gone, and
    // the caller must still close them.
    CRegistryStore snapshot = store;
    store.DeleteKeyTree(*strPath);
    return Commit(snapshot);
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    if (lpData == nullptr && cbData != 0) return ERROR_INVALID_PARAMETER;
    std::u16string strName = ValueName(lpValueName);
    if (strName.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
    CRegistryStore& store = Store();
    if (!KeyExists(store, *strPath)) return ERROR_KEY_DELETED;
    // For a root without an entry KeyExists is true but FindKey gives null, so CreateKey is used
    // to get a key to write into.
    RegistryKey& key = store.CreateKey(*strPath);
    RegistryValue* pValue = CRegistryStore::FindValue(key, strName);
    // The file holds what memory holds: a value set to what it already is needs no new file.
    if (pValue && state.nReadError == 0 && pValue->dwType == dwType &&
        std::equal(pValue->data.begin(), pValue->data.end(), lpData, lpData + cbData))
        return ERROR_SUCCESS;
    // Copied after the lookup but before the value is touched, so a failed write brings back the
    // old data or removes the new value.
    CRegistryStore snapshot = store;
    if (pValue == nullptr) {
        key.values.push_back(RegistryValue{strName, dwType, {}});
        // Taken after push_back, which may move the values in memory.
        pValue = &key.values.back();
    }
    pValue->dwType = dwType;
    pValue->data.assign(lpData, lpData + cbData);
    return Commit(snapshot);
}

// The stored key of an open handle; a root that holds nothing yet gives nullptr and success.
LONG OpenKeyOf(HKEY hKey, RegistryKey** ppKey) {
    // *ppKey is not written when the handle is invalid, so callers start it at null. The pointer
    // leads into the store and is good only while the lock is held and the store is not reloaded
    // or restored.
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    *ppKey = Store().FindKey(*strPath);
    if (*ppKey == nullptr && !CRegistryStore::IsRootPath(*strPath)) return ERROR_KEY_DELETED;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    RegistryKey* pKey = nullptr;
    // Works as a test because ERROR_SUCCESS is zero.
    if (LONG lResult = OpenKeyOf(hKey, &pKey)) return lResult;
    RegistryValue* pValue = pKey ? CRegistryStore::FindValue(*pKey, ValueName(lpValueName)) : nullptr;
    if (pValue == nullptr) return ERROR_FILE_NOT_FOUND;
    // Set before the size check, so a caller learns the type even when its buffer is too small or
    // it asks for the size alone.
    if (lpType) *lpType = pValue->dwType;
    return RegistryCopyOut(pValue->data, lpData, lpcbData);
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    RegistryKey* pKey = nullptr;
    if (LONG lResult = OpenKeyOf(hKey, &pKey)) return lResult;
    RegistryValue* pValue = pKey ? CRegistryStore::FindValue(*pKey, ValueName(lpValueName)) : nullptr;
    if (pValue == nullptr) return ERROR_FILE_NOT_FOUND;
    CRegistryStore snapshot = Store();
    // The distance from the start of the array turns the pointer into the iterator that erase
    // needs: the third value lies at offset 2. The snapshot above has to be copied before this.
    pKey->values.erase(pKey->values.begin() + (pValue - pKey->values.data()));
    return Commit(snapshot);
}

LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    RegistryKey* pKey = nullptr;
    if (LONG lResult = OpenKeyOf(hKey, &pKey)) return lResult;
    // Indexes follow the stored order and shift on deletion: once value 0 is deleted, the former
    // value 1 is found at 0, so a loop that deletes while counting up skips values.
    if (pKey == nullptr || dwIndex >= pKey->values.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = pKey->values[dwIndex];
    // The name goes first; if it does not fit, neither type nor data is written.
    LONG lResult = CopyName(value.strName, lpValueName, lpcchValueName);
    if (lResult != ERROR_SUCCESS) return lResult;
    if (lpType) *lpType = value.dwType;
    // If the data does not fit, the name is already copied and *lpcchValueName holds its length,
    // so the caller must set both sizes again before a retry.
    return RegistryCopyOut(value.data, lpData, lpcbData);
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                   LPDWORD lpcchClass, LPFILETIME lpftLastWriteTime) {
    RegistryState& state = TheRegistryState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    std::optional<std::u16string> strPath = KeyPath(hKey);
    if (!strPath) return ERROR_INVALID_HANDLE;
    CRegistryStore& store = Store();
    if (!KeyExists(store, *strPath)) return ERROR_KEY_DELETED;
    // The list is built anew on each call, so an index is meaningful only while the subkeys stay
    // the same.
    std::vector<const RegistryKey*> subKeys = store.SubKeys(*strPath);
    if (dwIndex >= subKeys.size()) return ERROR_NO_MORE_ITEMS;
    // Stored paths are complete, but callers expect just the last component.
    LONG lResult = CopyName(RegistryLeafName(subKeys[dwIndex]->strPath), lpName, lpcchName);
    if (lResult != ERROR_SUCCESS) return lResult;
    // Keys have no class names and no times here.
    if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = 0;
    if (lpcchClass) *lpcchClass = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}
