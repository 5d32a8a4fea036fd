// A text position that holds no line pointer: frame, note, paragraph number and offset from the start
// of its text flow. Undo records and the editing code keep it across relayout and line deletion.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPosition;

struct TLTextPos {
    BYTE m_nFrameKind = 0;
    BYTE m_nAnchoring = 0;  // the frame's two anchoring bits
    short m_nPage = 0;      // page number of the frame's page
    DWORD m_nFrameId = 0;
    DWORD m_nNote = 0;  // note number of the line
    DWORD m_nPara = 0;  // 0-based paragraph within the flow
    DWORD m_nOffset = 0;

    void Clear() { *this = TLTextPos(); }
    void Set(BYTE kind, BYTE anchoring, short page, DWORD frameId, DWORD note, DWORD para, DWORD offset);
    // 1 when the line was met walking from the start of its flow.
    int SetFrom(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index);
    // 0 different, 1 same place, 2 right after a run of len from other, 3 inside it, 4 len before it.
    int Compare(const TLTextPos& other, int len) const;
    // The inverse of SetFrom. clampAtEnd gives the end of the flow when it is shorter.
    int Resolve(CTalDoc* doc, TLPosition* out, int clampAtEnd) const;
};

int GetParaOffset(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, DWORD* para, DWORD* offset);
int ParaOffsetToPosition(TLLine* first, DWORD para, DWORD offset, TLPosition* out, int clampAtEnd);
