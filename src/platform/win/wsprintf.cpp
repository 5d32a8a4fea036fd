/*
 * Expands a printf-style template into UTF-16 text, either appended to a string or written to a
 * caller's buffer. FormatInto walks the template, reads one argument per conversion and passes it
 * to the number or string helpers, which all write through one FormatOutput that enforces the
 * length limit. For a buffer, FormatBounded builds the text in a temporary string first and copies
 * it out at the end. The buffer functions differ in how they treat cut text: wvnsprintfW and
 * WnsprintfImpl return -1, while WsprintfImpl returns the length that fitted.
 */
#include "platform/win/wsprintf.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/win/codepage.h"

namespace {

// Collects the formatted text up to a limit and remembers whether anything was cut off.
class FormatOutput {
  public:
    // The string is held by reference, and text already in it counts towards the limit. It must
    // not be longer than nLimit, or the unsigned subtraction for the room would wrap.
    FormatOutput(std::u16string& str, size_t nLimit) : m_str(str), m_nLimit(nLimit) {}

    // With a limit of 5 and 3 units present, a text of 4 contributes 2. A cut fills the string
    // completely, so later pieces add nothing and no gap can arise in the middle.
    void Put(std::u16string_view text) {
        size_t room = m_nLimit - m_str.size();
        if (text.size() > room) {
            m_bTruncated = true;
            text = text.substr(0, room);
        }
        m_str.append(text);
    }

    // The count is reduced before appending, so a huge width in the template cannot grow the
    // string beyond the limit.
    void Fill(char16_t ch, size_t count) {
        size_t room = m_nLimit - m_str.size();
        if (count > room) {
            m_bTruncated = true;
            count = room;
        }
        m_str.append(count, ch);
    }

    bool IsTruncated() const { return m_bTruncated; }

  private:
    std::u16string& m_str;
    size_t m_nLimit;
    bool m_bTruncated = false;
};

struct FieldSpec {
    bool bLeft = false;
    bool bZero = false;
    int nWidth = 0;
    // Kept apart from 0 because an explicit precision of 0 has its own effect: it prints no digits
    // for the number zero and no characters of a string.
    int nPrecision = -1;  // none
    char chSize = 0;      // 'h', 'l' or 0
};

// Moves p past the digits. Without any digit the result is 0, so "%.d" means precision 0. Once n
// exceeds 214748363 another digit could overflow, so the value sticks at INT_MAX.
int ReadNumber(LPCWSTR& p) {
    int n = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) n = n > (INT_MAX - 9) / 10 ? INT_MAX : n * 10 + (*p - u'0');
    return n;
}

// The width is a minimum: longer text is printed whole, and shorter text is filled with spaces on
// the side opposite its alignment.
void PutPadded(FormatOutput& out, const FieldSpec& field, std::u16string_view text) {
    size_t pad =
        field.nWidth > 0 && static_cast<size_t>(field.nWidth) > text.size() ? field.nWidth - text.size() : 0;
    if (!field.bLeft) out.Fill(u' ', pad);
    out.Put(text);
    if (field.bLeft) out.Fill(u' ', pad);
}

void PutNumber(FormatOutput& out, const FieldSpec& field, uint32_t magnitude, bool bNegative, unsigned base,
               bool bUpper) {
    const char* digits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    char16_t buf[16];
    size_t n = 0;
    // Digits come out lowest first and are written in reverse below. Zero yields none and relies
    // on minDigits for its single 0. A 32-bit value has at most 10 decimal digits, so buf is large
    // enough.
    for (uint32_t v = magnitude; v != 0; v /= base) buf[n++] = static_cast<char16_t>(digits[v % base]);
    // The precision is the least number of digits; without one, zero still shows one digit.
    size_t minDigits = field.nPrecision >= 0 ? static_cast<size_t>(field.nPrecision) : 1;
    size_t zeros = minDigits > n ? minDigits - n : 0;
    size_t length = (bNegative ? 1 : 0) + zeros + n;
    size_t pad = field.nWidth > 0 && static_cast<size_t>(field.nWidth) > length ? field.nWidth - length : 0;
    // Zero padding replaces spaces only without left alignment or a precision. The sign is written
    // before the zeros: "%05d" with -42 has length 3 and pad 2, giving "-0042", while "%06.3d"
    // with 7 gives three spaces and "007".
    if (field.bZero && !field.bLeft && field.nPrecision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!field.bLeft) out.Fill(u' ', pad);
    if (bNegative) out.Put(u"-");
    out.Fill(u'0', zeros);
    for (size_t i = n; i > 0; --i) out.Put(std::u16string_view(&buf[i - 1], 1));
    if (field.bLeft) out.Fill(u' ', pad);
}

// The precision applies to the null text too, so "%.3s" prints "(nu".
void PutWideString(FormatOutput& out, const FieldSpec& field, LPCWSTR text) {
    if (!text) text = u"(null)";
    // With a precision the text need not be terminated within it.
    size_t n = 0;
    while ((field.nPrecision < 0 || n < static_cast<size_t>(field.nPrecision)) && text[n]) ++n;
    PutPadded(out, field, std::u16string_view(text, n));
}

