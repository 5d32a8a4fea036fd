/*
 * Turns a line and character index into a paragraph number and offset counted from the start of
 * the text flow, and back again. SetFrom goes through GetParaOffset, and Resolve through
 * IndexedPosition or ParaOffsetToPosition; body text uses the document's paragraph index, while
 * other flows are walked line by line. Builds without NDEBUG repeat the walk for body text and
 * abort when the answers differ, so the indexed and walking versions have to be changed together.
 */
#include "model/context/text_pos.h"

#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/para_index.h"

#include <cstdio>
#include <cstdlib>

void TLTextPos::Set(BYTE kind, BYTE anchoring, short page, DWORD frameId, DWORD note, DWORD para,
                    DWORD offset) {
    Clear();
    m_nFrameKind = kind;
    m_nAnchoring = anchoring;
    m_nPage = page;
    m_nFrameId = frameId;
    m_nNote = note;
    m_nPara = para;
    m_nOffset = offset;
}

namespace {

TLLine* FlowStart(CTalDoc* doc, TLFrame* frame, TLLine* line) {
    switch (frame->m_nKind) {
        case FRAME_BODY:
            return doc->GetFirstTextLine();
        case FRAME_FOOTNOTE:
            return TLLine::GetPrevNoteLine(line);
        default:
            return frame->GetFirstLine();
    }
}

}  // namespace

namespace {

// The plain walk from the start of the line's flow.
int WalkParaOffset(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, DWORD* para, DWORD* offset) {
    *para = 0;
    *offset = 0;
    // With lines of 10, 8 and 5 characters where the second ends a paragraph, index 3 gives
    // paragraph 0, offset 13 on the second line and paragraph 1, offset 3 on the third.
    for (TLLine* l = FlowStart(doc, frame, line); l; l = l->NextInFlow()) {
        if (l == line) {
            *offset += index;
            return 1;
        }
        if (l->IsParaEnd()) {
            ++*para;
            *offset = 0;
        } else {
            *offset += DWORD(l->GetCharCount());
        }
    }
    // Here para and offset hold the totals of the flow that was walked, so only the 0 tells this
    // from a match.
    return 0;
}

// The body text through the document's paragraph index: the offset is counted back to the start
// of the line's paragraph.
int IndexedParaOffset(CTalDoc* doc, TLLine* line, WORD index, DWORD* para, DWORD* offset) {
    *para = 0;
    *offset = 0;
    if (!doc->m_ParaIndex.FindPara(doc, line, para)) {
        *para = 0;
        return 0;
    }
    DWORD n = index;
    // Starts one line back because index already covers the part of line itself, and stops at the
    // line that ends the previous paragraph, whose characters do not count.
    for (TLLine* l = line->PrevInFlow(); l && !l->IsParaEnd(); l = l->PrevInFlow())
        n += DWORD(l->GetCharCount());
    *offset = n;
    return 1;
}

#ifndef NDEBUG
[[noreturn]] void IndexMismatch(const char* what) {
    std::fprintf(stderr, "paragraph index disagrees with the walk of the text (%s)\n", what);
    std::abort();
}
#endif

}  // namespace

int GetParaOffset(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, DWORD* para, DWORD* offset) {
    if (frame->m_nKind != FRAME_BODY) return WalkParaOffset(doc, frame, line, index, para, offset);
    int found = IndexedParaOffset(doc, line, index, para, offset);
#ifndef NDEBUG
    DWORD walkPara = 0, walkOffset = 0;
    int walkFound = WalkParaOffset(doc, frame, line, index, &walkPara, &walkOffset);
    // The numbers are compared only when the line was found, since a failed walk leaves totals
    // behind while a failed index lookup leaves zeros.
    if (walkFound != found || (found && (walkPara != *para || walkOffset != *offset)))
        IndexMismatch("position");
#endif
    if (!found) *para = *offset = 0;
    return found;
}

int TLTextPos::SetFrom(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index) {
    // A missing argument returns before Clear and keeps the old value; a line that is not met
    // returns 0 with the frame fields already filled in.
    if (!doc || !frame || !line) return 0;
    Clear();
    m_nFrameKind = frame->m_nKind;
    m_nAnchoring = frame->GetAnchoringMode();
    m_nPage = frame->m_pPage ? frame->m_pPage->GetPageNumber() : 0;
    m_nFrameId = frame->m_nId;
    m_nNote = line->m_nNoteNumber;
    return GetParaOffset(doc, frame, line, index, &m_nPara, &m_nOffset);
}

