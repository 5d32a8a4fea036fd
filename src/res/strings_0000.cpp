// String table, ids 1 to 1999: the program's name, its document type and the file dialogs' titles.
#include "res/string_ids.h"
#include "res/string_ranges.h"

namespace {

const ResString kStrings0000Strings[] = {
    {IDS_APP_NAME, u"텔비 워드 CE"},
    {IDS_DOC_TEMPLATE,
     u"텔비 워드 CE\n이름없음\n텔비나루\n텔비나루 문서 (*.zod)\n.ZOD\n텔비나루.문서\n텔비나루 문서"},
    {IDS_TITLE_OPEN, u"문서 열기"},
    {IDS_TITLE_SAVE, u"저장"},
};

}  // namespace

std::span<const ResString> Strings0000() {
    return kStrings0000Strings;
}
