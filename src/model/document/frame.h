// A frame: the unit of page content. Body columns, text boxes, note, header and footer areas, tables
// and their cell texts, drawing objects, shape templates, text art and groups are all frames; the
// kind byte says which and what the content object is. The content classes live above the model:
// the members that know them are defined by the folders that see them (content by kind and the
// destructor in tables/frame_content.cpp, geometry in shapes/frame_geometry.cpp, drawing in layout/,
// outlines in objedit/frame_outline.cpp, copies in model/context/deep_copy.cpp, centring in the view
// in shell/tal_op_view.cpp); the rest are here (model/document/frame*.cpp).
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/afx/spare_blocks.h"
#include "platform/win/types.h"

class CDC;
class CTalDoc;
class CTalView;
class TLClipData;
class TLFrameList;
class TLLine;
class TLLineList;
class TLPage;
class TLRecordBlock;
class TLIntArray;
class TLTemplate;
struct TLDrawScale;
class TLFrame;
class TLCell;

// Frame kinds.
enum TLFrameKind {
    FRAME_GROUP = 1,
    FRAME_BODY = 2,
    FRAME_TEXTBOX = 3,
    FRAME_LINE = 4,
    FRAME_RECTANGLE = 5,
    FRAME_ROUNDRECT = 6,
    FRAME_ELLIPSE = 7,
    FRAME_POLY = 8,
    FRAME_ARC = 9,
    FRAME_PIE = 10,
    FRAME_PLAINTEXT = 12,
    FRAME_OLEOBJECT = 14,
    FRAME_TABLE = 15,
    FRAME_CELL = 16,
    FRAME_FOOTNOTE = 18,
    FRAME_HEADER = 19,
    FRAME_FOOTER = 20,
    FRAME_LINKER = 21,
    FRAME_TEXTART = 22,
};

#define FRAME_RECORD_SIZE 124

// Frame flags.
enum TLFrameFlag {
    FF_LOCKED = 0x00000001,  // not moved, resized or flipped by the selection commands
    FF_BEHIND_TEXT = 0x00000002,
    FF_IMAGE_FOLLOWS = 0x00008000,  // in a stored record: an image record of the earlier generation
    FF_AUTO_HEIGHT = 0x00001000,    // a text box whose height follows its text
    // Text flow of the page around the frame (bits 4-5, TLRunAroundMode), in-text layout of a frame
    // placed in the text (bits 6-7: 0 one line, 1 several lines), anchoring mode (bits 8-9).
    FRAME_FLOW_MASK = 0x30,
    FRAME_INTEXT_LAYOUT_MASK = 0xC0,
    FRAME_ANCHORING_MASK = 0x300,

    // Frame flags read by the drawing.
    FF_VALIGN_MASK = 0x0000000C,  // vertical alignment of the text in the frame, 0 top
    FF_FIT_TO_LINE = 0x000000C0,  // a frame placed in text is sized to the line
    FF_ANCHORED = 0x00000300,     // placed in text
    FF_SHAPE_TEXT_ALT = 0x00001000,
    FF_AUTO_WIDTH = 0x00002000,       // a text box whose width follows its text
    FF_NO_SHADOW = 0x00008000,        // a drawing object drawn without its shadow
    FF_KEEP_PROPORTION = 0x00008000,  // resizes keep proportions; lets text frames and tables flip
    FF_BORDERED_PARAS = 0x00100000,   // some paragraph of the frame has borders (set while drawing)
};

// Shifts of the frame flag fields.
constexpr int FF_VALIGN_SHIFT = 2;
constexpr int FRAME_FLOW_SHIFT = 4;
constexpr int FRAME_INTEXT_LAYOUT_SHIFT = 6;

// SetPage propagation.
enum TLSetPageScope {
    SETPAGE_CELLS = 1,
    SETPAGE_ANCHORED = 2,
    SETPAGE_CHILDREN = 4,
};

// Frames nest in frames: groups hold lists of frames, table frames their cells, text frames the
// frames anchored in it. Walks and reads of that nesting stop at this depth: a file nesting deeper
// than any document does is damaged, and following it on would only exhaust the stack.
constexpr int kMaxFrameNesting = 64;

// The hit tolerance in page twips at the current zoom.
extern int g_nHitTolerance;

BOOL IsDrawingFrame(const TLFrame* frame);

class TLFrame : public CObject {
    DECLARE_SERIAL(TLFrame)
  public:
    TLFrame();
    explicit TLFrame(BYTE kind);
    // Deletes the shape object, then the content; does not unlink the frame.
    ~TLFrame() override;
    // A frame per cell of a table, dropped together with the document: freed frames are kept.
    DECLARE_SPARE_BLOCKS(TLFrame)
    TLFrame(const TLFrame&) = delete;
    TLFrame& operator=(const TLFrame&) = delete;

