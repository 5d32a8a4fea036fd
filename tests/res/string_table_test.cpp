/*
 * Checks the string table through the ways a caller reaches it: lookup by id, LoadStringW, the
 * document template's split of one string into parts, and CString::Format with an id as its
 * format. The tests are independent of each other and share only a helper that turns a lookup into
 * a comparable value. Expected texts are written out in full, so spacing, line breaks and the & of
 * a menu key count too.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "platform/afx/cstring.h"
#include "platform/afx/doc_template.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "res/string_ranges.h"

namespace {

// An absent id comes back as a null pointer, from which a std::u16string must not be built, so a
// marker text takes its place and shows up in the failure message.
std::u16string Text(UINT id) {
    LPCWSTR text = FindResourceString(id);
    return text ? std::u16string(text) : std::u16string(u"<absent>");
}

}  // namespace

TEST(StringTable, TextsAreExact) {
    struct Case {
        UINT id;
        const char16_t* text;
    };
    const Case cases[] = {
        {IDS_APP_NAME, u"텔비 워드 CE"},
        {IDS_TITLE_SAVE, u"저장"},
        {IDS_FILTER_TALWORD, u"텔비 워드\n텔비 워드 (*.zod)\n*.zod"},
        {IDS_FILTER_ALL, u"모든 문서\n모든 문서 (*.*)\n*.*"},
        {IDS_ERR_READ_FRAMECONTENT,
         u"틀의 내용(Frame EDS)을 읽는 중 오류가 발생했습니다.\nEDS를 삭제한 후 계속 진행하겠습니다."},
        {IDS_ERR_READ_CONNECTOR, u"연결선을 읽는 중 오류가 발생하였습니다."},
        {IDS_ERR_PAGE_REPLACED, u"페이지를 읽는 중에 오류가 발생했습니다. \n빈페이지로 대치하겠습니다."},
        {IDS_PASSWORD_PROMPT, u"암호를 입력하십시오.\n대소문자키와 한글키를 주의하십시오."},
        {IDS_ERR_INSERT_PAGE_TABLE_BEFORE, u"도표가 앞쪽에 걸쳐 있어서 쪽을 삽입할 수 없습니다."},
        {IDS_SIDE_BELOW, u"아래"},
        {IDS_CLIPFORMAT_OBJECT_DESCRIPTOR, u"Object Descriptor"},
        {IDS_PAGE_SETUP_CAPTION, u"용지/단 설정"},
        {IDS_ERR_INSERT_PAGE_ENDNOTE_BEFORE, u"미주가 앞 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
        {IDS_ERR_INSERT_PAGE_ENDNOTE_AFTER, u"미주가 뒤 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
        {IDS_ERR_ZERO_COLUMNS_TABLE_BEFORE,
         u"도표가 앞 쪽에 걸쳐있어서 단/구역을 0 으로 변경할 수 없습니다."},
        {IDS_MENU_TO_EDIT_MODE, u"편집 모드로(&C)"},
        {IDS_UNEXPECTED_ERROR, u"예기치 않은 상황이 발생했습니다(code:%i)"},
        {IDS_PROMPT_FILE_NEW_DIALOG, u"새로운 문서를 작성합니다."},
        {IDS_UNIT_SHORT_INCH, u"in"},
        {IDS_UNIT_LONG_INCH, u"inch"},
        {IDS_RESOURCE_CONFLICT, u"Resource conflict!!"},
        {IDS_FILL_EFFECTS_SHORT, u"..."},
        {IDS_NO_SHADOW, u"그림자 없음"},
        {IDS_PROMPT_HANJA_CONVERT,
         u"커서 위치의 단어 또는 블럭 설정된 문장내의 한글/한자를 한자/한글로 변환시킵니다.\n한자 변환"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.text) << c.id;
}

TEST(StringTable, IdsWithoutTextStayAbsent) {
    // A caller of these ids falls back (the caption to the program's name, the panel cell to none).
    for (UINT id : {2018u, 2346u, 4069u, 4070u, 1010u, 1011u}) {
        EXPECT_EQ(FindResourceString(id), nullptr) << id;
        // Only the returned length of 0 is checked, not what the call leaves in the buffer.
        WCHAR buf[8] = {u'x'};
        EXPECT_EQ(LoadStringW(nullptr, id, buf, 8), 0) << id;
    }
}

TEST(StringTable, EachPartHoldsItsOwnRangeOnce) {
    struct Part {
        std::span<const ResString> strings;
        UINT first;
        UINT last;
    };
    const Part parts[] = {{Strings0000(), 1, 1999},
                          {Strings2000(), 2000, 2199},
                          {Strings2200(), 2200, 2299},
                          {Strings2300(), 2300, 2399},
                          {Strings4000(), 4000, 4999}};
    // One set serves all the parts, so an id repeated in another part fails just like one repeated
    // within its own. An id such as 2500 lies in no part's range and would fail wherever it stood.
    std::set<UINT> seen;
    for (const Part& part : parts)
        for (const ResString& s : part.strings) {
            EXPECT_TRUE(s.id >= part.first && s.id <= part.last) << s.id;
            EXPECT_TRUE(seen.insert(s.id).second) << "twice: " << s.id;
            EXPECT_EQ(Text(s.id), s.text) << s.id;  // installed, not shadowed by another entry
        }
}

TEST(StringTable, DocumentStringSplitsIntoSevenParts) {
    CSingleDocTemplate doc(IDS_DOC_TEMPLATE, nullptr, nullptr, nullptr);
    const char16_t* expected[] = {u"텔비 워드 CE",          u"이름없음", u"텔비나루",
                                  u"텔비나루 문서 (*.zod)", u".ZOD",     u"텔비나루.문서",
                                  u"텔비나루 문서"};
    // The parts are the pieces between the line breaks of one string, and i follows the order of
    // DocStringIndex, from 0 for the window title to 6 for the registered type's name.
    for (int i = 0; i < 7; ++i) {
        CString part;
        EXPECT_TRUE(doc.GetDocString(part, CDocTemplate::DocStringIndex(i))) << i;
        EXPECT_EQ(std::u16string(LPCWSTR(part)), expected[i]) << i;
    }
}

TEST(StringTable, CountTemplateFormats) {
    CString text;
    // The id selects the format text and 3 fills its number. The second call does the same with
    // the %i that TextsAreExact expects to find unexpanded.
    text.Format(IDS_REPLACED_COUNT, 3);
    EXPECT_EQ(std::u16string(LPCWSTR(text)), u"3 개 바뀌었습니다.");
    text.Format(IDS_UNEXPECTED_ERROR, 2007);
    EXPECT_EQ(std::u16string(LPCWSTR(text)), u"예기치 않은 상황이 발생했습니다(code:2007)");
}
