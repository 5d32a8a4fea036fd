#include "layout/text_metrics.h"

namespace TE {

WORD MeasureChar(CTalDoc*, const TLTextAtt*, WORD, const TLCharNode*) {
    return 0;
}
int MeasureCharExtent(CDC*, WORD) {
    return 0;
}
int MeasureText(CTalDoc*, const char*, WORD, WORD, WORD, WORD) {
    return 0;
}
int MeasureNode(CTalDoc*, TLPage*, const TLCharNode*, bool) {
    return 0;
}
int GetNodeWidth(CTalDoc*, TLLine*, WORD) {
    return 0;
}
int GetNodeHeight(CTalDoc*, TLLine*, WORD) {
    return 0;
}
int GetLineSpacing(CTalDoc*, TLLine*, bool) {
    return 0;
}

}  // namespace TE
