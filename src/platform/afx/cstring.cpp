/*
 * Implements a UTF-16 string whose text is held in m_str, with searching, cutting, trimming,
 * replacing and formatting on top. Positions and counts arrive as int and mostly pass through
 * Clamp, so values outside the text are cut to its ends instead of failing. Searches return -1
 * when nothing is found. GetBuffer hands out m_str's own memory, and ReleaseBuffer must follow to
 * set the real length before other methods rely on it. Case changes touch ASCII letters only.
 */
#include "platform/afx/cstring.h"

#include <algorithm>
#include <utility>

#include "platform/win/codepage.h"
#include "platform/win/resource.h"

namespace {

// Negative is tested before the cast, which would otherwise turn it into a huge size. With max 5,
// -3 gives 0 and 9 gives 5.
size_t Clamp(int n, size_t max) {
    return n < 0 ? 0 : std::min(static_cast<size_t>(n), max);
}

// Accented and other letters outside A-Z pass unchanged, so the result does not depend on a
// locale.
WCHAR FoldAscii(WCHAR ch) {
    return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch + (u'a' - u'A')) : ch;
}

// Covers no-break spaces (0xA0, 0x202F) and the ideographic space 0x3000, but not the zero-width
// space 0x200B.
bool IsSpace(WCHAR ch) {
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

}  // namespace

CString::CString(LPCWSTR lpsz) : m_str(ViewOf(lpsz)) {}

// Copies exactly nLength characters, zeros included, so the source must have that many. Null or a
// length below 1 leaves the string empty.
CString::CString(LPCWSTR lpch, int nLength) {
    if (lpch && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(WCHAR ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(LPCSTR lpsz) {
    // Narrow text is read as code page 949, whatever the system's own code page is.
    if (lpsz) m_str = Cp949ToWide(std::string_view(lpsz));
}

CString& CString::operator=(LPCWSTR lpsz) {
    // lpsz may point into this string.
    m_str = std::u16string(ViewOf(lpsz));
    return *this;
}

CString& CString::operator=(WCHAR ch) {
    m_str.assign(1, ch);
    return *this;
}

// An index outside the text gives 0, also at the position just past the last character.
WCHAR CString::GetAt(int nIndex) const {
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_str.size() ? m_str[nIndex] : 0;
}

void CString::SetAt(int nIndex, WCHAR ch) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_str.size()) m_str[nIndex] = ch;
}

// Only grows the text, with zeros in the new part, and GetLength counts them until ReleaseBuffer.
// The pointer is good until the next change of the string.
LPWSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > 0 && static_cast<size_t>(nMinBufLength) > m_str.size()) m_str.resize(nMinBufLength);
    return m_str.data();
}

// A negative length ends the text at the first zero; another length can cut but not extend. After
// GetBuffer(10) on a 3-character string, writing 5 characters and a zero, then passing -1, leaves
// 5.
void CString::ReleaseBuffer(int nNewLength) {
    size_t n =
        nNewLength < 0 ? std::char_traits<char16_t>::length(m_str.c_str()) : Clamp(nNewLength, m_str.size());
    m_str.resize(n);
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
    // Unlike GetBuffer this also shortens, and the length is final, so no ReleaseBuffer is needed
    // unless the caller writes less.
    m_str.resize(Clamp(nNewLength, m_str.max_size()));
    return m_str.data();
}

CString& CString::operator+=(const CString& str) {
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR lpsz) {
    // Appends a copy, since lpsz may point into this string and growing can move its memory.
    m_str += std::u16string(ViewOf(lpsz));
    return *this;
}