void PutNarrowString(FormatOutput& out, const FieldSpec& field, LPCSTR text) {
    if (!text) {
        PutWideString(out, field, nullptr);
        return;
    }
    // The precision counts characters: take that many, a lead byte with its trail byte as one.
    size_t n = 0;
    // A lead byte directly before the terminator counts as one byte, so the scan does not step
    // over the NUL.
    for (int chars = 0; (field.nPrecision < 0 || chars < field.nPrecision) && text[n]; ++chars)
        n += IsDBCSLeadByte(static_cast<BYTE>(text[n])) && text[n + 1] ? 2 : 1;
    std::u16string wide = Cp949ToWide(text, n);
    // Conversion may yield more units than characters counted, so the result is held to the
    // precision again.
    if (field.nPrecision >= 0 && wide.size() > static_cast<size_t>(field.nPrecision))
        wide.resize(field.nPrecision);
    PutPadded(out, field, wide);
}

// Reads its arguments from args, which the caller must not read from again without a copy. A null
// template writes nothing.
void FormatInto(FormatOutput& out, LPCWSTR fmt, va_list args) {
    if (!fmt) return;
    LPCWSTR p = fmt;
    while (*p) {
        if (*p != u'%') {
            LPCWSTR run = p;
            while (*p && *p != u'%') ++p;
            out.Put(std::u16string_view(run, p - run));
            continue;
        }
        ++p;
        FieldSpec field;
        // Flags may come in any order and repeat. Taking the zeros here means "%08x" is read as
        // flag 0 and width 8.
        for (;; ++p) {
            if (*p == u'-')
                field.bLeft = true;
            else if (*p == u'0')
                field.bZero = true;
            else
                break;
        }
        field.nWidth = ReadNumber(p);
        if (*p == u'.') {
            ++p;
            field.nPrecision = ReadNumber(p);
        }
        // The size letter 'h' narrows numbers to 16 bits; 'l' changes nothing for them, as they
        // are read as 32-bit values either way.
        if (*p == u'l' || *p == u'h') field.chSize = static_cast<char>(*p++);
        char16_t conv = *p;
        // A template that ends inside a field stops here and prints nothing for it.
        if (!conv) break;
        ++p;
        switch (conv) {
            case u'd':
            case u'i': {
                int v = va_arg(args, int);
                if (field.chSize == 'h') v = static_cast<short>(v);
                // Subtracting as unsigned handles INT_MIN, where -v would overflow: the magnitude
                // becomes 2147483648.
                uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
                PutNumber(out, field, magnitude, v < 0, 10, false);
                break;
            }
            case u'u':
            case u'x':
            case u'X': {
                unsigned v = va_arg(args, unsigned);
                if (field.chSize == 'h') v = static_cast<unsigned short>(v);
                PutNumber(out, field, v, false, conv == u'u' ? 10 : 16, conv == u'X');
                break;
            }
            case u'c': {
                char16_t ch = static_cast<char16_t>(va_arg(args, int));
                PutPadded(out, field, std::u16string_view(&ch, 1));
                break;
            }
            case u's':
                // %s takes wide text unless marked 'h', and %S takes narrow text unless marked
                // 'l'. The choice must match the pointer passed, since it decides how memory is
                // read.
                if (field.chSize == 'h')
                    PutNarrowString(out, field, va_arg(args, LPCSTR));
                else
                    PutWideString(out, field, va_arg(args, LPCWSTR));
                break;
            case u'S':
                if (field.chSize == 'l')
                    PutWideString(out, field, va_arg(args, LPCWSTR));
                else
                    PutNarrowString(out, field, va_arg(args, LPCSTR));
                break;
            default:  // "%%" and unknown conversions print the letter itself
                // No argument is consumed here, so later fields keep their places.
                out.Put(std::u16string_view(&conv, 1));
                break;
        }
    }
}

// Formats into buf, which has room for cch units with the NUL; returns the units written.
int FormatBounded(LPWSTR buf, size_t cch, LPCWSTR fmt, va_list args, bool& bTruncated) {
    // Because buf is written only after formatting ends, string arguments may point into it. cch
    // must be at least 1, or cch - 1 would wrap.
    std::u16string text;
    FormatOutput out(text, cch - 1);
    FormatInto(out, fmt, args);
    // Never leave half of a surrogate pair at the cut.
    if (out.IsTruncated() && !text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00) text.pop_back();
    text.copy(buf, text.size());
    buf[text.size()] = 0;
    bTruncated = out.IsTruncated();
    return static_cast<int>(text.size());
}

}  // namespace

// Appends after whatever out already holds. Working on a copy leaves the caller's args usable
// afterwards, as in wvnsprintfW.
void AppendFormatV(std::u16string& out, LPCWSTR fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    FormatOutput output(out, out.max_size());
    FormatInto(output, fmt, copy);
    va_end(copy);
}

// Text that does not fit gives -1, but buf still holds the terminated beginning: with cch 5,
// "hello" leaves "hell".
int wvnsprintfW(LPWSTR buf, int cch, LPCWSTR fmt, va_list args) {
    if (!buf || cch < 1) return -1;
    va_list copy;
    va_copy(copy, args);
    bool bTruncated = false;
    int n = FormatBounded(buf, static_cast<size_t>(cch), fmt, copy, bTruncated);
    va_end(copy);
    return bTruncated ? -1 : n;
}

int WnsprintfImpl(LPWSTR buf, int cch, LPCWSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = wvnsprintfW(buf, cch, fmt, args);
    va_end(args);
    return n;
}

// No size is passed, so buf must have room for the whole result and its NUL, up to WSPRINTF_LIMIT
// units. Longer text is cut without a sign in the return value.
int WsprintfImpl(LPWSTR buf, LPCWSTR fmt, ...) {
    if (!buf) return 0;
    va_list args;
    va_start(args, fmt);
    bool bTruncated = false;
    int n = FormatBounded(buf, WSPRINTF_LIMIT, fmt, args, bTruncated);
    va_end(args);
    return n;
}
