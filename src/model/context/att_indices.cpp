// Saving and restoring the attribute indices of a range, for the attribute undo records.
#include "model/context/position.h"
#include "model/context/text_primitives.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "platform/afx/arrays.h"

namespace {

// Calls fn(node) for every node of [start, end), following the lines of the flow. 0 when a position
// is invalid or the flow ends before the end line.
template <class Fn>
int ForEachNode(const TLPosition& start, const TLPosition& end, Fn fn) {
    if (!start.IsValid() || !end.IsValid()) return 0;
    TLLine* line = start.m_pLine;
    int at = start.m_nIndex;
    for (;;) {
        const bool last = line == end.m_pLine;
        const int stop = last ? end.m_nIndex : line->GetCharCount();
        for (int i = at; i < stop; ++i) fn(&line->m_pNodes->ElementAt(i));
        if (last) return 1;
        line = line->NextInFlow();
        if (!line || !line->m_pNodes) return 0;
        at = 0;
    }
}

// Calls fn(line) for every line from the start line to the end line of the flow; 0 as above.
template <class Fn>
int ForEachLine(const TLPosition& start, const TLPosition& end, Fn fn) {
    if (!start.IsValid() || !end.IsValid()) return 0;
    for (TLLine* line = start.m_pLine; line; line = line->NextInFlow()) {
        fn(line);
        if (line == end.m_pLine) return 1;
    }
    return 0;
}

}  // namespace

int SaveCharAttIndices(const TLPosition& start, const TLPosition& end, CWordArray* indices, int mode) {
    if (!indices) return 0;
    INT_PTR count = 0;
    if (!ForEachNode(start, end, [&](TLCharNode*) { ++count; })) return 0;
    INT_PTR next = 0;
    if (mode == 0) {
        // Sized once: the array's own growth step is small for a range of a whole long document.
        next = indices->GetSize();
        indices->SetSize(next + count);
        return ForEachNode(start, end, [&](TLCharNode* node) { indices->SetAt(next++, node->attr); });
    }
    // The range must hold as many nodes as were kept: nothing is written otherwise.
    if (mode != 1 || count != indices->GetSize()) return 0;
    return ForEachNode(start, end, [&](TLCharNode* node) { node->attr = indices->GetAt(next++); });
}

namespace {

// One value per paragraph start of the range: read from the lines into values, or written back to
// every line of each paragraph. Lines ahead of the first paragraph start belong to a paragraph that
// was not kept: they stay.
template <class Get, class Set>
int KeepParaValues(const TLPosition& start, const TLPosition& end, CWordArray* values, BOOL restore, Get get,
                   Set set) {
    if (!values) return 0;
    if (!restore) {
        return ForEachLine(start, end, [&](TLLine* line) {
            if (line->IsParaStart()) values->Add(get(line));
        });
    }
    INT_PTR next = 0;
    bool started = false;
    WORD value = 0;
    return ForEachLine(start, end, [&](TLLine* line) {
        if (line->IsParaStart()) {
            started = true;
            if (next < values->GetSize()) value = values->GetAt(next++);
        }
        if (started) set(line, value);
    });
}

}  // namespace

int SaveParaAttIndices(const TLPosition& start, const TLPosition& end, CWordArray* indices, BOOL restore) {
    return KeepParaValues(
        start, end, indices, restore, [](const TLLine* line) { return line->m_nParaAtt; },
        [](TLLine* line, WORD value) { line->m_nParaAtt = value; });
}

int SaveParaLevels(const TLPosition& start, const TLPosition& end, CWordArray* levels, BOOL restore) {
    return KeepParaValues(
        start, end, levels, restore, [](const TLLine* line) { return WORD(line->m_byFlags[2] >> 4); },
        [](TLLine* line, WORD value) {
            line->m_byFlags[2] = BYTE((line->m_byFlags[2] & 0x0F) | (value << 4));
        });
}