CString& CString::operator+=(WCHAR ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCWSTR b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCWSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, WCHAR b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(WCHAR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// Orders by UTF-16 code units, not by a language's rules.
int CString::Compare(LPCWSTR lpsz) const {
    int r = View().compare(ViewOf(lpsz));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCWSTR lpsz) const {
    std::u16string_view a = View(), b = ViewOf(lpsz);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        WCHAR x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter string comes first: "ab" against "ABC" gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

CString CString::Left(int nCount) const {
    return CString(m_str.data(), static_cast<int>(Clamp(nCount, m_str.size())));
}

CString CString::Right(int nCount) const {
    size_t n = Clamp(nCount, m_str.size());
    // For "hello" and 2 the copy starts at 5 - 2 = 3 and gives "lo".
    return CString(m_str.data() + m_str.size() - n, static_cast<int>(n));
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    size_t first = Clamp(nFirst, m_str.size());
    // The count is cut to what remains after first: "hello" with 3 and 10 gives first 3, count 2
    // and "lo".
    size_t count = Clamp(nCount, m_str.size() - first);
    return CString(m_str.data() + first, static_cast<int>(count));
}

CString CString::SpanIncluding(LPCWSTR lpszCharSet) const {
    size_t n = m_str.find_first_not_of(ViewOf(lpszCharSet));
    // No character outside the set means that the whole string belongs to it.
    return Left(n == std::u16string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(LPCWSTR lpszCharSet) const {
    size_t n = m_str.find_first_of(ViewOf(lpszCharSet));
    return Left(n == std::u16string::npos ? GetLength() : static_cast<int>(n));
}

int CString::Find(WCHAR ch, int nStart) const {
    size_t i = m_str.find(ch, Clamp(nStart, m_str.size()));
    return i == std::u16string::npos ? -1 : static_cast<int>(i);
}

int CString::Find(LPCWSTR lpszSub, int nStart) const {
    // A start past the end finds nothing. A start equal to the length passes, so an empty lpszSub
    // is found there.
    if (!lpszSub || nStart > GetLength()) return -1;
    size_t i = m_str.find(lpszSub, Clamp(nStart, m_str.size()));
    return i == std::u16string::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(WCHAR ch) const {
    size_t i = m_str.rfind(ch);
    return i == std::u16string::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(LPCWSTR lpszCharSet) const {
    size_t i = m_str.find_first_of(ViewOf(lpszCharSet));
    return i == std::u16string::npos ? -1 : static_cast<int>(i);
}

void CString::MakeUpper() {
    for (WCHAR& ch : m_str)
        if (ch >= u'a' && ch <= u'z') ch = static_cast<WCHAR>(ch - (u'a' - u'A'));
}

void CString::MakeLower() {
    for (WCHAR& ch : m_str) ch = FoldAscii(ch);
}

void CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    // Reversing also turned each surrogate pair round, low half first; swapping restores it. D83D
    // DE00 becomes DE00 D83D and then D83D DE00 again, and the extra step of i passes over the
    // mended pair.
    for (size_t i = 0; i + 1 < m_str.size(); ++i) {
        if (m_str[i] >= 0xDC00 && m_str[i] < 0xE000 && m_str[i + 1] >= 0xD800 && m_str[i + 1] < 0xDC00) {
            std::swap(m_str[i], m_str[i + 1]);
            ++i;
        }
    }
}

int CString::Replace(WCHAR chOld, WCHAR chNew) {
    int n = 0;
    for (WCHAR& ch : m_str)
        if (ch == chOld) {
            ch = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(LPCWSTR lpszOld, LPCWSTR lpszNew) {
    std::u16string_view from = ViewOf(lpszOld), to = ViewOf(lpszNew);
    // An empty pattern matches at every position without moving pos on, so the loop below would
    // not end.
    if (from.empty()) return 0;
    std::u16string out;
    int n = 0;
    size_t pos = 0;
    // The search goes on behind each match in the old text, so inserted text is not searched
    // again: "a" to "aa" turns "aba" into "aabaa" with 2 replacements. m_str stays unchanged
    // meanwhile, so arguments pointing into it remain valid.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::u16string::npos; pos = hit + from.size(), ++n) {
        out.append(m_str, pos, hit - pos);
        out += to;
    }
    if (n > 0) {
        out.append(m_str, pos, std::u16string::npos);
        m_str = std::move(out);
    }
    return n;
}

int CString::Remove(WCHAR ch) {
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, WCHAR ch) {
    // An index past the end appends and a negative one inserts at the front. Returns the new
    // length.
    m_str.insert(Clamp(nIndex, m_str.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR psz) {
    // psz may point into this string.
    m_str.insert(Clamp(nIndex, m_str.size()), std::u16string(ViewOf(psz)));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    size_t first = Clamp(nIndex, m_str.size());
    // A count beyond the end removes the rest: "hello" with 1 and 10 erases 4 characters and
    // returns 1.
    m_str.erase(first, Clamp(nCount, m_str.size() - first));
    return GetLength();
}

void CString::TrimLeft() {
    auto it = std::find_if_not(m_str.begin(), m_str.end(), IsSpace);
    m_str.erase(m_str.begin(), it);
}

void CString::TrimLeft(WCHAR chTarget) {
    // If every character is a target the search gives npos, the largest size_t, and min turns that
    // into the full length.
    m_str.erase(0, std::min(m_str.find_first_not_of(chTarget), m_str.size()));
}

void CString::TrimLeft(LPCWSTR lpszTargets) {
    m_str.erase(0, std::min(m_str.find_first_not_of(ViewOf(lpszTargets)), m_str.size()));
}

void CString::TrimRight() {
    auto it = std::find_if_not(m_str.rbegin(), m_str.rend(), IsSpace);
    // base() is the place just after the last non-space character; in a string of spaces it is the
    // beginning, so all is erased.
    m_str.erase(it.base(), m_str.end());
}

void CString::TrimRight(WCHAR chTarget) {
    size_t last = m_str.find_last_not_of(chTarget);
    m_str.resize(last == std::u16string::npos ? 0 : last + 1);
}

void CString::TrimRight(LPCWSTR lpszTargets) {
    size_t last = m_str.find_last_not_of(ViewOf(lpszTargets));
    m_str.resize(last == std::u16string::npos ? 0 : last + 1);
}

void CString::FormatV(LPCWSTR lpszFormat, va_list argList) {
    // Built apart: the arguments may point into this string.
    std::u16string text;
    AppendFormatV(text, lpszFormat, argList);
    m_str = std::move(text);
}

// Has to take C variadic arguments, so a CString object must not be passed here, only its
// character pointer.
void CString::FormatImpl(LPCWSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

LPCWSTR CString::LoadFormat(UINT nFormatID) {
    LPCWSTR format = FindResourceString(nFormatID);
    // The result is not null even for an unknown id, so it can go to the formatting code without a
    // test.
    return format ? format : u"";
}

BOOL CString::LoadString(UINT nID) {
    LPCWSTR text = FindResourceString(nID);
    // Assigned before the outcome is reported, so the earlier text is gone even when FALSE is
    // returned.
    m_str = ViewOf(text);
    return text ? TRUE : FALSE;
}
