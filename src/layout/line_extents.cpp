#include "layout/line_extents.h"

namespace TE {

int GetLineAvailWidth(CTalDoc*, TLFrame*, TLLine*, int*, int*, int) {
    return 0;
}
int GetLineRect(CTalDoc*, TLFrame*, TLLine*, RECT* out) {
    return *out = {}, 0;
}
int GetLineSpanRect(CTalDoc*, TLFrame*, TLLine*, WORD, WORD, RECT* out) {
    return *out = {}, 0;
}
int GetLineRedrawRect(CTalDoc*, TLFrame*, TLLine*, RECT* out) {
    return *out = {}, 0;
}
int GetLineBoxRect(CTalDoc*, TLFrame*, TLLine*, RECT* out) {
    return *out = {}, 0;
}
int GetTextHeight(CTalDoc*, TLFrame*) {
    return 0;
}
int GetTextBottom(CTalDoc*, TLFrame*) {
    return 0;
}

}  // namespace TE
