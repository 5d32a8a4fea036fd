// The string table: messages, captions and command prompts, by id.
#include <iterator>

#include "platform/win/resource.h"
#include "res/resources.h"
#include "res/resources_internal.h"
#include "res/string_ids.h"

namespace {

const ResString kStrings[] = {
    {IDS_APP_NAME, u"텔비 워드 CE"},
    {IDS_ERR_READ_FRAMECONTENT,
     u"틀의 내용(Frame EDS)을 읽는 중 오류가 발생했습니다.\nEDS를 삭제한 후 계속 진행하겠습니다."},
    {IDS_ERR_READ_ARROW, u"화살표를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TEMPLATE, u"도형 템플릿을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TEXTART, u"고운글을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_DRAWOBJ, u"도형 객체를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BLOCKARROW, u"블럭 화살표형 템플리트를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BRUSH, u"면 속성을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_PEN, u"선 속성을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_PLACARD, u"게시판형 템플리트를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_SHADE, u"그림자 속성을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TAG, u"꼬리표형 템플리트를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FORMULA, u"계산식을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TABLE, u"도표 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FRAMEATTACH, u"FrameAttach를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BOOKMARK, u"책갈피를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BOOKMARKARRAY, u"책갈피 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_CHARNODES, u"글자 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BOOKBIND, u"첨부 문서 목록을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FONTARRAY, u"서체 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FRAMELIST, u"틀 리스트를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FRAME, u"틀을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_GRAPATT, u"GrapAtt를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_PAGINATION_VERSION,
     u"쪽 번호 설정 정보가 상위 버전이거나 오류가 있습니다.\n설정정보를 기본값으로 바꿉니다."},
    {IDS_ERR_READ_PAGINATION, u"쪽 번호 설정 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_PARAATT, u"단락 특성을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_FORMINFO, u"FormInfo를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BULLETITEM, u"강조점 항목을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BULLET, u"강조점을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_BULLETARRAY, u"강조점 목록을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TEXTATT, u"글자 유형을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_INDEX, u"인덱스를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_HEADERFOOTER, u"머리말/꼬리말 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_NOTE, u"미주/각주 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_CAPENV, u"틀제목을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_CAPENVARRAY, u"틀제목 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_LINE, u"줄 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_LINELIST, u"줄 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_VECTORARRAY, u"VectorArray를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_TALOP, u"TalOp를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_PAGE, u"쪽 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_PAGE_REPLACED, u"페이지를 읽는 중에 오류가 발생했습니다. \n빈페이지로 대치하겠습니다."},
    {IDS_ERR_READ_PAGEARRAY, u"쪽 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_STYLEARRAY, u"유형 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_STYLE, u"유형을 읽는 중 오류가 발생하였습니다."},
    {IDS_ASK_CONVERT_OLD_STYLESHEET, u"구 버전 단락 형식 파일 입니다.\n변환하시겠습니까?"},
    {IDS_ERR_SAVE_STYLESHEET, u"단락 형식 파일을 저장할 수 없습니다."},
    {IDS_ERR_STYLE_NAME_EXISTS, u"같은 이름의 유형 파일이 이미 존재합니다."},
    {IDS_ERR_READ_CELL, u"셀 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_SAME_NAME_OPEN, u"같은 이름의 문서가 열려 있거나 사용중입니다.\n다른 이름으로 저장하십시오."},
    {IDS_ERR_READ_RUNAROUND, u"RunAround 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_UNEXPECTED_ERROR, u"예기치 않은 상황이 발생했습니다(code:%i)"},
};

}  // namespace

void TalLoadResources() {
    SetResourceStrings(kStrings, std::size(kStrings));
    TalLoadResourceTables();
}
