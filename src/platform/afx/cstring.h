// CString: a UTF-16 string with the class library's members. Text from narrow strings is read as code
// page 949. Indexes and counts out of range are clamped (or read as 0) rather than trusted.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/win/types.h"
#include "platform/win/wsprintf.h"

class CString {
  public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    CString(WCHAR ch, int nRepeat = 1);
    CString(LPCSTR lpsz);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(WCHAR ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    WCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, WCHAR ch);
    WCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCWSTR() const { return m_str.c_str(); }

    // The buffer holds at least nMinBufLength units and a NUL; ReleaseBuffer(-1) takes the length up
    // to the first NUL.
    LPWSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPWSTR GetBufferSetLength(int nNewLength);

    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR lpsz);
    CString& operator+=(WCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    // Compare and Collate order by UTF-16 unit, which is dictionary order for Hangul syllables;
    // CompareNoCase folds ASCII letters only, as the C runtime does outside any locale.
    int Compare(LPCWSTR lpsz) const;
    int CompareNoCase(LPCWSTR lpsz) const;
    int Collate(LPCWSTR lpsz) const { return Compare(lpsz); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.View() == ViewOf(b); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.View() <=> b.View();
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCWSTR b) { return a.View() <=> ViewOf(b); }

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString SpanIncluding(LPCWSTR lpszCharSet) const;
    CString SpanExcluding(LPCWSTR lpszCharSet) const;

    // Each returns the index found, or -1.
    int Find(WCHAR ch, int nStart = 0) const;
    int Find(LPCWSTR lpszSub, int nStart = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR lpszCharSet) const;

    // ASCII letters only, like CompareNoCase.
    void MakeUpper();
    void MakeLower();
    // Surrogate pairs stay in order.
    void MakeReverse();

    // Replace and Remove return the number of replacements or removals; Insert and Delete the new length.
    int Replace(WCHAR chOld, WCHAR chNew);
    int Replace(LPCWSTR lpszOld, LPCWSTR lpszNew);
    int Remove(WCHAR ch);
    int Insert(int nIndex, WCHAR ch);
    int Insert(int nIndex, LPCWSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // Without an argument, white space (ASCII and the Unicode space characters) is trimmed.
    void TrimLeft();
    void TrimLeft(WCHAR chTarget);
    void TrimLeft(LPCWSTR lpszTargets);
    void TrimRight();
    void TrimRight(WCHAR chTarget);
    void TrimRight(LPCWSTR lpszTargets);

    // The arguments as for wsprintfW, with no limit on the length. A CString argument may be passed
    // for %s: it is handed on as its LPCWSTR.
    template <typename... Args>
    void Format(LPCWSTR lpszFormat, const Args&... args) {
        static_assert(kVarargsSafe<decltype(FormatArg(args))...>, "pass strings as LPCWSTR or LPCSTR");
        FormatImpl(lpszFormat, FormatArg(args)...);
    }
    // The format is a string of the string table; a missing one formats as empty.
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args) {
        static_assert(kVarargsSafe<decltype(FormatArg(args))...>, "pass strings as LPCWSTR or LPCSTR");
        FormatImpl(LoadFormat(nFormatID), FormatArg(args)...);
    }
    void FormatV(LPCWSTR lpszFormat, va_list argList);

    // FALSE, and the string emptied, when the string table has no such string.
    BOOL LoadString(UINT nID);

  private:
    static std::u16string_view ViewOf(LPCWSTR lpsz) {
        return lpsz ? std::u16string_view(lpsz) : std::u16string_view();
    }
    std::u16string_view View() const { return m_str; }
    static LPCWSTR FormatArg(const CString& str) { return str; }
    template <typename T>
    static const T& FormatArg(const T& value) {
        return value;
    }
    static LPCWSTR LoadFormat(UINT nFormatID);
    void FormatImpl(LPCWSTR lpszFormat, ...);

    std::u16string m_str;
};

class CArchive;

// In an archive, as the class library stores strings: UTF-16 with its marker; reading also takes
// the older single-byte (CP949) form.
CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
