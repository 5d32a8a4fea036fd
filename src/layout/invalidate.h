// Telling the views which part of a page changed: laid-out lines and frames become rectangles in
// page twips, sent through the document's UpdateAllViews with the page as hint.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class CView;
class TLFrame;
class TLLine;
class TLSelectionSet;

class TLLayout {
  public:
    // The redraw rectangles of the laid-out lines from..to, one union per frame grown by 60 twips,
    // announced with sender as the view that needs no telling. Nothing for a from line not laid out.
    static void InvalidateLineSpan(CTalDoc* doc, TLLine* from, TLLine* to, int flags, CView* sender);
    // The frame's bounds with its outer parts, grown by 120 twips; nothing for a frame without page.
    static void InvalidateFrame(CTalDoc* doc, TLFrame* frame);
    // The bounds of all selected frames grown by 120 twips, on the first selected frame's page.
    static void InvalidateSelectedFrames(CTalDoc* doc, TLSelectionSet* set);
    // After frames came back: the selected frames' bounds announced and the run-around list of each
    // page they lie on rebuilt; a selection over several pages is emptied.
    static void RefreshSelectedFramePages(CTalDoc* doc, TLSelectionSet* selection);
    // The last line a change from first to wanted touches: wanted when it is laid out in first's
    // frame; else, for body and note text, the last line of the flow still laid out, and for other
    // frames the frame's last laid-out line.
    static TLLine* GetLastLaidOutLine(CTalDoc* doc, TLFrame* frame, TLLine* first, TLLine* wanted);
    // Announces rc (page twips) of the frame's page grown by margin on every side.
    static void AnnounceRect(CTalDoc* doc, CView* sender, TLFrame* frame, RECT rc, int margin);
};
