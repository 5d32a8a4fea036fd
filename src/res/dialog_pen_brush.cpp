// The template of the drawing-attribute sheet's line-and-fill page.
#include <iterator>

#include "res/dialog_draw_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Arranges the line, arrow, fill and shadow controls of a property page in four group boxes. Most
// fields use window classes named tal..., which are not system classes; Windows does not create a
// dialog whose control class is unregistered, so they have to be registered first. The captions
// and boxes share kDocNoId and cannot be found by id. One talarrow control spans 120 to 206 and so
// serves both the 시작 and the 끝 caption above it.
const ResDialogItem kPenBrushItems[] = {
    {u"button", u"선", kDocNoId, kDocGroup, 7, 4, 100, 72},
    {u"static", u"선 색상", kDocNoId, kDocLabel, 14, 19, 34, 8},
    {u"talcolor", u"", IDC_LINEATTR_COLOR, kDocTabStop | WS_GROUP, 50, 16, 50, 14},
    {u"static", u"선 모양", kDocNoId, kDocLabel, 14, 37, 34, 8},
    {u"tallinestyle", u"", IDC_LINEATTR_STYLE, kDocTabStop, 50, 34, 50, 14},
    {u"static", u"선 굵기", kDocNoId, kDocLabel, 14, 55, 34, 8},
    {u"tallinewidth", u"", IDC_LINEATTR_WIDTH, kDocTabStop, 50, 52, 50, 14},
    {u"button", u"화살 모양", kDocNoId, kDocGroup, 113, 4, 100, 72},
    {u"static", u"시작", kDocNoId, kDocLabel, 124, 19, 30, 8},
    {u"static", u"끝", kDocNoId, kDocLabel, 174, 19, 30, 8},
    {u"talarrow", u"", IDC_DRAWATTR_ARROWS, kDocTabStop, 120, 31, 86, 14},
    {u"button", u"면", kDocNoId, kDocGroup, 7, 80, 100, 52},
    {u"static", u"면 색상", kDocNoId, kDocLabel, 14, 95, 34, 8},
    {u"talcolor", u"", IDC_DRAWATTR_FILL_COLOR, kDocTabStop, 50, 92, 50, 14},
    {u"button", u"그림자", kDocNoId, kDocGroup, 113, 80, 100, 52},
    {u"static", u"색상", kDocNoId, kDocLabel, 120, 95, 36, 8},
    {u"talcolor", u"", IDC_DRAWATTR_SHADOW_COLOR, kDocTabStop, 158, 92, 48, 14},
    {u"static", u"유형/간격", kDocNoId, kDocLabel, 120, 113, 36, 8},
    {u"talshadow", u"", IDC_DRAWATTR_SHADOW, kDocTabStop, 158, 110, 48, 14},
};

}  // namespace

// A child window, to be hosted by a sheet, which is why it has no OK or Cancel.
const ResDialog kDlgPenBrushPage = {
    IDD_PEN_BRUSH_PAGE,       nullptr, kDocPageStyle, 0, 0, 220, 138, u"선/면 속성", kPenBrushItems,
    std::size(kPenBrushItems)};
