/*
 * Numbers body paragraphs on demand: a walk tags the lines it passes and keeps the last line of
 * each finished paragraph, so a later query resumes there. Queries first discard ends made stale
 * by a relink, and walk on only when the kept ones fall short. Notes about a single line go
 * through a process-wide list of indexes and cut back those that believe its tag.
 */
#include "model/document/para_index.h"

#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {

TLParaIndex* g_pIndexes = nullptr;  // every live index
uint64_t g_nGeneration = 0;         // 0 is never handed out: a fresh line believes nothing
uint64_t g_nRelinks = 0;

}  // namespace

TLParaIndex::TLParaIndex() {
    m_nRelinkSeen = g_nRelinks;
    m_pNextIndex = g_pIndexes;
    g_pIndexes = this;
}

TLParaIndex::~TLParaIndex() {
    for (TLParaIndex** p = &g_pIndexes; *p; p = &(*p)->m_pNextIndex) {
        if (*p == this) {
            *p = m_pNextIndex;
            break;
        }
    }
}

void TLParaIndex::Reset() {
    m_ends.clear();
}

// Must run before a query touches m_ends, whose line pointers may be stale after a relink.
void TLParaIndex::Sync() {
    if (m_nRelinkSeen == g_nRelinks) return;
    m_nRelinkSeen = g_nRelinks;
    Reset();
}

// Generations are drawn process-wide, so a tag written by another index does not match here.
BOOL TLParaIndex::Believes(const TLLine* line) const {
    return line->m_nParaGen != 0 && line->m_nParaNo < Count() &&
           m_ends[line->m_nParaNo].gen == line->m_nParaGen;
}

TLLine* TLParaIndex::Extend(CTalDoc* doc, TLLine* stop, DWORD paras, BOOL* met, DWORD* metPara) {
    *met = FALSE;
    TLLine* line = m_ends.empty() ? doc->GetFirstTextLine() : m_ends.back().line->NextInFlow();
    TLLine* last = m_ends.empty() ? nullptr : m_ends.back().line;
    uint64_t gen = ++g_nGeneration;
    for (; line; line = line->NextInFlow()) {
        last = line;
        line->m_nParaNo = Count();
        line->m_nParaGen = gen;
        if (line == stop) {
            *met = TRUE;
            *metPara = Count();
        }
        if (!line->IsParaEnd()) continue;
        m_ends.push_back({line, gen});
        // Checked only at a paragraph end, so the paragraph holding stop is kept whole. Without
        // stop, paras 2 ends the walk once Count() is 3, with paragraphs 0 to 2 kept.
        if ((stop && *met) || (!stop && Count() > paras)) break;
        gen = ++g_nGeneration;
    }
    return last;
}

int TLParaIndex::FindPara(CTalDoc* doc, TLLine* line, DWORD* para) {
    Sync();
    if (Believes(line)) {
        *para = line->m_nParaNo;
        return 1;
    }
    // Not among the kept paragraphs: if it is in the flow at all, it lies after them.
    BOOL met = FALSE;
    // A line outside the flow costs a walk to its end, and *para stays unset.
    Extend(doc, line, 0, &met, para);
    return met ? 1 : 0;
}

int TLParaIndex::FindParaStart(CTalDoc* doc, DWORD para, TLLine** first, TLLine** before) {
    Sync();
    if (para == 0) {
        *first = *before = doc->GetFirstTextLine();
        return *first ? 1 : 0;
    }
    TLLine* last = nullptr;
    if (Count() < para) {
        BOOL met = FALSE;
        DWORD unused = 0;
        // Paragraph para starts after the end of para - 1, so that end is the last one needed.
        last = Extend(doc, nullptr, para - 1, &met, &unused);
    }
    if (Count() < para) {
        *first = nullptr;
        *before = last;
        return 0;
    }
    *before = m_ends[para - 1].line;
    *first = (*before)->NextInFlow();
    return 1;
}

void TLParaIndex::NoteLineChanging(TLLine* line) {
    if (!line || line->m_nParaGen == 0) return;
    for (TLParaIndex* index = g_pIndexes; index; index = index->m_pNextIndex) {
        // Drops the line's own paragraph too: a line in paragraph 4 of 10 leaves 0 to 3.
        if (index->Believes(line)) index->m_ends.resize(line->m_nParaNo);
    }
}

void TLParaIndex::NoteLineLinked(TLLine* line) {
    // A copy or a reused line may carry a tag from where it was before.
    line->m_nParaGen = 0;
    BOOL anyKept = FALSE;
    for (TLParaIndex* index = g_pIndexes; index; index = index->m_pNextIndex)
        anyKept |= !index->m_ends.empty();
    if (!anyKept) return;
    // Everything from the new line on may have moved: keep what lies before its neighbour.
    if (TLLine* prev = line->PrevInFlow()) {
        NoteLineChanging(prev);
    } else {
        NoteLineChanging(line->NextInFlow());
    }
}

// Only counts; each index empties itself at its next query.
void TLParaIndex::NoteFlowRelinked() {
    ++g_nRelinks;
}

BOOL TLParaIndex::FrameMovesFlow(const TLFrame* frame) {
    // With no frame to inspect, assume the flow moves.
    if (!frame) return TRUE;
    if (frame->m_nKind == FRAME_FOOTNOTE) return FALSE;
    TLLineList* lines = frame->GetLineList();
    return lines && !lines->IsEmpty();
}
