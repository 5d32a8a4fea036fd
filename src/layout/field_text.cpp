/*
 * Builds the short CP949 texts that stand in for page number, date, time and note number fields,
 * and measures the width of the first three for the typesetter. FormatFieldText picks the
 * formatter from the node's flags, lets it fill a local buffer and returns only the measured
 * width. The formatters can also be called directly with a buffer of the caller's. They compose
 * their text first and then pass it through the bounded append helpers, so a short buffer gives a
 * shortened but terminated text.
 */
#include "layout/field_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "layout/text_metrics.h"
#include "layout/typesetter.h"
#include "model/base/number_format.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/text_att.h"
#include "model/settings/note_settings.h"
#include "model/settings/pagination.h"
#include "platform/win/codepage.h"

namespace {

const size_t kFieldTextSize = 64;

const WORD kCodeRomanFirst = 133;
const WORD kCodeRomanLast = 134;

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Appends text to out (size bytes, NUL-terminated) as far as it fits; a double-byte character that
// does not fit whole is left out, so the text never ends in half a character. false when the text
// was cut.
bool AppendBounded(char* out, size_t size, const char* text) {
    if (!size) return false;
    // The search stops at size - 1, so a buffer without a terminator counts as full: nothing is
    // added and its last byte becomes the NUL.
    size_t len = strnlen(out, size - 1);
    bool whole = true;
    for (const char* p = text; *p;) {
        // The test of p[1] makes a lone lead byte at the end of the text count as one byte; a step
        // of 2 there would jump over the terminator.
        const size_t step = (IsDBCSLeadByte(BYTE(*p)) && p[1]) ? 2 : 1;
        // One byte stays reserved for the NUL. With size 30 and len 28, a single byte still fits
        // (29), but a double-byte character (30) does not, and the text ends at 28.
        if (len + step > size - 1) {
            whole = false;
            break;
        }
        memcpy(out + len, p, step);
        len += step;
        p += step;
    }
    out[len] = 0;
    return whole;
}

void CopyBounded(char* out, size_t size, const char* text) {
    if (!size) return;
    out[0] = 0;
    AppendBounded(out, size, text);
}

// Subkinds 1 and 2 select the footnote settings, 4 and 8 the endnote settings. The result still
// belongs to the document's typeset info, and it is null for other subkinds, so callers must test
// it.
const TLNote* NoteSettings(CTalDoc* doc, BYTE subkind) {
    if (!doc || !doc->m_pTypesetInfo) return nullptr;
    if (subkind == 1 || subkind == 2) return doc->m_pTypesetInfo->m_pFootnote.get();
    if (subkind == 4 || subkind == 8) return doc->m_pTypesetInfo->m_pEndnote.get();
    return nullptr;
}

// The Korean words of the date and time texts, in the CP949 the fields are measured and drawn in.
struct KoreanWords {
    std::string year = WideToCp949(u"년 ");
    std::string month = WideToCp949(u"월 ");
    std::string day = WideToCp949(u"일");
    std::string am = WideToCp949(u"오전 ");
    std::string pm = WideToCp949(u"오후 ");
};

// The words are converted once, on the first call, and live until the program ends, so pointers
// into them stay valid.
const KoreanWords& Words() {
    static const KoreanWords s_words;
    return s_words;
}

}  // namespace

