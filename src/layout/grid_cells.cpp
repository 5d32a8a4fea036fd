#include "layout/grid_cells.h"

#include <algorithm>

#include "layout/typeset_state.h"
#include "model/char_node_array.h"
#include "model/page_form.h"
#include "model/text_att.h"
#include "model/text_att_array.h"

namespace {

bool IsNarrowInGrid(WORD code) {
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '\'' || code == '.' ||
           code == ',' || code == CODE_SPACE;
}

}  // namespace

namespace TE {

int MeasureLineRun(TETypesetter* state, int from) {
    if (!state || !state->m_pNodes || !state->m_pTextAtts || from < 0) return 0;
    const int count = int(state->m_pNodes->GetSize());
    for (CDWordArray* a : {&state->m_Advances, &state->m_Spacings, &state->m_Heights, &state->m_XPos})
        a->SetSize(count + 1);
    if (from == 0) {
        state->m_nSmallestHeight = 0;
        state->m_nTallestText = 0;
        state->m_nTallestObject = 0;
    }
    const int pitch = state->m_nCellPitch;
    for (int i = from; i < count; ++i) {
        const TLCharNode& node = state->m_pNodes->GetAt(i);
        int advance = 0, height = 0;
        if (TLCharNodeArray::IsPlainNode(&node)) {
            const TLTextAtt& att = state->m_pTextAtts->GetAtOrDefault(node.attr);
            const WORD code = node.GetCode();
            height = code < 256 ? att.m_wLatSize : att.m_wHanSize;
            if (code != CODE_LINEEND) advance = IsNarrowInGrid(code) ? pitch / 2 : pitch;
        }
        state->m_Advances[i] = DWORD(advance);
        state->m_Spacings[i] = 0;
        state->m_Heights[i] = DWORD(height);
        state->m_nTallestText = std::max(state->m_nTallestText, height);
        if (height > 0 && (state->m_nSmallestHeight == 0 || height < state->m_nSmallestHeight))
            state->m_nSmallestHeight = height;
    }
    state->m_nSmallestHeight = std::max(state->m_nSmallestHeight, 1);
    if (state->m_nTallestText == 0) state->m_nTallestText = state->m_nSmallestHeight;
    state->m_nAscent = state->m_nTallestText;
    state->m_nExtraHeight = std::max(0, state->m_nTallestObject - state->m_nTallestText);
    ComputeCellOffset(state);
    return 1;
}

void ComputeCellOffset(TETypesetter* state) {
    if (!state) return;
    const int row = state->m_pForm ? int(state->m_pForm->m_nCellHeight) : 0;
    state->m_nGridOffset = std::max(0, (row - state->m_nAscent - state->m_nExtraHeight) / 2);
}

}  // namespace TE
