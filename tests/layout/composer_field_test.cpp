// The texts of page-number, date and time fields and of note numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text_doc.h"
#include "layout/field_text.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"
#include "platform/win/codepage.h"

namespace {

// Checks the text that date, time, page and note-number fields produce, by calling the formatters
// with a caller-sized buffer and comparing the bytes left in it. Date cases pass through a helper
// that turns the most-significant-first order of the table (year, month, day or hour, minute,
// second) into the reverse order the formatter takes. Expected Korean text is converted to CP949,
// since the output is in bytes of that code page. The page and note tests change document or note
// settings between calls, so their steps depend on order.
std::string DateText(WORD code, BYTE yearOrHour, BYTE monthOrMinute, BYTE daySec) {
    char out[64];
    TE::FormatDateTimeField(code, 0, daySec, monthOrMinute, yearOrHour, out, sizeof(out));
    return out;
}

// The fields c, b, a run from year or hour down to day or second. Years count from 1900, so 99
// gives 1999 and 105 gives the two-digit 05.
struct DateCase {
    WORD code;
    BYTE c, b, a;
    const char16_t* text;
};

TEST(ComposerFieldTest, DatesAndTimes) {
    const DateCase cases[] = {
        {135, 99, 3, 5, u"1999년 3월 5일 "},
        {136, 99, 3, 5, u"99년 3월 5일 "},
        {200, 105, 3, 5, u"05년 3월 5일 "},  // unknown codes read as 136; two-digit years
        {137, 99, 3, 5, u"1999. 3. 5. "},
        {138, 105, 3, 5, u"05/3/5 "},
        {139, 99, 12, 31, u"12/31/99 "},
        {140, 100, 1, 2, u"00-1-2 "},
        {141, 99, 3, 5, u"March 5, 1999 "},
        {142, 99, 3, 5, u"5 March, 1999 "},
        {143, 99, 3, 5, u"5-Mar-99 "},
        {144, 99, 3, 5, u"March, 99 "},
        {145, 99, 3, 5, u"Mar-99 "},
        {141, 99, 13, 5, u"13 5, 1999 "},  // a month outside the table shows as its number
        {145, 99, 0, 5, u"0-99 "},
        {146, 13, 5, 0, u"오후 1:05 "},
        {146, 12, 5, 0, u"오후 12:05 "},  // noon is afternoon
        {146, 11, 59, 0, u"오전 11:59 "},
        {147, 13, 5, 0, u"1:05 P.M. "},
        {147, 9, 30, 0, u"9:30 A.M. "},
        {148, 12, 0, 7, u"12:00:07 PM "},
        {149, 23, 45, 0, u"11:45 PM "},
        {150, 13, 5, 0, u"13:05 "},
        {151, 8, 5, 9, u"8:05:09 "},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(DateText(c.code, c.c, c.b, c.a), WideToCp949(c.text)) << "code " << c.code;
}

TEST(ComposerFieldTest, PageNumbers) {
    TextDoc d;
    for (int i = 0; i < 4; ++i) d.AddPage();
    char out[64];
    TE::FormatPageField(&d.doc, 4, 133, out, sizeof(out));
    EXPECT_STREQ(out, "IV");
    TE::FormatPageField(&d.doc, 4, 132, out, sizeof(out));
    EXPECT_STREQ(out, "4");
    TE::FormatPageField(&d.doc, 9, 132, out, sizeof(out));  // not a body page
    EXPECT_STREQ(out, "0");
    // The flag stays set for the rest of the test: page 4, which gave IV above, now gives a
    // placeholder.
    d.doc.m_dwFlags |= DOC_EDIT_MASTER;
    TE::FormatPageField(&d.doc, 4, 133, out, sizeof(out));
    EXPECT_STREQ(out, "#");
    TE::FormatPageField(&d.doc, 4, 133, out, 1);  // no room but the terminator
    EXPECT_STREQ(out, "");
}

TEST(ComposerFieldTest, NoteNumbers) {
    TextDoc d;
    TLNote* foot = d.doc.m_pTypesetInfo->m_pFootnote.get();
    TLNote* end = d.doc.m_pTypesetInfo->m_pEndnote.get();
    foot->m_strFormat = u"<#>";
    foot->m_byNumberStyle = 0;
    foot->m_wFirstNumber = 1;
    char out[NOTE_NUMBER_SIZE];
    // The high word holds the number on the page and the low word the number in the document;
    // m_dwRunning picks between them for footnotes.
    const DWORD value = (2u << 16) | 3u;  // second on its page, third in the document
    foot->m_dwRunning = 0;
    TE::FormatNoteNumber(&d.doc, value, out, sizeof(out), 1);
    EXPECT_STREQ(out, "<2>");
    foot->m_dwRunning = 1;
    TE::FormatNoteNumber(&d.doc, value, out, sizeof(out), 1);
    EXPECT_STREQ(out, "<3>");
    end->m_strFormat = u"(#)";
    // Numbering starts at m_wFirstNumber, so the third note shows 10 + 3 - 1 = 12.
    end->m_wFirstNumber = 10;
    TE::FormatNoteNumber(&d.doc, value, out, sizeof(out), 4);
    EXPECT_STREQ(out, "(12)");
    foot->m_strFormat = u"note";  // no number in it
    TE::FormatNoteNumber(&d.doc, value, out, sizeof(out), 2);
    EXPECT_STREQ(out, "note");
    TE::FormatNoteNumber(&d.doc, value, out, sizeof(out), 3);  // not a note kind
    EXPECT_STREQ(out, "");
}

TEST(ComposerFieldTest, ALongNoteFormatIsCutWithoutSplittingACharacter) {
    TextDoc d;
    TLNote* foot = d.doc.m_pTypesetInfo->m_pFootnote.get();
    foot->m_dwRunning = 1;
    foot->m_wFirstNumber = 1;
    foot->m_strFormat = u"각주번호각주번호각주번호각주번호각주번호#각주번호";  // 40 bytes before the number
    // The eight spare bytes filled with 'Z' reveal a write beyond the size passed in.
    char out[NOTE_NUMBER_SIZE + 8];
    memset(out, 'Z', sizeof(out));
    TE::FormatNoteNumber(&d.doc, 7, out, NOTE_NUMBER_SIZE, 1);
    EXPECT_EQ(strlen(out), 28u);  // fourteen whole characters: the fifteenth would not fit
    EXPECT_EQ(std::string(out), WideToCp949(u"각주번호각주번호각주번호각주"));
    EXPECT_EQ(out[NOTE_NUMBER_SIZE], 'Z');  // nothing written past the room

    foot->m_strFormat = u"[#]";
    // Three bytes hold "[7" and the terminator, so the closing bracket is dropped.
    TE::FormatNoteNumber(&d.doc, 7, out, 3, 1);
    EXPECT_STREQ(out, "[7");
}

}  // namespace
