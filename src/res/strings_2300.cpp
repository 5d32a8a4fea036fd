// String table, ids 2300 to 2399: input, notes, pages, find and replace, mode switching and internal errors.
#include "res/string_ids.h"
#include "res/string_ranges.h"

namespace {

// Supplies the part of the string table that holds id 2387, IDS_UNEXPECTED_ERROR, and its
// neighbours; Strings2300 exposes it for joining. Two texts are printf-style formats that take one
// integer each: IDS_REPLACED_COUNT has %d, so 3 gives "3 개 바뀌었습니다.", and IDS_UNEXPECTED_ERROR has
// %i. A reworded text has to keep its placeholder. The mode names exist twice, with the (&C)
// mnemonic for menus and without it.
const ResString kStrings2300Strings[] = {
    {IDS_ERR_NOT_TALWORD_DOC, u"텔비 워드 문서가 아닙니다."},
    {IDS_ERR_READ_RUNAROUND, u"RunAround 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_NO_INPUT_POSITION,
     u"입력 위치가 지정되어 있지 않습니다.\n편집 모드에서 입력 위치를 지정해 주십시오."},
    {IDS_TEXT_COLOR_PREVIEW, u"글자 색상"},
    {IDS_ASK_ZERO_COLUMNS,
     u"단/구역을 0으로 변경하면 해당 쪽의 기본 글틀 안에 있는 모든 자료는 삭제됩니다.\n계속 하시겠습니까?"},
    {IDS_ENDNOTE, u"미주"},
    {IDS_ERR_DELETE_ENDNOTE_ITEM, u"미주 항목 삭제는 본문에서 해당하는 미주를 지우십시오."},
    {IDS_ERR_DELETE_PAGE_ENDNOTE, u"미주 항목이 있는 쪽은 삭제할 수 없습니다."},
    {IDS_ERR_ZERO_COLUMNS_NOTES, u"각주/미주 항목이 있는 쪽은 단/구역을 0으로 변경할 수 없습니다."},
    {IDS_ERR_ZERO_COLUMNS_TABLE_AFTER, u"도표가 뒤 쪽에 걸쳐 있어서 단/구역을 0 으로 변경할 수 없습니다."},
    {IDS_ERR_ZERO_COLUMNS_TABLE_BEFORE, u"도표가 앞 쪽에 걸쳐있어서 단/구역을 0 으로 변경할 수 없습니다."},
    {IDS_ASK_UNANCHOR_TITLED_FRAME,
     u"제목 지정이 된 틀을 문장내 붙이기 해제시에는 제목 내용이 없어집니다.\n선택된 틀에 대하여 문장내 "
     u"붙이기 해제를 하시겠습니까?"},
    {IDS_FRAME_TITLE, u"틀 제목"},
    {IDS_ERR_DELETE_ALL_PAGES, u"문서내의 모든 쪽을 지울 수는 없습니다."},
    {IDS_ERR_INSERT_PAGE_ENDNOTE_BEFORE, u"미주가 앞 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
    {IDS_ERR_INSERT_PAGE_ENDNOTE_AFTER, u"미주가 뒤 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다. "},
    {IDS_ERR_INSERT_PAGE_FIELD_BEFORE, u"필드 내용이 앞 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다."},
    {IDS_ERR_DELETE_PAGE_FIELD_BEFORE, u"필드 내용이 앞 쪽에 걸쳐 있어서 쪽을 삭제 할 수 없습니다."},
    {IDS_ERR_INSERT_PAGE_FIELD_AFTER, u"필드 내용이 뒤 쪽에 걸쳐 있어서 쪽을 삽입 할 수 없습니다."},
    {IDS_ERR_DELETE_PAGE_FIELD_AFTER, u"필드 내용이 뒤 쪽에 걸쳐 있어서 쪽을 삭제 할 수 없습니다."},
    {IDS_FOOTNOTE, u"각주"},
    {IDS_ERR_DELETE_FOOTNOTE_ITEM, u"각주 항목 삭제는 본문에서 해당하는 각주를 지우십시오."},
    {IDS_ERR_DELETE_PAGE_FOOTNOTE, u"각주 항목이 있는 쪽은 삭제할 수 없습니다."},
    {IDS_ERR_PAGE_NOT_IN_DOC, u"지정한 쪽이 문서내에 존재하지 않습니다."},
    {IDS_TEXT_NOT_FOUND, u"찾는 문자가 없습니다."},
    {IDS_REPLACED_COUNT, u"%d 개 바뀌었습니다."},
    {IDS_ERR_NOT_IN_SELECTION, u"현재 선택 범위내에서는 실행 할 수 없습니다."},
    {IDS_MENU_TO_FRAME_MODE, u"틀 선택 모드로(&C)"},
    {IDS_MENU_TO_EDIT_MODE, u"편집 모드로(&C)"},
    {IDS_TO_FRAME_MODE, u"틀 선택 모드로"},
    {IDS_TO_EDIT_MODE, u"편집 모드로"},
    {IDS_UNEXPECTED_ERROR, u"예기치 않은 상황이 발생했습니다(code:%i)"},
};

}  // namespace

// Returns a view, not a copy; StringTable copies the entries into the joined table.
std::span<const ResString> Strings2300() {
    // The span's length comes from the array, so a new entry is picked up without a count to
    // update.
    return kStrings2300Strings;
}
