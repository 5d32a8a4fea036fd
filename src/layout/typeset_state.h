// The state of the line being composed: the context of the line, the measures of its nodes and the
// vertical values of the line. One object serves every call of TE::FormatLine; Reset clears it at each
// call and the arrays keep their capacity.
#pragma once

#include "layout/line_segments.h"
#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLCharNodeArray;
class TLFormInfo;
class TLFrame;
class TLLine;
class TLLineList;
class TLPage;
class TLTextAttArray;
struct TLParaAtt;

// Slots of the segment list: up to 50 segments and the end mark.
#define TE_SEGMENT_SLOTS 51

class TETypesetter {
  public:
    void Reset();

    // Driving steps (the composer: measuring and breaking).
    int Setup(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line);
    int IsReady() const;
    int PrepareLine();
    int ComputeLineTop();
    int ComputeBottomLimit();
    int MeasureNodes(int from);
    // The advances, spacings and heights of count nodes, and count + 1 x positions.
    void SizeMeasures(int count);
    // Node i has measures that may not be 0.
    void NoteMeasured(int i) {
        if (i >= m_nMeasuredEnd) m_nMeasuredEnd = i + 1;
    }
    // The nodes [from, count) take no room: their advances, spacings and heights are 0.
    void ClearMeasures(int from, int count);
    int FindLineSegments(RECT* box, int bForce);
    void ScanRunAroundState();
    int MayForceFirstLine();
    int FitLineVertically();
    int GetLineRectInFrame(RECT* out);
    int BeginLine();
    int ComposeLine(int bPull);
    int CountNodesThatFit(TLLine* next, int room, int from, int mode);
    int MeasureTabRun(int tabIndex, int kind, int room, int* width);
    int MeasureField(int index, WORD* count);
    int HandleHardBreak(int lineFeedIndex);
    int CanHangPunctuation(int index);
    int ApplyLineBreakRules(int index);
    int ApplyWordProtection(int index);
    void GrowAutoWidthBox();
    // The break for the first node i that does not fit, and the split there.
    int BreakLine(int i);
    // The segment list of the line from the run-around code, or one segment of the whole line.
    void SetSingleSegment(const RECT* box);

    // Height, alignment and commit.
    int ScanLineContent();
    int CommitLine();
    void AlignLine();
    void AlignSegment(int from, int to, int segStart, int segWidth);
    void PlaceAnchoredFrames();
    void ShrinkAutoWidthBox();
    int RemeasureHeights();  // 0 when a frame anchored in the line is missing
    int EndLine();
    int DecideContinuation();

    CTalDoc* m_pDoc = nullptr;
    TLCaret* m_pCaret = nullptr;
    TLPage* m_pPage = nullptr;
    TLFrame* m_pFrame = nullptr;
    TLLine* m_pLine = nullptr;
    TLLineList* m_pLineList = nullptr;
    TLCharNodeArray* m_pNodes = nullptr;
    TLTextAttArray* m_pTextAtts = nullptr;
    TLParaAtt* m_pParaAtt = nullptr;
    TLFormInfo* m_pForm = nullptr;
    TLLine* m_pNextLine = nullptr;
    RECT m_rcFrame = {};

    CDWordArray m_Advances;
    CDWordArray m_Spacings;
    CDWordArray m_Heights;
    CDWordArray m_XPos;  // count + 1 entries
    // The advances, spacings and heights are 0 from this index on. A long line is measured only as
    // far as it can go, so the measures of the rest are cleared only where an earlier line left some.
    int m_nMeasuredEnd = 0;
    CWordArray m_AnchorIndices;
    CWordArray m_SpaceIndices;

    int m_nStartX = 0;
    int m_nWidth = 0;
    int m_nTop = 0;
    int m_nBottomLimit = 0;
    int m_nAscent = 0;
    int m_nExtraHeight = 0;
    int m_nSmallestHeight = 1;
    int m_nTallestText = 0;
    int m_nTallestObject = 0;
    int m_nGridOffset = 0;
    int m_nCellPitch = 0;
    int m_nHalfCell = 0;
    int m_nSegmentCount = 0;
    int m_nSegmentIndex = 0;
    WORD m_nFirstFootnote = 0;
    WORD m_nLastFootnote = 0;
    int m_nOldY = 0;
    int m_nOldHeight = 0;
    WORD m_nOldCount = 0;
    WORD m_nNextCount = 0;
    WORD m_nNoteRangeFirst = 0;
    WORD m_nNoteRangeLast = 0;
    BYTE m_bVertical = 0;
    BYTE m_bBoxGrown = 0;
    BYTE m_bTableLine = 0;
    BYTE m_bTableFirstTry = 1;
    BYTE m_bGridMode = 0;
    BYTE m_nRunAroundState = 0;

    // This depth's work area of the run-around segments.
    TELineSegments m_Segments;
    // The composer's copy of the line's free segments: start (page twips) and width.
    int m_SegStart[TE_SEGMENT_SLOTS] = {};
    int m_SegWidth[TE_SEGMENT_SLOTS] = {};
    int m_nBreakIndex = 0;            // where the last composition ended the line
    TLLine* m_pPulledFrom = nullptr;  // the line text was pulled from while composing

  private:
    // Empties the anchor and space indices; their storage stays for the next line.
    void ClearIndices() {
        m_AnchorIndices.RemoveAt(0, m_AnchorIndices.GetSize());
        m_SpaceIndices.RemoveAt(0, m_SpaceIndices.GetSize());
    }
    int ComposePass(int bPull, int* pRestart);
    int PullFromNextLine(int i, int room, int seg, int bPull, int* pRestart);
    int RefitAfterPull(int heightBefore, int firstPulled, int bPull, int* pRestart);
    void ApplyGridCell(int i, int* r, int* halfOpen);
    int m_nTopBeforePull = 0;
    BYTE m_bPullStopped = 0;
};
