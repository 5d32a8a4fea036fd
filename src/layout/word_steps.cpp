// Word steps of the keyboard selection.
#include "layout/frame_flow.h"

namespace TE {

int MoveToPrevWordStart(TLPosition&) {
    return 0;
}
int MoveToNextWordEnd(TLPosition&) {
    return 0;
}

}  // namespace TE