    // Every field as in a new frame; content and shape object are dropped, not deleted.
    void Init();

    void Serialize(CArchive& ar) override;
    // Storing writes the record and what follows it; loading takes the fields from the record
    // already read into block, then reads what follows it.
    virtual void SerializeRecord(CArchive& ar, TLRecordBlock& block);
    // Unlinks the frame from its list, then destroys it.
    virtual void Delete();
    // The content; a drawing frame without one becomes a plain rounded box.
    virtual CObject* EnsureContent();
    virtual TLFrame* GetThis() { return this; }
    virtual void TakeLines(TLFrame* source);
    virtual BOOL IsPlainBox();
    // dest (or a new frame) with every field but spare words 4 and 5; content and shape object are
    // shared until the caller replaces them.
    virtual TLFrame* CopyTo(TLFrame* dest);
    // The bytes the frame is expected to take in a file with its content.
    DWORD GetStoredSize() const;
    // A deep copy that shares nothing with source; new ids and bookmark handling by the context.
    static TLFrame* Clone(CTalDoc* doc, TLFrame* source, TLClipData* context);

    // A new content object for the kind; the caller stores it and sets its back pointer.
    static CObject* CreateContent(int kind);
    // A new shape object for a stored class tag, or nullptr for an unknown tag.
    static TLTemplate* CreateShapeObject(DWORD classTag);
    void SetShapeObject(TLTemplate* shape) { m_pShape = shape; }
    // Gives the frame the shape of a shape code (borders, placards, tags, block arrows, stars); an
    // object of the same family is kept, another one replaced with its graphic attributes carried.
    void SetShape(int code);

    // The line list of a text frame, or nullptr; the child list of a group, or nullptr.
    TLLineList* GetLineList() const;
    TLFrameList* GetChildList() const;
    // Takes the content and points it back at this frame. A previous content is deleted.
    void SetLineList(TLLineList* lines);
    void SetChildList(TLFrameList* children);

    TLLine* GetFirstLine() const;
    TLLine* GetLastLine() const;
    BYTE GetAnchoringMode() const { return BYTE((m_dwFlags >> 8) & 3); }
    // A frame anchored in the text whose in-text layout bits (6-7) are set: it counts as an object
    // of its line and is fitted to the line when drawn.
    bool IsInlinePlaced() const { return (m_dwFlags & FF_FIT_TO_LINE) != 0; }
    DWORD GetTableLinkId() const;
    LPCWSTR GetTableInfo() const;

    // Places the frame on page; flags pass the page on to cells (1), anchored frames (2) and group
    // children (4). Nothing happens when the page is already the frame's.
    void SetPage(TLPage* page, int flags);
    void SetPageOfCells(TLPage* page, int flags);
    void SetPageOfAnchored(TLPage* page, int flags);
    CTalDoc* GetDocument() const;
    BOOL IsOnMasterPage() const;
    void CopyFields(const TLFrame* source);

    // Geometry.
    void SetRect(const RECT* rect, BOOL mapCorners);
    virtual void SetRectV(const RECT* rect) { SetRect(rect, TRUE); }
    virtual void GetOuterRect(RECT* out) const;
    virtual void GetBoundRect(RECT* out, int mode);
    virtual int GetWidth(BOOL withMargins) const;
    virtual int GetHeight(BOOL withMargins) const;
    virtual BOOL IsInsideRect(const RECT* area) const;
    virtual BOOL PtInFrame(const POINT* pt, int tolerance) const;
    virtual int HitTestHandle(const POINT* pt, int tolerance);
    virtual int HitTestVertex(const POINT* pt, int tolerance);
    virtual int GetVertexHitKind(int vertex) const;
    virtual BOOL IsInsidePaper() const;
    virtual BOOL MoveInsidePaper();
    // The device region of the outline for pointer tests; *out = nullptr and 0 when the outline is
    // the rectangle.
    int GetOutlineRegion(HRGN* out, TLDrawScale* scale);
    // Hit test of a text-art frame's text; 0 for other kinds.
    // A text-art frame's polygons in device pixels (release with delete[]), their point counts in
    // counts and their number in *polygonCount; nullptr for other frames.
    POINT* HitTestTexture(TLIntArray* counts, int* polygonCount, TLDrawScale* scale);
    // Drawing through a scale: the frame with its border and content, the shadow pass, the border.
    virtual void Draw(CDC* pDC, TLDrawScale* scale);
    virtual void DrawInRect(CDC* pDC, TLDrawScale* scale);
    // The shape or drawing object drawn without its line.
    void DrawOutline(CDC* pDC, TLDrawScale* scale);
    virtual void DrawBorder(CDC* pDC, TLDrawScale* scale, const RECT* deviceRect);
    // Mirrors the frame inside its own rectangle, left to right or top to bottom: its corner points,
    // a drawing object's points, a group's children about the group's middle. 1 when it flipped; the
    // connector, areas and text frames without the keep-proportion flag do not (objedit/frame_flip.cpp).
    virtual int FlipHorizontal();
    virtual int FlipVertical();
    // For groups: each child moved to its mirrored place about sum (left + right, or top + bottom)
    // and flipped; the OR of the children's results, 0 for other kinds.
    int FlipGroupHorizontal(int sum);
    int FlipGroupVertical(int sum);
    // The text frames of a table frame's cells; covered cells are skipped.
    void DrawTableCells(CDC* pDC, TLDrawScale* scale);
    // Kinds 11 and 13 and frames flagged 0x8000 lie over the body text of a form page.
    static BOOL IsOverlayFrame(const TLFrame* frame);
    // Centres the frame in the part of its page the view shows; 0 without a context or a page.
    int CenterInView(CTalView* view);
    // Gives the frame the rectangle, its corners following; a group's children follow the move of
    // its top-left corner, unscaled. Returns 1.
    virtual int MoveTo(RECT rect);
    virtual void FitToPaper();
    virtual void Rotate(double degrees, const POINT* pivot);
    virtual void ShearCorners(int mode, int a, int b, const POINT* pivot);
    void GetCorners(POINT* p0, POINT* p1, POINT* p2, POINT* p3) const;
    void SetCorners(const POINT* p0, const POINT* p1, const POINT* p2, const POINT* p3);
    void ResetCorners();
    void GetCornersBoundRect(RECT* out) const;
    void MapCorners(int oldLeft, int oldTop, int oldRight, int oldBottom, int newLeft, int newTop,
                    int newRight, int newBottom);