namespace {

// The place offset units on from line, the first line of a paragraph (last: the line before it, or
// line itself), running on across paragraph ends; clamped to the end of the flow when asked.
int OffsetToPosition(TLLine* line, TLLine* last, DWORD offset, TLPosition* out, int clampAtEnd) {
    DWORD count = 0;
    for (; line; line = line->NextInFlow()) {
        last = line;
        DWORD n = DWORD(line->GetCharCount());
        // An offset equal to the line's length stays on that line: with lines of 10 and 8, offset
        // 10 gives index 10 of the first line, not index 0 of the second, and offset 13 gives
        // index 3 of the second.
        if (count + n >= offset) {
            out->Set(line, WORD(offset - count));
            return 1;
        }
        count += n;
    }
    if (!clampAtEnd || !last) return 0;
    // Clamping here lands on the last node, index 7 of an 8-node line, or 0 on an empty line.
    // Clamping for a missing paragraph, in the callers, goes one past the last node instead.
    int n = last->GetCharCount();
    out->Set(last, WORD(n > 0 ? n - 1 : 0));
    return 1;
}

int IndexedPosition(CTalDoc* doc, DWORD para, DWORD offset, TLPosition* out, int clampAtEnd) {
    out->Set(doc->GetFirstTextLine(), 0);
    if (para == 0 && offset == 0) return 1;
    TLLine* first = nullptr;
    TLLine* before = nullptr;
    if (!doc->m_ParaIndex.FindParaStart(doc, para, &first, &before)) {
        // Fewer paragraphs than asked for: the end of the flow, when clamping.
        if (!clampAtEnd || !before) return 0;
        out->Set(before, WORD(before->GetCharCount()));
        return 1;
    }
    return OffsetToPosition(first, before, offset, out, clampAtEnd);
}

}  // namespace

// first must not be null when clamping, because last starts from it and is read below; Resolve
// checks this beforehand.
int ParaOffsetToPosition(TLLine* first, DWORD para, DWORD offset, TLPosition* out, int clampAtEnd) {
    out->Set(first, 0);
    if (para == 0 && offset == 0) return 1;
    TLLine* line = first;
    TLLine* last = first;
    DWORD paras = 0;
    for (; line && paras < para; line = line->NextInFlow()) {
        last = line;
        if (line->IsParaEnd()) ++paras;
    }
    if (paras < para) {
        if (!clampAtEnd) return 0;
        out->Set(last, WORD(last->GetCharCount()));
        return 1;
    }
    // line is null when the flow ends right at the paragraph end that completed the count; last
    // then supplies the place to clamp to.
    return OffsetToPosition(line, last, offset, out, clampAtEnd);
}

int TLTextPos::Compare(const TLTextPos& other, int len) const {
    // Such long runs are never matched, not even for two equal positions.
    if (len >= 30000) return 0;
    if (m_nFrameKind != other.m_nFrameKind || m_nAnchoring != other.m_nAnchoring ||
        m_nPage != other.m_nPage || m_nFrameId != other.m_nFrameId || m_nNote != other.m_nNote ||
        m_nPara != other.m_nPara)
        return 0;
    // Signed 64-bit values let start - len go below zero without wrapping. With other at 20 and
    // len 5, offset 20 gives 1, 25 gives 2, 21 to 24 give 3 and 15 gives 4.
    LONGLONG me = m_nOffset, start = other.m_nOffset;
    if (me == start) return 1;
    if (me == start + len) return 2;
    if (me > start && me < start + len) return 3;
    if (me == start - len) return 4;
    return 0;
}

int TLTextPos::Resolve(CTalDoc* doc, TLPosition* out, int clampAtEnd) const {
    if (!doc || !out) return 0;
    TLLine* first = nullptr;
    if (m_nFrameKind == FRAME_BODY) {
        first = doc->GetFirstTextLine();
    } else if (m_nFrameKind == FRAME_FOOTNOTE) {
        first = FindNoteLine(doc, NOTE_KIND_FOOTNOTE, WORD(m_nNote));
    } else {
        // The frame is looked up afresh by its id, so a position whose frame is gone or holds no
        // text yields 0.
        TLFrame* frame = TE::FindFrameByIdNear(doc, m_nFrameId, m_nPage);
        if (!frame || !IsTextFrameKind(frame)) return 0;
        first = frame->GetFirstLine();
    }
    if (!first) return 0;
    if (m_nFrameKind != FRAME_BODY) return ParaOffsetToPosition(first, m_nPara, m_nOffset, out, clampAtEnd);
    int found = IndexedPosition(doc, m_nPara, m_nOffset, out, clampAtEnd);
#ifndef NDEBUG
    TLPosition walked;
    int walkFound = ParaOffsetToPosition(first, m_nPara, m_nOffset, &walked, clampAtEnd);
    if (walkFound != found || (found && (walked.m_pLine != out->m_pLine || walked.m_nIndex != out->m_nIndex)))
        IndexMismatch("resolve");
#endif
    return found;
}
