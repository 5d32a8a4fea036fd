#include "layout/field_text.h"

namespace TE {

int FormatFieldText(CTalDoc*, TLPage*, const TLTextAtt*, const TLCharNode*) {
    return 0;
}
void FormatPageField(CTalDoc*, int, WORD, char* out, size_t outSize) {
    if (outSize) out[0] = 0;
}
void FormatNoteNumber(CTalDoc*, DWORD, char* out, size_t outSize, BYTE) {
    if (outSize) out[0] = 0;
}
int IsNoteRefRaised(CTalDoc*, const TLCharNode*) {
    return 0;
}
void FormatDateTimeField(WORD, BYTE, BYTE, BYTE, BYTE, char* out, size_t outSize) {
    if (outSize) out[0] = 0;
}

}  // namespace TE
