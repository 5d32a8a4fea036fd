#include "layout/char_render.h"

namespace TE {

void DrawChar(CDC*, TLDrawScale*, int, int, int, int, TLCharNode*, const TLTextAtt*, BYTE) {}
void DrawCharVertical(CDC*, TLDrawScale*, int, int, int, int, TLCharNode*, const TLTextAtt*, WORD) {}
int DrawFieldChar(CDC*, TLDrawScale*, int, int, int, int, TLCharNode*, const TLTextAtt*, BYTE) {
    return 0;
}
int DrawFieldCharVertical(CDC*, TLDrawScale*, int, int, int, int, TLCharNode*, const TLTextAtt*, WORD) {
    return 0;
}
void DrawCharRun(CDC*, TLDrawScale*, int, int, int, int, const TLTextAtt*, BYTE, TLCharNodeArray*, WORD, WORD,
                 const CDWordArray&) {}
int CountAsciiRun(TLCharNodeArray*, WORD, WORD) {
    return 0;
}
void ComputeRunAdvances(TLDrawScale*, WORD, WORD, const CDWordArray&, int*) {}
void ResetDrawState() {}
void SetShowMarks(bool) {}

}  // namespace TE

BOOL IsSymbolCharNode(const TLCharNode*) {
    return FALSE;
}