    // Document order, descending into groups; the anchored-frame list is a boundary.
    static TLFrame* GetNextInDocument(TLFrame* f);
    static TLFrame* GetPrevInDocument(TLFrame* f);
    // The next (previous) frame of kind 2, 3 or 16 in document order.
    static TLFrame* GetNextTextFrame(TLFrame* f);
    static TLFrame* GetPrevTextFrame(TLFrame* f);
    static TLLine* GetSubtreeFirstLine(TLFrame* f);
    static TLLine* GetSubtreeLastLine(TLFrame* f);
    // The next (previous) frame in the frame's own list; nullptr at the ends.
    static TLFrame* GetNextSibling(TLFrame* f);
    static TLFrame* GetPrevSibling(TLFrame* f);
    // The neighbour of a body (kind 2) or note-area (kind 18) frame in its text flow.
    static TLFrame* GetNextLinkedFrame(TLFrame* f);
    static TLFrame* GetPrevLinkedFrame(TLFrame* f);

    LONG m_nStoredPage;
    DWORD m_nId;
    DWORD m_nLinkedId;  // a body column and its note area hold each other's id
    BYTE m_nKind;
    BYTE m_bVertical;
    BYTE m_nSpare1;
    BYTE m_nSpare2;
    DWORD m_dwFlags;
    TLFrame* m_pNext;  // neighbours in the owning list; itself when in none
    TLFrame* m_pPrev;
    CObject* m_pContent;  // owned
    TLFrameList* m_pOwnerList;
    TLPage* m_pPage;
    TLTemplate* m_pShape;  // owned
    DWORD m_dwSpare2;
    DWORD m_dwSpare3;
    RECT m_rect;
    RECT m_rcMargin;  // kept free around the frame
    RECT m_rcInset;   // from the rectangle to the text area
    POINT m_ptCorner[4];
    DWORD m_dwSpare4;
    DWORD m_dwSpare5;
    POINT m_ptPivot;
    TLCell* m_pOwnerCell;  // the cell whose text a kind-16 frame holds
    // The last search through anchored frames that entered this one (model/context/anchor_search.cpp);
    // never stored or copied.
    mutable ULONGLONG m_nAnchorSearch = 0;

  private:
    void ReadContent(CArchive& ar, BOOL contentFollows);
    // The shape object's class tag (0 without one), its records, and a new one read for a tag.
    DWORD GetShapeClassTag() const;
    void SerializeShape(CArchive& ar);
    void ReadShape(CArchive& ar, DWORD classTag);
};

void EmptyFrameHook(TLFrame* frame);

// A document of 0 means the active document.
// The frame that holds the first line found from the first object frame of the pages.
TLFrame* GetDocumentFirstTextFrame(CTalDoc* doc);
// Page n of the current page array (master pages while they are edited); nullptr when none.
TLPage* GetPageByNumber(int n, CTalDoc* doc);
TLLine* GetDocumentFirstLine(CTalDoc* doc);
TLLine* GetDocumentLastLine(CTalDoc* doc);
