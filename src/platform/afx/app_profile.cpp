// The profile functions of the application over the registry.
#include <vector>

#include "platform/afx/win_app.h"
#include "platform/win/registry.h"
#include "platform/win/resource.h"

namespace {

// Profile strings and binaries are the program's own small values; anything larger is damage.
const DWORD kMaxProfileBytes = 1 << 20;

}  // namespace

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : u"";
    // Set from the stored copy, so it does not depend on the caller's buffer.
    m_pszRegistryKey = m_strRegistryKey;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    LPCWSTR lpsz = FindResourceString(nIDRegistryKey);
    // A missing string leaves the key empty, and ProfileBase then falls back to the application
    // name.
    SetRegistryKey(lpsz ? lpsz : u"");
}

namespace {

// HKEY_CURRENT_USER\Software\<registry key, else the application name>\<section>.
HKEY OpenSectionKey(const CString& strBase, LPCWSTR lpszSection, bool bCreate) {
    // A null result covers a missing section or base name as well as a registry failure. The
    // caller closes any key it gets.
    if (!lpszSection || !*lpszSection || strBase.IsEmpty()) return nullptr;
    CString strPath = CString(u"Software\\") + strBase + u"\\" + lpszSection;
    HKEY hKey = nullptr;
    // Only writers create the key; a reader opens it with read access, so asking for a setting
    // leaves no empty section behind.
    LONG lResult = bCreate ? RegCreateKeyExW(HKEY_CURRENT_USER, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_ALL_ACCESS, nullptr, &hKey, nullptr)
                           : RegOpenKeyExW(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &hKey);
    return lResult == ERROR_SUCCESS ? hKey : nullptr;
}

// The value's bytes when it has the type and a sane size.
bool QueryValue(HKEY hKey, LPCWSTR lpszEntry, DWORD dwWantType, std::vector<BYTE>& bytes) {
    DWORD dwType = 0;
    DWORD cb = 0;
    // The first call fetches only type and size, so both are checked before any memory is
    // allocated.
    if (RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS) return false;
    if (dwType != dwWantType || cb > kMaxProfileBytes) return false;
    bytes.assign(cb, 0);
    if (cb && RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, bytes.data(), &cb) != ERROR_SUCCESS)
        return false;
    // Cut to the count of the second call, in case the value shrank in between; if it grew, that
    // call fails and the value counts as not found.
    bytes.resize(cb);
    return true;
}

CString ProfileBase(const CString& strRegistryKey, const CString& strAppName) {
    return strRegistryKey.IsEmpty() ? strAppName : strRegistryKey;
}

}  // namespace

// The default is returned when the key or value is missing, has another type, or is not exactly 4
// bytes long. A negative number passes through UINT and comes back when cast to int.
UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
    HKEY hKey = OpenSectionKey(ProfileBase(m_strRegistryKey, m_strAppName), lpszSection, false);
    if (!hKey) return UINT(nDefault);
    std::vector<BYTE> bytes;
    UINT nValue = UINT(nDefault);
    // Lowest byte first, as WriteProfileInt stores it: the bytes 1, 2, 0, 0 give 1 + 2 * 256 =
    // 513.
    if (QueryValue(hKey, lpszEntry, REG_DWORD, bytes) && bytes.size() == 4)
        nValue = UINT(bytes[0]) | UINT(bytes[1]) << 8 | UINT(bytes[2]) << 16 | UINT(bytes[3]) << 24;
    RegCloseKey(hKey);
    return nValue;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
    HKEY hKey = OpenSectionKey(ProfileBase(m_strRegistryKey, m_strAppName), lpszSection, true);
    if (!hKey) return FALSE;
    DWORD dw = DWORD(nValue);
    BYTE data[4] = {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)};
    LONG lResult = RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, data, 4);
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
    // A null default becomes an empty string.
    CString strDefault = lpszDefault ? lpszDefault : u"";
    HKEY hKey = OpenSectionKey(ProfileBase(m_strRegistryKey, m_strAppName), lpszSection, false);
    if (!hKey) return strDefault;
    std::vector<BYTE> bytes;
    bool bFound = QueryValue(hKey, lpszEntry, REG_SZ, bytes);
    RegCloseKey(hKey);
    if (!bFound) return strDefault;
    // Up to the first NUL; a stored value need not end with one.
    std::u16string str;
    // Two bytes make one character, low byte first. The i + 1 test drops an odd last byte: 41 00
    // 42 00 43 (hex) reads as "AB".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t ch = char16_t(bytes[i] | bytes[i + 1] << 8);
        if (!ch) break;
        str.push_back(ch);
    }
    return CString(str.c_str(), int(str.size()));
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
    CString strBase = ProfileBase(m_strRegistryKey, m_strAppName);
    // A null entry deletes the whole section. RegDeleteKeyW refuses a key that has subkeys, while
    // a section that is already gone counts as success.
    if (!lpszEntry) {
        if (!lpszSection || !*lpszSection || strBase.IsEmpty()) return FALSE;
        CString strPath = CString(u"Software\\") + strBase + u"\\" + lpszSection;
        LONG lResult = RegDeleteKeyW(HKEY_CURRENT_USER, strPath);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    HKEY hKey = OpenSectionKey(strBase, lpszSection, true);
    if (!hKey) return FALSE;
    LONG lResult;
    // A null value deletes the entry, and a missing entry counts as success. The section key has
    // been created above even in this case.
    if (!lpszValue) {
        lResult = RegDeleteValueW(hKey, lpszEntry);
        if (lResult == ERROR_FILE_NOT_FOUND) lResult = ERROR_SUCCESS;
    } else {
        std::u16string str = lpszValue;
        std::vector<BYTE> data;
        for (char16_t ch : str) {
            data.push_back(BYTE(ch));
            data.push_back(BYTE(ch >> 8));
        }
        // The terminating NUL is stored and counted in the size: "AB" takes 6 bytes.
        data.push_back(0);
        data.push_back(0);
        lResult = RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, data.data(), DWORD(data.size()));
    }
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

// On success the caller owns *ppData and frees it with delete[]. An empty value still gets a
// one-byte buffer, so the pointer is not null while *pBytes is 0. On failure both outputs stay
// cleared.
BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    *ppData = nullptr;
    *pBytes = 0;
    HKEY hKey = OpenSectionKey(ProfileBase(m_strRegistryKey, m_strAppName), lpszSection, false);
    if (!hKey) return FALSE;
    std::vector<BYTE> bytes;
    bool bFound = QueryValue(hKey, lpszEntry, REG_BINARY, bytes);
    RegCloseKey(hKey);
    if (!bFound) return FALSE;
    *ppData = new BYTE[bytes.size() ? bytes.size() : 1];
    std::copy(bytes.begin(), bytes.end(), *ppData);
    *pBytes = UINT(bytes.size());
    return TRUE;
}

// Stores the bytes as REG_BINARY, the type that GetProfileBinary insists on.
BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    HKEY hKey = OpenSectionKey(ProfileBase(m_strRegistryKey, m_strAppName), lpszSection, true);
    if (!hKey) return FALSE;
    LONG lResult = RegSetValueExW(hKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}
