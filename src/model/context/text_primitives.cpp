// The line primitives: runs of nodes cut from the lines of a flow, and CP949 text split into lines.
#include "model/context/text_primitives.h"

#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {

// Codes on one line of split text.
constexpr int kMaxCodesPerLine = 100;

// Whether the flow holds count nodes from (line, index) on.
bool FlowHolds(const TLLine* line, int index, int count) {
    for (; line; line = line->NextInFlow(), index = 0) {
        count -= line->GetCharCount() - index;
        if (count <= 0) return true;
    }
    return false;
}

bool IsLeadByte(BYTE byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsTrailByte(BYTE byte) {
    return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
}

}  // namespace

int CutCharsFromLines(TLLine* line, WORD index, WORD count, TLCharNodeArray* dest) {
    if (!line || !count || !dest) return 0;
    // A run that the flow does not hold whole is left alone: a part cut would be lost.
    if (index > line->GetCharCount() || !FlowHolds(line, index, count)) return 0;
    int left = count;
    int at = index;
    while (line && left > 0) {
        const int have = line->GetCharCount();
        if (at < have) {
            const int take = have - at < left ? have - at : left;
            for (int i = 0; i < take; ++i) dest->Add(line->m_pNodes->GetAt(at + i));
            line->m_pNodes->RemoveAt(at, take);
            line->SetFlag(LF_DIRTY, 1);
            left -= take;
        }
        if (left > 0) {
            line = line->NextInFlow();
            at = 0;
        }
    }
    return left == 0 ? 1 : 0;
}

TLLineList* SplitTextIntoLines(const char* text, int length, WORD attr) {
    TLLineList* lines = new TLLineList;
    // A line's codes are gathered first, so that its nodes are allocated once at their count.
    DWORD codes[kMaxCodesPerLine];
    int count = 0;
    auto flush = [&] {
        TLLine* line = new TLLine;
        lines->AddTail(line);
        TLCharNodeArray* nodes = line->EnsureNodes();
        nodes->SetSize(count);
        TLCharNode* out = nodes->GetData();
        for (int k = 0; k < count; ++k) out[k] = TLCharNode{NODE_CHAR, 0, attr, codes[k]};
        count = 0;
    };
    for (int i = 0; i < length; ++i) {
        const BYTE byte = BYTE(text[i]);
        if (byte == 13) continue;
        DWORD code = byte;
        if (IsLeadByte(byte) && i + 1 < length && IsTrailByte(BYTE(text[i + 1])))
            code = DWORD(byte) * 256 + BYTE(text[++i]);
        codes[count++] = code;
        if (code == CODE_LINEEND || count >= kMaxCodesPerLine) flush();
    }
    if (count > 0) flush();
    return lines;
}
