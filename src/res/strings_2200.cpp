// String table, ids 2200 to 2299: style sheets, page and table refusals, clipboard formats and captions.
#include "res/string_ids.h"
#include "res/string_ranges.h"

namespace {

// Supplies one part of the string table as id and text pairs, which TalLoadResources joins with
// the other parts through Strings2200. A \n inside a text is a line break in the message. "Object
// Descriptor" is the standard name under which OLE programs register that clipboard format, so
// translating it would break the match with them.
const ResString kStrings2200Strings[] = {
    {IDS_ASK_CONVERT_OLD_STYLESHEET, u"구 버전 단락 형식 파일 입니다.\n변환하시겠습니까?"},
    {IDS_ERR_SAVE_STYLESHEET, u"단락 형식 파일을 저장할 수 없습니다."},
    {IDS_ERR_STYLE_NAME_EXISTS, u"같은 이름의 유형 파일이 이미 존재합니다."},
    {IDS_ERR_INSERT_PAGE_TABLE_BEFORE, u"도표가 앞쪽에 걸쳐 있어서 쪽을 삽입할 수 없습니다."},
    {IDS_ERR_INSERT_PAGE_TABLE_AFTER, u"도표가 뒤쪽에 걸쳐 있어서 쪽을 삽입할 수 없습니다."},
    {IDS_ERR_DELETE_PAGE_TABLE_BEFORE, u"도표가 앞쪽에 걸쳐 있어서 쪽을 제거할 수 없습니다."},
    {IDS_ERR_DELETE_PAGE_TABLE_AFTER, u"도표가 뒤쪽에 걸쳐 있어서 쪽을 제거할 수 없습니다."},
    {IDS_ERR_RANGE_NOT_RECTANGULAR, u"범위 지정된 영역이 직사각형을 이루어야 동작이 가능합니다."},
    {IDS_ERR_WHOLE_TABLE_SELECTED, u"전체 셀 범위 지정시에는 동작하지 않습니다."},
    {IDS_ERR_NO_ROOM_FOR_COLUMNS, u"여유 공간이 부족합니다."},
    {IDS_ASK_ALIGN_TO_BASE_ROW,
     u"범위 지정된 영역이 직사각형을 이루지 않았습니다.\n기준행의 가로폭으로 조정 하시겠습니까?"},
    {IDS_ERR_TITLE_ROW_FROM_FIRST_CELL,
     u"선택된 영역을 제목행으로 지정하려면 맨 처음 셀부터 범위를 선택해야 사용할 수 있습니다."},
    {IDS_ERR_TITLE_ROW_FIRST_PAGE, u"제목행 지정은 맨 첫쪽의 도표에서만 할 수 있습니다."},
    {IDS_ERR_READ_CELL, u"셀 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_CELL_INSERT, u"셀 삽입"},
    {IDS_CELL_DELETE, u"셀 제거"},
    {IDS_SIDE_LEFT, u"왼쪽"},
    {IDS_SIDE_RIGHT, u"오른쪽"},
    {IDS_SIDE_ABOVE, u"위"},
    {IDS_SIDE_BELOW, u"아래"},
    {IDS_ERR_OLE_INIT, u"OLE 초기화 실패. OLE 라이브러리가 정확한 버전인지 확인하십시오."},
    {IDS_CLIPFORMAT_OBJECT_DESCRIPTOR, u"Object Descriptor"},
    {IDS_CLIPFORMAT_TALDATA, u"텔비나루 데이터"},
    {IDS_ERR_SAME_NAME_OPEN, u"같은 이름의 문서가 열려 있거나 사용중입니다.\n다른 이름으로 저장하십시오."},
    {IDS_BORDER_SHEET_CAPTION, u"테두리 지정"},
    {IDS_PAGE_SETUP_CAPTION, u"용지/단 설정"},
};

}  // namespace

// StringTable calls this once and appends the entries after those of Strings2000 and before those
// of Strings2300.
std::span<const ResString> Strings2200() {
    // The array converts to a span of its full length, and its static storage keeps the view
    // valid.
    return kStrings2200Strings;
}
