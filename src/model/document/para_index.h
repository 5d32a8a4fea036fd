// Paragraph numbers of a document's body text, so that saving or resolving a text position
// (paragraph, offset) costs what is local to it rather than a walk from the first line.
//
// What it holds: for the first Count() paragraphs of the body flow, the last line of each (the one
// with the paragraph-end bit) and a generation drawn from a process-wide counter. Every line the
// index walks gets a tag (paragraph, generation). A tag is believed only while its paragraph is
// below Count() and its generation is that paragraph's: a paragraph walked again gets a fresh
// generation, so tags left over from before never come back to life.
//
// When it is valid: every change that can move a paragraph boundary or reorder the flow reports
// itself here before the index is asked again:
//   - the paragraph-end bit of a line (TLLine::SetFlag(LF_PARAPOS) and TLLine::SetParaEnd),
//   - a line linked into or unlinked from a line list, or freed with its list (TLLineList),
//   - frames, pages or line lists relinked (NoteFlowRelinked, which empties every index); frames
//     and pages that hold no lines of the flow (footnote areas, a page added empty) leave it as is.
// A change at a line with a believed tag keeps only the paragraphs before that line's; a change at
// a line without one lies after the walked part, where nothing is kept. Extending the index walks
// on from the last kept paragraph, so edits that move forward through the text cost what lies
// between them. Debug builds check every answer against the plain walk (model/context/text_pos.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;

class TLParaIndex {
  public:
    TLParaIndex();
    ~TLParaIndex();
    TLParaIndex(const TLParaIndex&) = delete;
    TLParaIndex& operator=(const TLParaIndex&) = delete;

    // 1 and the 0-based paragraph of a line of the body flow; 0 when the line is not in it.
    int FindPara(CTalDoc* doc, TLLine* line, DWORD* para);
    // The first line of paragraph para and the line before it (para 0: the first line twice).
    // 0 when the flow has fewer paragraphs: *before is then the flow's last line.
    int FindParaStart(CTalDoc* doc, DWORD para, TLLine** first, TLLine** before);
    DWORD Count() const { return DWORD(m_ends.size()); }
    void Reset();

    // Called before a change at the line that can move the paragraphs after it (its end bit, its
    // unlinking or freeing).
    static void NoteLineChanging(TLLine* line);
    // Called after the line was linked into a list.
    static void NoteLineLinked(TLLine* line);
    // Frames or pages were linked, unlinked or reordered, or a frame took another line list.
    static void NoteFlowRelinked();
    // FALSE when linking or unlinking the frame cannot reorder the body flow's lines: it holds none,
    // or it is a footnote area, which the body flow never passes through.
    static BOOL FrameMovesFlow(const TLFrame* frame);

  private:
    struct End {
        TLLine* line;
        uint64_t gen;
    };
    BOOL Believes(const TLLine* line) const;
    void Sync();
    // Walks on from the kept paragraphs, completing whole paragraphs, until stop was met (when
    // given) or Count() passes paras. Returns the last line walked (or the last kept one).
    TLLine* Extend(CTalDoc* doc, TLLine* stop, DWORD paras, BOOL* met, DWORD* metPara);

    std::vector<End> m_ends;
    uint64_t m_nRelinkSeen = 0;
    TLParaIndex* m_pNextIndex = nullptr;  // live indexes, for the change notes
};
