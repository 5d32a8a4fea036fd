// Frames as far as the text model needs them: kind, id, flags, page, owner list and content, and the
// walks over frames in document order and along text-flow chains. The full frame (geometry, record,
// drawing, copying) belongs to the frame code; this keeps its names so that code can grow it.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrameList;
class TLLine;
class TLLineList;
class TLPage;

// Frame kinds the text model tells apart.
#define FRAME_GROUP 1
#define FRAME_BODY 2
#define FRAME_TEXTBOX 3
#define FRAME_PLAINTEXT 12
#define FRAME_TABLE 15
#define FRAME_CELL 16
#define FRAME_FOOTNOTE 18
#define FRAME_HEADER 19
#define FRAME_FOOTER 20

class TLFrame : public CObject {
  public:
    explicit TLFrame(BYTE kind = 0);
    ~TLFrame() override;

    // The line list of a text frame, or nullptr; the child list of a group, or nullptr.
    TLLineList* GetLineList() const;
    TLFrameList* GetChildList() const;
    // Takes the content and points it back at this frame. A previous content is deleted.
    void SetLineList(TLLineList* lines);
    void SetChildList(TLFrameList* children);
    // Content is always present in memory here; kept for the callers that make it present first.
    CObject* EnsureContent() { return m_pContent; }

    TLLine* GetFirstLine() const;
    TLLine* GetLastLine() const;
    BYTE GetAnchoringMode() const { return BYTE((m_dwFlags >> 8) & 3); }
    CTalDoc* GetDocument() const;

    // Document order, descending into groups; the anchored-frame list is a boundary.
    static TLFrame* GetNextInDocument(TLFrame* f);
    static TLFrame* GetPrevInDocument(TLFrame* f);
    // The next (previous) frame of kind 2, 3 or 16 in document order.
    static TLFrame* GetNextTextFrame(TLFrame* f);
    static TLFrame* GetPrevTextFrame(TLFrame* f);
    static TLLine* GetSubtreeFirstLine(TLFrame* f);
    static TLLine* GetSubtreeLastLine(TLFrame* f);
    // The neighbour of a body (kind 2) or note-area (kind 18) frame in its text flow.
    static TLFrame* GetNextLinkedFrame(TLFrame* f);
    static TLFrame* GetPrevLinkedFrame(TLFrame* f);

    DWORD m_nId = 0;
    BYTE m_nKind;
    DWORD m_dwFlags = 0;
    CObject* m_pContent = nullptr;        // owned
    TLFrameList* m_pOwnerList = nullptr;  // the list that holds the frame
    TLPage* m_pPage = nullptr;            // the page the frame is on
};

// The frame that holds the first line found from the first object frame of the pages.
TLFrame* GetDocumentFirstTextFrame(CTalDoc* doc);
TLLine* GetDocumentFirstLine(CTalDoc* doc);
TLLine* GetDocumentLastLine(CTalDoc* doc);