namespace TE {

int FormatFieldText(CTalDoc* doc, TLPage* page, const TLTextAtt* att, const TLCharNode* node) {
    if (!att || !node || node->kind != NODE_CHAR) return 0;
    char text[kFieldTextSize] = {};
    if (node->flags & NODE_FIELD_PAGE) {
        // Without a page the number comes from the global that FormatLine sets to the page of the
        // line it is laying out.
        int number = page ? page->GetPageNumber() : g_nLayoutPageNumber;
        if (number < 0) number = 1;
        FormatPageField(doc, number, node->GetCode(), text, sizeof(text));
    } else if (node->flags & NODE_FIELD_DATE) {
        FormatDateTimeField(node->GetCode(), BYTE(att->m_byFlags & 0x08), att->m_byDaySec, att->m_byMonthMin,
                            att->m_byYearHour, text, sizeof(text));
    } else {
        return 0;
    }
    return MeasureText(doc, text, att->m_wHanFace, att->m_wHanSize, att->m_wStyle, att->m_byHanRatio);
}

void FormatPageField(CTalDoc* doc, int pageNumber, WORD fieldCode, char* out, size_t outSize) {
    if (!outSize) return;
    out[0] = 0;
    // A master page has no number of its own.
    if (!doc || (doc->m_dwFlags & DOC_EDIT_MASTER)) {
        CopyBounded(out, outSize, "#");
        return;
    }
    const int pageCount = doc->m_pBodyPages ? int(doc->m_pBodyPages->GetSize()) : 0;
    int shown = 0;
    // A number outside 1 to pageCount, or a document without pagination settings, leaves shown at
    // 0, and that 0 is what gets formatted.
    if (doc->m_pPagination && pageNumber >= 1 && pageNumber <= pageCount)
        shown = doc->m_pPagination->GetDisplayedNumber(pageNumber, pageCount);
    char text[NUMFMT_OUT_SIZE] = {};
    if (fieldCode >= kCodeRomanFirst && fieldCode <= kCodeRomanLast)
        FormatRoman(shown, text);
    else
        snprintf(text, sizeof(text), "%d", shown);
    CopyBounded(out, outSize, text);
}

void FormatNoteNumber(CTalDoc* doc, DWORD value, char* out, size_t outSize, BYTE subkind) {
    if (!outSize) return;
    out[0] = 0;
    const TLNote* note = NoteSettings(doc, subkind);
    if (!note || note->m_strFormat.IsEmpty()) return;
    const std::string format =
        WideToCp949(std::u16string_view(LPCWSTR(note->m_strFormat), size_t(note->m_strFormat.GetLength())));
    // CP949 trail bytes start at 0x41, above '#' (0x23), so the byte search cannot hit the second
    // half of a character. Just the first '#' is replaced; a later one stays as text.
    const size_t hash = format.find('#');
    if (hash == std::string::npos) {
        CopyBounded(out, outSize, format.c_str());
        return;
    }
    int number;
    // The value packs two counts. For 0x00020005 and a first number of 3, a footnote without
    // running numbering shows 2 from the high word; otherwise the low word gives 5 + 3 - 1 = 7.
    if ((subkind == 1 || subkind == 2) && !note->m_dwRunning)
        number = int(HIWORD(value));  // numbered within its page
    else
        number = int(LOWORD(value)) + int(note->m_wFirstNumber) - 1;
    char digits[NUMFMT_OUT_SIZE] = {};
    FormatNumber(number, digits, note->m_byNumberStyle);
    // The format may be longer than the text has room for: everything is cut at the room.
    // What does not fit is left off from there on, so no number follows a cut text.
    if (AppendBounded(out, outSize, format.substr(0, hash).c_str()) && AppendBounded(out, outSize, digits))
        AppendBounded(out, outSize, format.c_str() + hash + 1);
}

int IsNoteRefRaised(CTalDoc* doc, const TLCharNode* node) {
    if (!node) return 0;
    // The flags are compared as a whole value, not bit by bit, so a combination such as 3 falls to
    // the default and is not raised. Values 2 and 8 depend on the footnote and endnote settings.
    switch (node->flags) {
        case 1:
        case 4:
            return 1;
        case 2: {
            const TLNote* note = NoteSettings(doc, 1);
            return note && note->m_wRaised ? 1 : 0;
        }
        case 8: {
            const TLNote* note = NoteSettings(doc, 4);
            return note && note->m_wRaised ? 1 : 0;
        }
        default:
            return 0;
    }
}

// The three bytes have two readings: a, b, c are day, month, year since 1900 for dates, and
// second, minute, hour for times. Both are worked out up front, and the field code decides which
// one is printed.
void FormatDateTimeField(WORD fieldCode, BYTE, BYTE a, BYTE b, BYTE c, char* out, size_t outSize) {
    if (!outSize) return;
    const int year = 1900 + c;
    // A c of 105 gives year 2005 and shortYear 5, which the %02d formats print as 05.
    const int shortYear = year % 100;  // always two digits
    const int hour = c, minute = b, second = a;
    const bool pm = hour >= 12;  // 12:00 to 12:59 is afternoon
    // Hour 13 becomes 1 and 12 stays 12, while hour 0 stays 0, so five past midnight reads 0:05
    // with the morning mark.
    const int hour12 = hour <= 12 ? hour : hour - 12;
    // This check also guards the table index: a month byte of 0 or 13 must not reach kMonthNames[b
    // - 1].
    const bool knownMonth = b >= 1 && b <= 12;
    // A month byte outside the table shows as its number.
    char month[16], mon[16];
    if (knownMonth) {
        snprintf(month, sizeof(month), "%s", kMonthNames[b - 1]);
        snprintf(mon, sizeof(mon), "%.3s", kMonthNames[b - 1]);
    } else {
        snprintf(month, sizeof(month), "%d", b);
        snprintf(mon, sizeof(mon), "%d", b);
    }
    const char* Y = Words().year.c_str();
    const char* M = Words().month.c_str();
    const char* D = Words().day.c_str();
    char text[kFieldTextSize] = {};
    switch (fieldCode) {
        case 135:
            snprintf(text, sizeof(text), "%d%s%d%s%d%s ", year, Y, b, M, a, D);
            break;
        case 137:
            snprintf(text, sizeof(text), "%d. %d. %d. ", year, b, a);
            break;
        case 138:
            snprintf(text, sizeof(text), "%02d/%d/%d ", shortYear, b, a);
            break;
        case 139:
            snprintf(text, sizeof(text), "%d/%d/%02d ", b, a, shortYear);
            break;
        case 140:
            snprintf(text, sizeof(text), "%02d-%d-%d ", shortYear, b, a);
            break;
        case 141:
            snprintf(text, sizeof(text), "%s %d, %d ", month, a, year);
            break;
        case 142:
            snprintf(text, sizeof(text), "%d %s, %d ", a, month, year);
            break;
        case 143:
            snprintf(text, sizeof(text), "%d-%s-%02d ", a, mon, shortYear);
            break;
        case 144:
            snprintf(text, sizeof(text), "%s, %02d ", month, shortYear);
            break;
        case 145:
            snprintf(text, sizeof(text), "%s-%02d ", mon, shortYear);
            break;
        case 146:
            // Both choices are lvalues of the same const type, so the conditional yields a
            // reference to the stored word and c_str() does not point into a temporary.
            snprintf(text, sizeof(text), "%s%d:%02d ", (pm ? Words().pm : Words().am).c_str(), hour12,
                     minute);
            break;
        case 147:
            snprintf(text, sizeof(text), "%d:%02d %s ", hour12, minute, pm ? "P.M." : "A.M.");
            break;
        case 148:
            snprintf(text, sizeof(text), "%d:%02d:%02d %s ", hour12, minute, second, pm ? "PM" : "AM");
            break;
        case 149:
            snprintf(text, sizeof(text), "%d:%02d %s ", hour12, minute, pm ? "PM" : "AM");
            break;
        case 150:
            snprintf(text, sizeof(text), "%d:%02d ", hour, minute);
            break;
        case 151:
            snprintf(text, sizeof(text), "%d:%02d:%02d ", hour, minute, second);
            break;
        default:
            // Codes without a case of their own, 136 among them, get the Korean date with a
            // two-digit year.
            snprintf(text, sizeof(text), "%02d%s%d%s%d%s ", shortYear, Y, b, M, a, D);
            break;
    }
    CopyBounded(out, outSize, text);
}

}  // namespace TE
