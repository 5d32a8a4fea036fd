// String table, ids 4000 to 4999: command prompts, units of measure and the attribute pickers' panels.
#include "res/string_ids.h"
#include "res/string_ranges.h"

namespace {

// Supplies the last part of the joined string table. The range messages depend on argument order:
// IDS_NUMBER_OUT_OF_RANGE takes lower bound, upper bound and a text set directly after it, while
// IDS_FIELD_OUT_OF_RANGE takes one more string, the quoted name, in front.
const ResString kStrings4000Strings[] = {
    {IDS_PROMPT_FILE_NEW_DIALOG, u"새로운 문서를 작성합니다."},
    {IDS_UNIT_SHORT_MM, u"mm"},
    {IDS_UNIT_SHORT_CM, u"cm"},
    {IDS_UNIT_SHORT_INCH, u"in"},
    {IDS_UNIT_SHORT_POINT, u"pt"},
    {IDS_UNIT_SHORT_PICA, u"pi"},
    {IDS_UNIT_SHORT_PIXEL, u"px"},
    {IDS_RESOURCE_CONFLICT, u"Resource conflict!!"},
    {IDS_UNIT_LONG_MM, u"mm"},
    {IDS_UNIT_LONG_CM, u"cm"},
    {IDS_UNIT_LONG_INCH, u"inch"},
    {IDS_UNIT_LONG_POINT, u"point"},
    {IDS_UNIT_LONG_PICA, u"pica"},
    {IDS_UNIT_LONG_PIXEL, u"pixel"},
    {IDS_FILL_EFFECTS, u"채우기 효과..."},
    {IDS_MORE_COLORS, u">"},
    {IDS_TRANSPARENT, u"투명"},
    {IDS_FILL_EFFECTS_SHORT, u"..."},
    {IDS_EXTENDED_ATTRIBUTES, u"확장 속성"},
    {IDS_NO_SHADOW, u"그림자 없음"},
    {IDS_NUMBER_OUT_OF_RANGE, u"%s에서 %s%s 사이의 값을 입력하십시오."},
    {IDS_FIELD_OUT_OF_RANGE, u"'%s'에 %s에서 %s%s 사이의 값을 입력하십시오."},
    {IDS_PROMPT_HANJA_CONVERT,
     u"커서 위치의 단어 또는 블럭 설정된 문장내의 한글/한자를 한자/한글로 변환시킵니다.\n한자 변환"},
};

}  // namespace

// Comes last in StringTable's list, so these entries end the table.
std::span<const ResString> Strings4000() {
    // Refers to static data, so the span outlives the call.
    return kStrings4000Strings;
}
