// The string table: messages, captions and command prompts, by id.
#include <iterator>

#include "platform/win/resource.h"
#include "res/resources.h"
#include "res/string_ids.h"

namespace {

const ResString kStrings[] = {
    {IDS_APP_NAME, u"텔비나루"},
    {IDS_ERR_READ_CHARNODES, u"글자 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_LINE, u"줄 정보를 읽는 중 오류가 발생하였습니다."},
    {IDS_ERR_READ_LINELIST, u"줄 배열을 읽는 중 오류가 발생하였습니다."},
    {IDS_UNEXPECTED_ERROR, u"예기치 않은 상황이 발생했습니다(code:%i)"},
};

}  // namespace

void TalLoadResources() {
    SetResourceStrings(kStrings, std::size(kStrings));
}
