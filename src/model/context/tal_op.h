// The operation context: the object through which editing, hit testing and drawing reach a document
// and the view that shows it. It binds the document's caret, selection and tables, and holds the
// view state: resolution, view options, zoom, shown pages, scroll origin, work area, page origins,
// edit mode and current page. The document owns one (stored with it); each view owns its own.
//
// Its members are defined where their work is: the context itself here (model/context/tal_op*.cpp),
// editing operations in editing/, the view geometry, page placement and page moves
// in shell/ (view_mapping.cpp, view_state.cpp, tal_op_view.cpp, go_to_page.cpp, view_input.cpp), hit
// tests and tracking in objedit/, the drawing state in layout/ (draw_context.cpp, text_flow.cpp).
#pragma once

#include <vector>

#include "model/context/format_state_cache.h"
#include "model/records/record_tags.h"
#include "model/settings/view_option.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class CTalView;
class TLBullet;
class TLBulletArray;
class TLCaret;
class TLClipData;
class TLCharNodeArray;
struct TLDrawScale;
class TLFrame;
class TLFrameList;
class TLGrapAtt;
struct TLFontEntry;
class TLGrapAtt;
struct TLGrapAttChange;
class TLLine;
class TLLineList;
class TLPage;
class TLPageArray;
class TLPosition;
class TLParaAttArray;
class TLPointArray;
struct TLParaAttChange;
class TLSelectionNode;
class TLSelectionSet;
class TLStyleAttArray;
class TLTableOP;
class TLTextAttArray;
class TLTrackState;
class TLUndoManager;
class TLUndoTextMove;
class TLVectorArray;
struct TLTextAtt;
struct TLTextAttChange;
struct TLCharNode;
struct TLTextAtt;
struct TLVector;

#define TALOP_RECORD_SIZE 48

// Edit modes.
enum TLEditMode {
    MODE_SELECT = 0,
    MODE_TEXT = 1,
    MODE_TEXTBOX = 2,
    MODE_TABLE = 112,
    MODE_TEMPLATE_FIXED = 35,
};

// m_nTool: point editing of the selected shape.
enum TLTool {
    TOOL_POINTS = 5,
};

// Hit kinds.
enum TLHitKind {
    HIT_NONE = 0,
    HIT_VERTEX = 10,
    HIT_SELECTED_TEXT = 11,
    HIT_VGUIDE = 12,
    HIT_HGUIDE = 13,
    HIT_FRAME = 14,
    HIT_ANCHORED_FRAME = 15,
    HIT_CELL_SELECT = 16,
    HIT_TABLE_COLUMN = 17,
    HIT_TABLE_ROW = 18,
    HIT_COLUMN_BORDER = 19,
    HIT_COLUMN_BORDER_LOCKED = 20,
    HIT_ROW_BORDER = 21,
    HIT_ROW_BORDER_LOCKED = 22,
    HIT_CELL = 23,
    HIT_TEXT = 24,
    HIT_TEXT_VERTICAL = 25,
    HIT_CELL_ALT1 = 27,
    HIT_CELL_ALT2 = 28,
    HIT_TEMPLATE_VERTEX = 29,
    HIT_OVERFLOW_MARK = 33,
};

// Hit tolerances of the last hit test: in pixels and in page twips at the zoom of that test.
extern int g_nHitTolerancePx;
extern int g_nHitTolerance;
// Set while drawing goes to a printer.
extern BOOL g_bPrinting;

// Client rectangles of the frame being dragged and of the whole selection (one pixel larger).
struct TLTrackRects {
    RECT rcFrame;
    RECT rcSelection;
};
extern TLTrackRects g_TrackRects;

// What the text-flow commands exchange: flow mode (frame flags bits 4-5), in-text layout (bits 6-7)
// and the outer margins kept free around the frame.
struct TLTextFlowSetting {
    BYTE flowMode;
    BYTE layout;
    LONG marginLeft;
    LONG marginTop;
    LONG marginRight;
    LONG marginBottom;
};

// A footnote area's id and rectangle, kept while the area is gone so that it comes back the same,
// and the id of the body frame it stood below.
struct TLNoteAreaPlace {
    DWORD id = 0;
    RECT rect = {0, 0, 0, 0};
    DWORD body = 0;
};

// Which parts of a moved outline change: 1 none, 2 only x, 4 only y, 3 both.
int ClassifyMove(const void* ignored, int x0, int y0, int x1, int y1, int xMax, int yMax);

class TLTalOp : public CObject {
    DECLARE_SERIAL(TLTalOp)
  public:
    TLTalOp();
    ~TLTalOp() override;
    TLTalOp(const TLTalOp&) = delete;
    TLTalOp& operator=(const TLTalOp&) = delete;

    void InitViewState();
    void Attach(CTalDoc* doc);
    // The view state and the bindings, not the other view state's pages nor the cell mode.
    void CopyState(const TLTalOp& src);
    void Serialize(CArchive& ar) override;
    // A zoom outside 10..400 percent is taken as 100.
    static short ClampZoom(int zoom);

    TLUndoManager* GetUndoManager() const;
    TLTableOP* SetActive();
    HDC GetDC();
    void ReleaseDC(HDC hdc);
    // The view's own context, nullptr without a view (defined by the shell).
    TLTalOp* GetViewContext() const;
    // Whether the user fixed the view's edit mode; FALSE without a view.
    BOOL IsModeLocked() const;
    // Repaints rc of the view's client area (all of it for nullptr); nothing without a view.
    void InvalidateView(const RECT* rc) const;
    // Makes the text position visible, typesetting the body text as far as its line when needed.
    // key is the virtual key that moved the caret (Page Up/Down, End, Home, arrows) or 0: on a far
    // jump it decides whether the line lands at the top, the bottom or 20 mm below the top.
    void ScrollToCaret(TLLine* line, WORD index, int key);

    // View state.
    void LayoutPageOrigins(TLPageArray* pages, int fromPage);
    // The work area: how far the pages reach from their origins. With fromPage > 1 the pages before it
    // are taken to be as they were at the last update of the same page array, and their reach is
    // reused, so that adding a page at the end costs that page.
    void UpdateWorkArea(int fromPage = 1);
    void AdjustScrollOrigin();
    void UpdateVisiblePages();
    short GetCurPageNo(BOOL bNoCache);
    TLPage* GetCurPage(BOOL bNoCache);
    // --- going to a page ---
    // Scrolls the view to page n of the current page array (1-based, clamped to the pages), its top
    // left corner 1 mm inside the window, and makes it the current page; the frame selection goes,
    // and a caret or text selection becomes the caret at the start of the page's text.
    void GoToPage(int n);
    // The page (shown only, or any) whose paper at its origin holds the client point.
    TLPage* PageFromPoint(int x, int y, BOOL bShownOnly);
    const TLVector* GetPageOrigin(const TLPage* page) const;

    // Scale without offsets.
    int ScreenToDocX(int v) const;
    int ScreenToDocY(int v) const;
    void ScreenToDocSize(POINT* pt) const;
    void ScreenToDocXY(int* x, int* y) const;
    int DocToScreenX(int v) const;
    int DocToScreenY(int v) const;
    void DocToScreenSize(POINT* pt) const;
    void DocToScreenXY(int* x, int* y) const;
    // Client pixels and work-area twips.
    int ClientXToDoc(int x) const;
    int ClientYToDoc(int y) const;
    void ClientToDoc(int* x, int* y) const;
    int DocXToClient(int x) const;
    int DocYToClient(int y) const;
    void SubtractScroll(int* x, int* y) const;
    void SubtractScrollRect(RECT* r) const;
    void SubtractScrollPoint(POINT* pt) const;
    void AddScroll(int* x, int* y) const;
    void AddScrollRect(RECT* r) const;
    // Client pixels and page twips.
    void DocRectToScreen(const TLPage* page, RECT* r) const;
    void DocToScreen(const TLPage* page, int* x, int* y) const;
    void DocPointToScreen(const TLPage* page, POINT* pt) const;
    int DocXToScreen(const TLPage* page, int x) const;
    int DocYToScreen(const TLPage* page, int y) const;
    void ScreenRectToDoc(const TLPage* page, RECT* r) const;
    void ScreenToDoc(const TLPage* page, int* x, int* y) const;
    void ScreenPointToDoc(const TLPage* page, POINT* pt) const;
    int ScreenXToDoc(const TLPage* page, int x) const;
    int ScreenYToDoc(const TLPage* page, int y) const;
    void ClampScreenPointToPage(const TLPage* page, int* x, int* y) const;
    // Client pixels and frame twips (the frame's own page).
    void FrameToScreen(const TLFrame* frame, int* x, int* y) const;
    void ScreenToFrame(const TLFrame* frame, int* x, int* y) const;
    int FrameXToScreen(const TLFrame* frame, int x) const;
    int FrameYToScreen(const TLFrame* frame, int y) const;
    int ScreenXToFrame(const TLFrame* frame, int x) const;
    int ScreenYToFrame(const TLFrame* frame, int y) const;
    BOOL IsPointInClient(const POINT* pt, int dx, int dy) const;
    BOOL IsPointInViewWindow(const POINT* pt, int dx, int dy) const;
    void ScrollByArrowKey(UINT vk);
    // Snapping of page points to guides (the master page's first) and to the grid.
    BOOL SnapToGuides(const TLPage* page, POINT* pt, BOOL bMoveRect);
    BOOL SnapXToGuide(const TLPage* page, int* x, int tol, BOOL bMoveRect) const;
    BOOL SnapYToGuide(const TLPage* page, int* y, int tol, BOOL bMoveRect) const;
    BOOL SnapXToGrid(const TLPage* page, int* x, int step, BOOL bMoveRect) const;
    BOOL SnapYToGrid(const TLPage* page, int* y, int step, BOOL bMoveRect) const;

    // Hit testing.
    BOOL HitTest(TLTrackState* hit);
    TLFrame* HitTestAtScreenPoint(const POINT* ptClient);
    TLFrame* FindFrameAtPoint(TLPage* page, const POINT* ptDoc, BOOL bBack);
    TLFrame* FindTextFrameAt(TLPage* page, const POINT* ptDoc);
    TLFrame* FindFrameInFrameAt(TLPage* page, TLFrame* frame, const POINT* ptDoc);
    TLFrame* FindAnchoredFrameAt(TLPage* page, TLFrame* textFrame, const POINT* ptDoc);
    BOOL IsPointInFrame(TLPage* page, TLFrame* frame, const POINT* ptDoc);
    int HitTestHandles(TLTrackState* hit);
    int HitTestSelectedVertices(TLTrackState* hit);
    BOOL HitTestTableFrame(TLTrackState* hit);
    BOOL IsOnOverflowMark(TLPage* page, TLFrame* frame, const POINT* ptDoc) const;
    BOOL HitTestShapeTextBorder(TLPage* page, TLFrame* frame, const POINT* ptDoc) const;
    // A frame whose shape has a template handle under the client point (mode not 0).
    TLFrame* FindObjectFrameAt(TLPage* page, const POINT* ptClient, int* mode);
    // The selected line (between the two ends, in either order) whose highlight holds the client
    // point; nullptr when none does.
    TLLine* FindSelectedLineAtPoint(const POINT* ptClient, TLLine* fromLine, WORD fromIndex, TLLine* toLine,
                                    WORD toIndex);
    // The text position under a client point of a text frame: the line whose band (down to half its
    // spacing below it) holds the point, the index nearest along it (a tie goes right), never
    // before a bullet nor after a final paragraph mark. Between the parts of a table split over
    // pages: FALSE, or with bAdjust the nearer end of the run. FALSE when the frame has no laid-out
    // text there.
    BOOL TextPositionFromPoint(TLFrame* frame, POINT ptClient, TLPosition* pos, BOOL bAdjust);

    // --- pen input in text ---
    // One pointer event in text mode: the click kind, the point (client pixels) and the message's
    // key flags. Nothing without hdc, document or caret.
    void OnMouseDown(HDC hdc, BYTE& clickKind, int x, int y, UINT keyFlags);
    // Whether a caret may go from one frame to the other in one selection: the same frame, two body
    // columns, two footnote areas.
    BOOL IsSameTextFlow(const TLFrame* a, const TLFrame* b) const;
    // Drag selection: first move, each further move, release; Shift+press extends to the point.
    void BeginDragSelect(HDC hdc, POINT pt);
    void ExtendDragSelect(HDC hdc, POINT pt);
    void EndDragSelect(HDC hdc, POINT pt);
    void ShiftExtendSelect(HDC hdc, POINT pt);
    // Double tap in text: a jump between a note reference and its note, else the word under the
    // point, with Shift its paragraph (the end mark with it unless it ends the text).
    void OnDoubleTap(HDC hdc, POINT pt, BOOL bShift);
    void SelectWordAtPoint(HDC hdc, POINT pt);
    void SelectParagraphAtPoint(HDC hdc, POINT pt);
    // The caret on the text under a client point of the frame; the caret's SetFromPoint result.
    int PlaceCaretAtClient(TLFrame* frame, POINT ptClient, BOOL bShow);
    // The press hit the text of a shape placed in text whose host frame is known: a drag selects in
    // either text, by where the pen is.
    BOOL IsAnchoredShapeTextHit() const;
    // A client point's coordinate across the frame's lines (x, y for vertical text), frame twips.
    int ClientToFrameAcross(const TLFrame* frame, POINT ptClient) const;

    // --- dragging text to move or copy it (objedit/text_drag_drop.cpp, text_drop.cpp,
    // drop_insert.cpp) ---
    // Whether a press at the client point takes hold of the selection: text editing with the plain
    // tool in a writable document, a selection, and one of its lines under the point.
    BOOL IsPointInSelection(TLFrame* frame, POINT ptClient);
    // The view of this program under a client point of view (this context's view), found through
    // the screen; null over any other window.
    CTalView* GetDropTargetView(CTalView* view, POINT ptClient);
    // Whether a drag of the selection copies: Ctrl (key flag 8), a column block, or a selection
    // reaching from one note into another.
    BOOL IsDragCopy(UINT keyFlags) const;
    // The cursor of the drag: copy or move.
    void ShowSelectionDragCursor(UINT keyFlags) const;
    // The drag of the selection: the press on it (FALSE when its field marks are unbalanced and it
    // cannot be dragged), each move (drop caret, cursor, scrolling at the border), the release (the
    // drop, or the transfer to another view) and the tap that lets go of it.
    BOOL BeginSelectionDrag(POINT pt, UINT keyFlags);
    // The same drag of the selected rows or columns of a table (a press with Ctrl in the block);
    // FALSE when no such block is under the point.
    BOOL BeginCellBlockDrag(TLFrame* frame, POINT pt, UINT keyFlags);
    void MoveSelectionDrag(HDC hdc, POINT pt, UINT keyFlags);
    void EndSelectionDrag(HDC hdc, POINT pt, UINT keyFlags);
    void TapInSelection(POINT pt);
    // Moves (copies with Ctrl in *keyFlags) the selected text (text) or the selected inline frame
    // to the drop position, with one undo step; a record given is refilled instead (a move undone
    // or redone). 1 when something was dropped.
    int DropText(HDC hdc, UINT* keyFlags, BOOL text, TLUndoTextMove* record);
    // Whether the text from..to may be dropped at the drop position: not inside it (its ends only
    // when endsAllowed), nor inside a frame anchored in it.
    BOOL IsDropPositionValid(TLLine* fromLine, TLLine* toLine, WORD fromIndex, WORD toIndex, TLLine* dropLine,
                             WORD dropIndex, BOOL endsAllowed);
    // The selected text (or inline frame) taken out of the document, or copied, as a clip; null
    // when there is nothing to take. The cut leaves the caret at the source (state 1).
    TLClipData* CutSelectionForMove();
    TLClipData* CopySelectionForDrop();
    // Inserts the clip at the drop position, selects it and records it; FALSE, changing nothing,
    // when the drop position cannot take it.
    BOOL InsertDroppedClip(TLClipData* clip, BOOL text, BOOL copy, TLUndoTextMove* record);
    // The inline frame anchored at (line, index) selected as a pen tap selects it: the caret at its
    // anchor (state 4), the frame the selection. FALSE when no frame is anchored there.
    BOOL SelectInlineFrameAt(TLLine* line, WORD index);
    // The drop of the selected inline frame (DropText without text).
    int DropInlineFrame(BOOL copy, TLUndoTextMove* record);
    // A titled object dragged out of its title's text: the frame owning line (the title, with the
    // object in its text) goes to the drop position as an inline frame and is selected there. FALSE,
    // changing nothing, when it cannot go there.
    BOOL MoveFrameInlineToDrop(TLLine* line, TLFrame* frame);
    // A moved clip that found no place goes back where it was cut, with no undo step.
    void PutDroppedClipBack(TLClipData* clip);

    // Rubber-band and creation loops; 1 when the tracking state holds the points of a new object.
    int TrackCreateBox(HDC hdc, TLTrackState* st, BOOL bSquareCue);
    int EventCreatePolyType(HDC hdc, TLTrackState* st);
    int TrackFreehand(HDC hdc, TLTrackState* st);
    float GetTemplateAspect() const;
    // The tracking rectangles of a move or resize (FillTrackRects) after the selected connectors
    // let go of ends whose frames no longer exist (FreeLostConnectorEnds). The arrow-key and pen
    // moves free them only once the move is recorded, so that its undo ties them again.
    void InitTrackRects(TLSelectionSet* sel, TLSelectionNode* node);
    void FillTrackRects(TLSelectionSet* sel, TLSelectionNode* node) const;
    void FreeLostConnectorEnds(TLSelectionSet* sel);
    void ConstrainDragPoint(int handle, int x0, int y0, int* x, int* y) const;
    // The rubber outline of the current mode between two page points (objedit/create_tracking.cpp).
    // With bSetUp the call selects its own dotted XOR pen and null brush and restores them, else it
    // draws with what the caller selected. Freehand always draws with the document's pen.
    void DrawTrackShape(HDC hdc, const TLPage* page, const POINT* a, const POINT* b, BOOL bSetUp = FALSE);
    // The segments between consecutive points of the list, without set-up.
    void DrawTrackPolyline(HDC hdc, const TLPage* page, const TLTrackState* st);

    // --- creating objects with the pen (objedit/create_tracking.cpp, frame_create.cpp) ---
    // A press in a creation mode: the mode's rubber-band loop, then the new frame built, selected
    // (unless the context went to text editing, as after a text box) and recorded. TRUE when an
    // object was created.
    BOOL TrackCreate(TLTrackState* st);
    // The frame of the current mode built from the points of the tracking state (page twips); the
    // unexpected-error box and nullptr when it cannot be made.
    TLFrame* CreateRealObject(HDC hdc, TLTrackState* st);
    // The builders: a frame on the page holding a new object made from the points and carrying the
    // attributes, not yet in any list; nullptr without a page (or, for a pie, without three points).
    TLFrame* CreateLineFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    TLFrame* CreateRectangleFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att,
                                  BOOL bMinSize);
    TLFrame* CreateRoundCornerFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    TLFrame* CreateEllipseFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    TLFrame* CreatePolyFrame(TLPage* page, const TLPointArray& points, BOOL bClosed, BOOL bCurved,
                             const TLGrapAtt* att);
    TLFrame* CreateArcFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    TLFrame* CreatePieFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    TLFrame* CreateConnectorFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att);
    // A text frame of kind 3 with a border shape of the code (none from 36 on), centred text.
    TLFrame* CreateTemplateFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att,
                                 int shapeCode);

    // --- vertex editing (objedit/vertex_edit.cpp) ---
    // Command 4510: only the selected drawing frames stay selected, and the tool becomes 5.
    void ChangeShapeMode(HDC hdc);
    // The modal drag of the vertex the hit names; TRUE when the drag ran.
    BOOL TrackVertex(HDC hdc, TLTrackState* st);
    // The rubber-band mode 0-4 of the hit vertex and its neighbours P and N (frame twips); -1 when
    // the vertex has none (no drawing frame, an index outside its points, fewer than two points).
    int GetVertexNeighbours(const TLTrackState* st, POINT* P, POINT* N);
    // The segments of the mode between P, the dragged point D and N (client pixels), in the pen
    // selected.
    void DrawVertexFeedback(HDC hdc, POINT P, POINT D, POINT N, int mode);
    // Moves the hit vertex to the client point; a connector end near a connection point of the
    // target frame's shape is attached to it.
    void CommitVertexMove(HDC hdc, TLTrackState* st, int x, int y, int mode);
    BOOL ConnectVertexToTarget(TLFrame* frame, int index, TLFrame* target, int handle);

    // --- guides and auto-scroll (objedit/guide_tracking.cpp, page_navigation.cpp) ---
    // The modal drag of the guide line of hit code 12 or 13: moved where it is dropped, removed
    // when dropped outside the view, on another page or on another guide.
    BOOL TrackGuideLine(TLTrackState* st);
    // Auto-scroll of a drag: the view scrolls by the steps (pixels) toward a client point on or
    // beyond an edge of the client area, on each axis where the work area reaches past that edge.
    // stepY -1 (or 0) takes step for both axes (defined by the shell).
    void ScrollToPoint(HDC hdc, const POINT* ptClient, int step, int stepY);
    // Scrolls so that the work-area point (twips) lies in the client area; nothing when it is shown.
    void ScrollToDocPoint(int x, int y);

    // --- selection marks and drag outlines (objedit/selection_marks.cpp, drag_outlines.cpp) ---
    // The handles of the selection in XOR: drawn a second time they go. The flag is not read.
    void DrawSelectionMarks(HDC hdc, TLSelectionSet* selection, BOOL unused);
    void DrawRectHandles(HDC hdc, const TLPage* page, const RECT* rc);
    void DrawLineHandles(HDC hdc, const TLPage* page, const POINT* start, const POINT* end);
    // 1 when a shape of the selection has connection points or a connector is attached, before the
    // first frame of another page.
    int SelectionHasConnections(TLPage* page, TLSelectionSet* selection);
    // The resize outline for the pointer (x, y): 1 when it is square in whole millimetres (a line:
    // parallel to an axis).
    int IsTrackShapeRegular(int x, int y, TLFrame* frame);
    void DrawResizeOutline(HDC hdc, int x, int y, TLFrame* frame);
    // With bModeChanged the outline is erased with the other centre-mode decision.
    void EraseResizeOutline(HDC hdc, TLFrame* frame, BOOL bModeChanged);
    void DrawMoveOutline(HDC hdc, const POINT* pt, TLFrame* frame, BOOL bMulti);
    void EraseMoveOutline(HDC hdc, TLFrame* frame, BOOL bMulti);
    // Limits (dx, dy) so that the client rectangle moved by it stays on the page's paper.
    void ClampOffsetToPaper(const TLPage* page, int* dx, int* dy, int left, int top, int right,
                            int bottom) const;

    // --- pen tracking in frame selection (objedit/frame_select_track.cpp, frame_move_track.cpp) ---
    // A press in frame selection: selects, moves, copies or resizes frames; TRUE when handled.
    BOOL TrackSelect(TLTrackState* st);
    BOOL TrackSelectFrames(HDC hdc, TLTrackState* st);
    BOOL TrackMoveFrames(HDC hdc, TLTrackState* st);
    BOOL TrackMoveInlineFrame(HDC hdc, TLTrackState* st);
    // Moves (Ctrl in keyFlags: copies) the selection to the drop point (x, y) in client pixels.
    void CommitFrameMove(HDC hdc, int x, int y, UINT keyFlags, BOOL withUndo, BOOL fromOutside);
    // Copies of the unlocked selected frames on the page at the client-pixel offset; the selection
    // holds the copies.
    void DuplicateSelectionToPage(TLPage* page, int dx, int dy);

    // --- resizing by a handle (objedit/frame_resize.cpp) ---
    BOOL TrackResizeHandle(HDC hdc, TLTrackState* st);
    void CommitResize(TLFrame* frame, int x, int y);
    void ScaleSelectedFrames(TLPage* page, TLSelectionSet* selection, float sx, float sy, int dx0, int dy0,
                             int flat);
    BOOL ScaleGroupChildren(TLPage* page, TLFrame* group, int flat, int ax, int ay, int dx0, int dy0,
                            float sx, float sy);
    // The fixed corner and the moving corner of the frame's rectangle for a resize code.
    static void GetResizeAnchor(int code, const TLFrame* frame, int* x, int* y);
    static void GetResizeHandlePoint(int code, const TLFrame* frame, int* x, int* y);

    // Selection.
    void MoveSelectionByKey(UINT vk, UINT repeat);
    TLSelectionNode* OrderSelectionByList(TLSelectionSet* target, TLSelectionSet* other);
    // The draw scale of this context: its resolutions, zoom, document and view options, origin (0, 0).
    void GetDrawContext(TLDrawScale* out) const;

    // --- paragraph formatting ---
    void GetFrameScreenRect(const TLPage* page, int* dx, int* dy, int left, int top, int right,
                            int bottom) const;
    // Nothing stays selected (editing code): the current page becomes the first selected frame's or
    // the caret's, the table engine leaves its table, the frames' marks go with the set, and the
    // caret is hidden or its marking erased and turned off; it keeps its position for a restore.
    void DeselectAll();
    // The caret line's paragraph attribute with the caret's character and word spacing (the
    // defaults without a caret), mask PAM_ALL; with bMerge the mask keeps only the fields the whole
    // target shares (the selection, or the selected frames).
    void GetCurrentParaAtt(TLParaAttChange* out, BOOL bMerge);
    // Applies the masked fields to the target: the selected frames, else the paragraphs of the caret
    // or selection (recorded for undo), else the document's defaults. step 0 stores the values, 1
    // raises each target's own line spacing and spacings by one point, any other value lowers them.
    // Refused silently for a read-only document (unless importing) or an empty mask.
    void ApplyParaAtt(const TLParaAttChange* change, BOOL unused, BYTE step);
    // Alignment 0-5 (PA_LEFT .. PA_DISTRIBUTEALL); any other value is ignored.
    void SetParaAlign(BYTE align);
    void SetLineSpacing(short spacing, BYTE step);
    // Character and word spacing both take the value.
    void SetCharSpacing(short spacing, BYTE step);
    // Commands 4324-4326: text at the top, centre or bottom of the target text frames.
    void SetVerticalAlign(UINT command);
    // Of the first selected text frame, else of the caret line's frame, else 0.
    int GetVerticalAlign();
    // The target's common alignment, -1 when mixed.
    int GetParaAlignState();
    // The target's character spacing and line spacing, -100 when mixed.
    int GetCharSpacing();
    int GetLineSpacing();
    // The states above and the selection's style word, kept between idle updates: valid for the
    // present document, caret, selection and first selected text frame (format_state_cache.cpp).
    TLFormatStateCache& ValidFormatStates();
    TLFormatStateCache m_FormatStates;
    int ComputeParaAlignState();
    int ComputeLineSpacing();
    // The steps of ApplyParaAtt and GetCurrentParaAtt.
    void ApplyParaAttToCaretParagraphs(const TLParaAttChange* change, BYTE step);
    void ApplyParaAttToFrames(const TLParaAttChange* change, BYTE step);
    // The index of the attribute that old index becomes, found or added in the table.
    WORD MapParaAttIndex(const TLParaAttChange* change, WORD oldIndex, BYTE step);
    static void ApplySpacingChange(TLTextAtt* out, const TLTextAtt* source, const TLParaAttChange* change,
                                   BYTE step);
    void MergeBlockParaAtt(TLParaAttChange* change);
    void MergeFramesParaAtt(TLParaAttChange* change);

    // --- bullets and numbering ---
    // The commands act on the caret's paragraph, or on every paragraph from the anchor's to the
    // caret's in a selection. They write the bullet text without undo and leave no history.
    // Symbol bullet kind 1..6 of the user's bullets (0: the last one used) on the paragraphs.
    int InsertBullet(int kind, BOOL bAbsolute);
    // Removes the symbol bullets (the numberings) of the paragraphs; 1 when one went.
    int DeleteBullet();
    int DeleteNumbering();
    // The bullet of the caret's paragraph, or of the selection's first bulleted one, with its level.
    TLBullet* GetCaretBullet(int* level);
    // Gives the paragraph of the line the set at level and its hanging indent (absolute positions
    // or relative to where its first line starts); the new left indent, 0 when refused.
    int SetLineBullet(TLLine* line, TLBullet* bullet, int level, BOOL bAbsolute);
    // Takes the set off the paragraph of the line, its first line keeping where it started.
    void RemoveLineBullet(TLLine* line, int level);
    // Deletes the bullet text of the line with its separator; the nodes removed.
    int RemoveBulletText(TLLine* line);
    // The numbered text of the line at its level into codes (BULLET_TEXT_SIZE + 1 codes), the
    // line's number stored; the code count, 0 when there is no text.
    int MakeBulletText(TLLine* line, TLBullet* bullet, WORD givenNumber, WORD* codes, BOOL prefix,
                       BOOL suffix);
    // The number a paragraph at ownLevel shows at level, counted from the paragraphs before it.
    WORD NextNumber(TLLine* line, int level, int ownLevel);
    // The paragraph's wrapped lines start under the node at index; its first line stays.
    int AlignTextAfterBullet(TLLine* line, WORD index);
    // Writes the numbers of the numbered paragraphs after the line's paragraph again; the last line
    // rewritten (the paragraph's last line when none was).
    TLLine* RenumberFollowing(TLLine* line);
    // The set's text written at the start of the paragraph of first line, number given for a
    // numbering (0 counts); with keep the paragraph already carries the set. Nodes inserted, -1
    // when the paragraph has no text node to take the attribute from.
    int WriteParagraphBullet(TLLine* line, TLBullet* bullet, WORD number, BOOL bKeep, BOOL bAbsolute);

    // The text primitives (editing/text_primitives.cpp, editing/text_blocks.cpp). They change nodes
    // and lines, mark what they touch for layout and the document modified, and record for undo when
    // asked and g_bNoUndo is clear, else clear the history. The callers lay the text out.
    // Inserts one node at index (creating the line's nodes); 0 when document or line is missing.
    static int InsertChars(CTalDoc* doc, TLLine* line, WORD index, const TLCharNode* node, BOOL undo);
    // Removes count nodes at (line, index), continuing into the following lines of the flow;
    // direction 1 forward (Delete, overwrite), 0 backward (Backspace). 0 when nothing was removed.
    static int DeleteChars(CTalDoc* doc, TLLine* line, WORD index, WORD count, int direction, BOOL undo);
    // Replaces count nodes at (line, index) by copies of the new nodes (may be nullptr); with
    // moveCaret the caret ends behind them.
    static int ReplaceCharsWithNodes(CTalDoc* doc, TLLine* line, WORD index, WORD count,
                                     const TLCharNodeArray* newNodes, BOOL undo, BOOL moveCaret);
    // Moves the text [from, to) into dest as lines: partial first and last lines as copies, whole
    // lines between unlinked from their list. 0 on a bad range or when the flow ends first.
    static int CutTextRangeToLines(TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex, TLLineList* dest);
    // Deletes the text [from, to) without undo, with the bookmarks, notes and inline frames in it.
    static int DeleteTextBlock(CTalDoc* doc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex);
    // Copies the bookmark markers, note references and frame anchors found in the text into the
    // three arrays (any may be nullptr); 1 when anything was found.
    static int CollectSpecialNodesInLines(CTalDoc* doc, TLLineList* lines, TLCharNodeArray* markers,
                                          TLCharNodeArray* notes, TLCharNodeArray* anchors);
    static int CollectSpecialNodesInFrame(CTalDoc* doc, TLFrame* frame, TLCharNodeArray* markers,
                                          TLCharNodeArray* notes, TLCharNodeArray* anchors);
    // Over the frames of the page's body, object and area lists.
    static int CollectSpecialNodesInPage(CTalDoc* doc, TLPage* page, TLCharNodeArray* markers,
                                         TLCharNodeArray* notes, TLCharNodeArray* anchors);
    // Takes the note text of the note references out into the two line lists and renumbers the notes
    // after them; reports the first footnote number, a value for renumbering them when they come
    // back, and the first endnote number (0 each when none). A footnote area left empty goes; the
    // first one that went is reported in droppedArea (id 0 when none went).
    static int RemoveNoteLines(CTalDoc* doc, const TLCharNodeArray* noteRefs, WORD* firstFootnote,
                               DWORD* footnoteValue, WORD* firstEndnote, TLLineList* footnoteLines,
                               TLLineList* endnoteLines, TLNoteAreaPlace* droppedArea = nullptr);
    // Puts note lines taken out by RemoveNoteLines back (kind 1 footnotes, 4 endnotes): the notes
    // from their first number on make room, or they follow the existing ones (footnotes in the note
    // area of the page of `at`, made when missing; a new area takes the id and place of the area
    // their removal dropped, when one is given and it stood below the same body frame). Footnotes
    // whose next note the layout carried on to a page after that of `at` go to that page's area
    // too. 0 when nothing could be put back.
    static int PutBackNoteLines(CTalDoc* doc, BYTE kind, TLLineList* lines, TLLine* at,
                                const TLNoteAreaPlace* area = nullptr);

    // --- headers and footers ---
    // Puts the caret into the header (which 1), footer (2) or both (3) of the page: missing frames
    // are made from the page's settings, present ones placed at their distance from the edge, the
    // view switched to text editing. 0, changing nothing, without page, document or view.
    int EditHeaderFooter(TLPage* page, int which);
    // Replaces the header and footer of page number n by copies of the source page's, fitted to the
    // page; 0 when the page is not on the side (-1 every page) of a double-sided document.
    int ApplyHeaderFooterToPage(int n, TLPage* source, int which, int side);
    // The page's header and footer get the page's text width, sit at their margin and distance, and
    // are fitted to their text laid out again.
    void FitHeaderFooterToPage(TLPage* page, int which);
    // After their text was laid out: a frame whose text ran past its end grows (while the text needs
    // less than kHeaderFooterMaxExtent), one larger than its text shrinks; a header keeps its top
    // edge, a footer its bottom edge (vertical pages: right and left).
    static void GrowHeaderFooterFrame(CTalDoc* doc, TLFrame* frame);
    static void ShrinkHeaderFooterFrame(CTalDoc* doc, TLFrame* frame);
    // Grows or shrinks the header (footer) frame to its text, whichever it needs.
    static void FitHeaderFrame(CTalDoc* doc, TLFrame* frame);
    static void FitFooterFrame(CTalDoc* doc, TLFrame* frame);
    // Inserts the lines at the caret (state 1): one line's nodes go into the caret line, several
    // lines are spliced in; the caret ends behind them. With relayout the text is laid out again.
    int InsertLineList(TLLineList* lines, BOOL relayout, int unused, int mode);
    // Inserts CP949 text at the caret (a selection is replaced), recorded as 8219 with undo.
    void DoInsertString(const char* text, int length, BOOL undo);
    // Edit mode 1 with the arrow cursor, no frame selected, the tool given up; without keepCaret the
    // caret is hidden (undo and redo start with it).
    void SetFrameSelectMode(BOOL keepCaret);

    // --- input entry points ---
    // A WM_CHAR character (UTF-16; lParam's low word the repeat count): turned into its CP949 code,
    // offered to a table cell block, else typed at the caret without an undo record.
    void OnChar(WORD ch, DWORD lParam);
    // A WM_KEYDOWN key: page keys scroll without a caret; text editing gives the key to the table
    // engine, then the caret; the other modes move the selected frames.
    void OnKeyDown(int vk, DWORD lParam);
    // The Delete key (and Backspace without a caret): a cell block's text, the selected frames, the
    // selection or up to repeat characters forward. The count deleted or the state's value.
    int OnDeleteKey(int repeat);
    // A ready-made character code (below 65536) or node value typed at the caret with undo (not
    // during an import). 1 taken, 0 refused.
    int InsertCharCode(DWORD code, BYTE kind, BYTE flags);
    // A text box (a table) on the page for the rectangle in twips, with the caret in it, edit mode 1.
    // nullptr when it could not be made.
    TLFrame* CreateTextFrame(TLPage* page, const RECT& rect, BOOL bFlagA, BOOL bFlagB);
    TLFrame* CreateTable(TLPage* page, const RECT& rect);
    // These three are defined by the shell.
    // Page Up or Page Down: the view scrolls half its height, up or down only; FALSE when it could
    // not move (at its end, or without a view).
    BOOL ScrollHalfPage(BOOL down);
    // The view switched to text editing, the caret left where it is.
    void SetViewTextEditMode();
    // The view switched to frame selection: the frames deselected, a tool given up, the caret hidden.
    void SetViewFrameSelectMode();
    // The bullet commands that typing reaches (editing/bullet_commands.cpp).
    int ApplySymbolBullet(TLBullet* bullet, BOOL bAbsolute, BOOL bKeep);
    int SetParagraphBullet(TLBullet* bullet, WORD startNumber, BOOL bKeep);
    int IncreaseBulletLevel(BOOL bIndentOnly);
    int DecreaseBulletLevel(BOOL bIndentOnly);
    // With a plain caret: a space marked narrow (A) or kept with its word (B) (editing/marked_spaces.cpp).
    void InsertSpecialSpaceA();
    void InsertSpecialSpaceB();
    // Deletes the selected frames with the frames anchored in their text and the bookmarks lying
    // wholly in it; nothing when an inline frame's anchor cannot be found or the document is
    // read-only (outside an import).
    void DeleteSelectedFrames(bool undo);
    // The table-drawing mode: the selection goes, the table cursor shows, the next drag draws a table.
    void EnterTableDrawMode();
    // Enters (bEnter) or leaves master-page editing: the current page array becomes the master
    // pages or the body pages, each shown with the zoom and from where the context left it, the
    // caret and the frame selection are dropped, and the views hear of it. 0 when already so or
    // without a document (objedit/page_navigation.cpp).
    int EditMasterPage(BOOL bEnter);

    // --- page and column setup ---
    // Commands 4344 (paper first) and 4239 (columns first): the sheet on the current setup, its
    // result applied to the current page or to every page. Nothing without document or view, for a
    // read-only document, or when the sheet is cancelled.
    void RunPageSetupSheet(UINT command);
    // The page's body frames built again from its column block, the old frames' ids and text passing
    // to the new ones in order; a block without columns deletes the body frames and their text.
    // Nothing while master pages are edited.
    void RebuildPageColumns(TLPage* page);

    // --- page insertion and deletion ---
    // A page before (after) page pageNo of the current page array, with the paper, columns, master page,
    // header and footer of a page of its own side (double-sided: the page two places away, master page
    // 2 for a new page 2), new column frames and the following pages kept on their sides. The new
    // page's first column frame, nullptr when nothing was inserted.
    static TLFrame* InsertPage(CTalDoc* doc, int pageNo, BOOL bBefore);
    // The page the flow adds after page pageNo for text or notes that go on past it: the page the flow
    // dropped last (CTalDoc::m_droppedPages) while its frame ids are free and it has the paper,
    // columns and master page a new page would copy; else a new page as InsertPage makes it, with the
    // dropped page's frame ids while they are free. The page's first column frame, nullptr when none.
    static TLFrame* AppendFlowPage(CTalDoc* doc, int pageNo);
    // The page commands: a page before (after) page pageNo when the page's edge allows it, starting with
    // a page-break paragraph end, the text before it ending with one (not while master pages are
    // edited); undo 8398. The new page's number, 0 when nothing was inserted.
    int InsertNewPage(int pageNo, BOOL bBefore);
    // Makes the text just before the frame end with a page break: 1 when the flags of its line feed
    // changed (they were *oldFlags), 2 when a line feed was appended, 0 when nothing changed.
    static int MarkPageBreakBeforeFrame(CTalDoc* doc, TLFrame* frame, BYTE* oldFlags = nullptr);
    // Deletes pages firstPage..lastPage of the current page array into one undo entry 8399 (without
    // bUndo the history is reset); the line before them gets the paragraph end the pages after need.
    // 0 when refused: a bad range, every page (a beep), or a page the checks refuse.
    int DeletePage(CTalDoc* doc, int firstPage, int lastPage, BOOL bUndo);

    // --- paper forms ---
    // Commands 4619 (manuscript paper), 4620 (grid paper) and 4621 (letter paper) lay the whole
    // document out on that form; 0 leaves form mode, keeping paper, columns and character sizes.
    // 1 done, 0 refused. Entering a form is not undoable: the undo history is cleared.
    int SetPaperMode(UINT command);
    // Whether the document is in form mode with the form the command chooses.
    BOOL IsInPaperMode(UINT command) const;
    // The view's toggle: leaves form mode when the command's form is on, else enters it.
    int TogglePaperMode(UINT command);

    // --- footnotes and endnotes ---
    // A note at the caret of body text: the reference there, the note's first line (a mark and a
    // line end in the note style) in the footnote area of the page or after the body text, the
    // caret after the mark; one undo step takes the reference and its note out again. A footnote
    // gives the id of its area, an endnote the id of the frame holding its line; 0, with a beep
    // when the caret is not in body text, and nothing changed.
    int InsertFootnote();
    int InsertEndnote();
    // 1 when the caret is placed on a body line (not a note line) of a body frame.
    int CanInsertNote();
    // The number a footnote inserted at (line, index) takes, its number on the page, and the first
    // line of the footnote before it (null when there is none).
    static int FindPrevFootnoteNumber(TLLine* line, int index, WORD* pageNumber, TLLine** noteLine);
    // The number an endnote inserted at (line, index) takes and the line its text follows: the last
    // line of the endnote before it, else the last body line.
    static int FindPrevEndnoteNumber(TLLine* line, int index, TLLine** noteLine);
    // From (line, index) on, up to the stop line, the footnote references take the numbers from
    // number on (0: the first keeps its own) and their numbers on their pages from pageNumber on (0:
    // counted from the page's earlier references); their notes and marks follow.
    static void RenumberFootnotesFrom(TLLine* line, TLLine* stop, int index, int number, int pageNumber);
    static void RenumberEndnotesFrom(TLLine* line, TLLine* stop, int index, int number);
    // Pasted note lines numbered from 1 join the notes of the document for a paste at (line,
    // index): numbered after the references before it, the later notes making room. Footnotes give
    // the first new number in the low and its page number in the high 16 bits, endnotes the number;
    // 0 when nothing was pasted.
    static DWORD RenumberPastedFootnotes(TLLine* line, int index, TLLineList* lines);
    static int RenumberPastedEndnotes(TLLine* line, int index, TLLineList* lines);
    // A column paste: the first count notes of the pasted lines join the document's notes as numbers
    // from number on; the rest of the list is numbered from 1 again.
    static void MergePastedFootnotes(TLLine* line, int number, int count, TLLineList* lines);
    static void MergePastedEndnotes(TLLine* line, int number, int count, TLLineList* lines);
    // The caret jumps between the two halves of a note: from the note node at (line, index), to the
    // node of the subkind (1, 4 references, 2, 8 the starts of note texts) with number, or from the
    // note node at (or before) the caret; 1 when it jumped.
    void JumpNoteReference(TLLine* line, int index);
    void GoToNoteNode(BYTE subkind, WORD number);
    int GoToNoteAtCaret();

    // --- footnote areas ---
    // Lays the page's text out again from footnote reference number on (the nearest earlier page
    // with text for a page without), so that the notes follow their references. 1 when it found it.
    static int ReflowFromFootnoteRef(TLTalOp* op, TLPage* page, WORD number);
    // Reflows from reference number when the note area's laid-out text ends more than one line
    // above its foot, so that notes can come back.
    static void ReflowFootnotesIfOverflow(CTalDoc* doc, TLFrame* area, WORD number);
    // Reflows from reference number while the note area has lines still to lay out.
    static void ReflowFootnotesOfFrame(CTalDoc* doc, TLFrame* area, WORD number);
    // After line of body was laid out with references first..last: the notes up to last stay under
    // the text as far as they fit, the rest continues in the next columns' areas (pages are added at
    // the end when needed). 0 on failure; the lines that found no page stay in their area.
    static int ReflowFootnotesOnPages(CTalDoc* doc, TLFrame* body, TLLine* line, WORD first, WORD last);
    // Footnote number and the later lines of the body frame's area go, to be laid out, to the next
    // area of the chain (a new one on a page added after this one at the end). 0 when the area
    // does not hold the note.
    static int MoveFootnotesToNextPage(CTalDoc* doc, TLPage* page, TLFrame* body, WORD number);
    // Mode non-zero: one footnote line at the foot of the body frame; 0: the area grown by a line.
    static void LayoutFootnoteArea(TLFrame* frame, RECT* rect, int mode);
    // A note area (kind 18) with a new id at rect, on the body frame's page and in its writing
    // direction; the two frames hold each other's id. Not yet in any list.
    static TLFrame* CreateFootnoteFrame(TLFrame* body, const RECT* rect);

    // --- moving frames with what they carry (objedit/frame_move.cpp) ---
    // Moves every unlocked selected frame by (dx, dy) client pixels: a group with its children, a
    // shape with its connectors and the frames anchored in its text, a table with its cells; the
    // page reflows once when a moved frame wraps text. The fifth argument is not read.
    void MoveSelectedFrames(HDC hdc, TLPage* page, TLSelectionSet* selection, int dx, int dy, int unused,
                            BOOL keepCellAnchors);
    // The same by twips (undo moves frames back by the twips a move recorded).
    void MoveSelectedFramesByTwips(TLPage* page, TLSelectionSet* selection, int dx, int dy,
                                   BOOL keepCellAnchors);
    // The children of a group by twips, recursively, locked ones too; they and the group go to page.
    void MoveGroupFrames(TLPage* page, TLFrame* group, int dx, int dy);
    // A table frame with its cells, its corner on a device pixel; FALSE for no table, or a table
    // placed in a body column (the typesetter places those).
    BOOL OffsetTableFrame(TLPage* page, TLFrame* frame, int dx, int dy);
    // The frames anchored in the text frame's laid-out lines follow the offset; with bMoveLines the
    // lines' positions move too. The walk stops at the first line not laid out.
    static void OffsetFrameText(CTalDoc* doc, TLFrame* frame, int dx, int dy, int bMoveLines);
    // Puts the frame's top-left corner at (x, y) of the page with everything it carries; with
    // bInvalidate its old and new areas are repainted (not while a text drop is pending).
    static void MoveFrameToPage(CTalDoc* doc, TLPage* page, TLFrame* frame, int x, int y, int bInvalidate);
    // One frame by twips on the page with everything it carries; with connectorFlag a connector
    // held by its ends stays (its shapes move it).
    static void OffsetFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int dx, int dy, BOOL connectorFlag);
    // OffsetFrame over a group's children: each moves exactly once.
    static void OffsetGroupChildren(CTalDoc* doc, TLPage* page, TLFrameList* children, int dx, int dy);
    // Anchors the free frame in the text at (line, index) as an inline frame: it joins the document's
    // anchored-frame list and an anchor node takes the attribute of the node it goes before; the
    // caller lays the line out (editing/frame_inline.cpp).
    void AttachFrameInline(TLLine* line, WORD index, TLFrame* frame, BOOL invalidate);
    // --- inline anchoring (objedit/inline_anchor*.cpp) ---
    // Attaches the one selected frame (not a cell's text, placed on a page) in the text under its
    // top-left corner, or releases it onto its page; a titled object is released from its title
    // after the user agreed. With undo the change is recorded, else the history is cleared.
    void ToggleInlineAnchor(bool undo);
    // Releases the object anchored in the title text that holds (line, index) from its title frame:
    // the object takes the title's place, and the title frame and its text leave the document (into
    // the undo record). FALSE when the line's frame is not the object's title.
    BOOL SwapTitledFrame(TLFrame* frame, TLLine* line, WORD index);
    // Removes the anchor node at (line, index) and takes its frame out of the anchored-frame list; the
    // caller owns the frame. FALSE when the node anchors no frame of that list.
    BOOL DetachFrameInline(CTalDoc* doc, TLLine* line, WORD index);
    // The innermost text frame under a page point (twips) other than skip: the page's object, area
    // and body frames, topmost first, into table cells and the frames placed in text.
    TLFrame* FindFrameInPageLists(TLPage* page, TLFrame* skip, POINT pt);
    TLFrame* FindFrameInList(TLFrameList* list, TLFrame* skip, POINT pt);
    TLFrame* FindInlineFrameAtPoint(TLFrame* frame, TLFrame* skip, POINT pt);
    TLFrame* FindCellFrameAtPoint(TLFrame* tableFrame, TLFrame* skip, POINT pt);
    // Takes out of the selection set the table frames that are parts of a table split over pages;
    // 1 when one was taken out.
    static int UnselectLinkedTableFrames(TLTalOp* op);
    // The caret into the frame anchored at (line, index), or, at the very end (start) of a frame
    // anchored in text, out past its anchor. 1 when the caret moved.
    int CaretEnterFrameForward(TLLine* line, int index);
    int CaretEnterFrameBackward(TLLine* line, int index);

    // Text flow around frames: the selection's settings, or the document's defaults without one.
    void GetTextFlowSetting(TLTextFlowSetting* out);
    void SetTextFlowSetting(const TLTextFlowSetting* setting);
    void SetTextFlowMode(BYTE mode);
    int SelectionWrapsText();

    // --- the selected frames' shape: flips, stacking order, groups and graphic attributes
    // (objedit/frame_flip.cpp, frame_order.cpp, frame_groups.cpp, selection_attributes.cpp,
    // selection_attr_commands.cpp; EditFrameBorder in shell/frame_border_command.cpp) ---
    // Mirrors every selected frame that is not locked inside its own rectangle.
    void FlipSelectionHorizontal();
    void FlipSelectionVertical();
    // The stacking commands: the selected frames move in the object list of the first one's page
    // and in or out of the layer behind the text.
    void BringToFront();
    void SendToBack();
    void BringForward();
    void SendBackward();
    // The frame a forward step puts frame after (the first later one it touches), the frame a
    // backward step puts it before; stepping out of or into the back layer changes its flag instead.
    static TLFrame* FindOverlapTowardTail(TLFrameList* list, TLFrame* frame);
    static TLFrame* FindOverlapTowardHead(TLFrameList* list, TLFrame* frame);
    // Groups the selected frames into one group frame, which alone is selected after; 0 when there
    // are fewer than two.
    void GroupFrames();
    TLFrame* BuildGroupFrame();
    // Takes the children of every selected group out into the group's list, selected in its place.
    void UngroupFrames();
    int DissolveGroupFrame(BOOL* wrapped);
    // Copies the fields the change record flags from source into the attributes of every selected
    // drawing object, text or table frame's shape (a text frame without one gets a border) and
    // group member; 1 when something changed.
    int ApplyAttributesToSelection(const TLGrapAtt* source, const TLGrapAttChange* change,
                                   BOOL textFramesOnly);
    static int ApplyAttributesToList(TLFrameList* list, const TLGrapAtt* source,
                                     const TLGrapAttChange* change);
    // The colours the colour dialog opens with: of the first selected frame that has them, else the
    // document's defaults. flags loses its colour bits (0x770). 0 without document or selection.
    int GetSelectionLineColor(COLORREF* line, COLORREF* second, COLORREF* pattern, COLORREF* face,
                              int* paintMode, int* fillPattern, int* width, int* fillKind, DWORD* flags);
    // The colour dialog's result: flags 0x10 line colour, 0x20 second colour, 0x40 paint mode, 0x100
    // pattern colour, 0x200 face colour, 0x400 fill pattern; the defaults without a selection.
    int SetSelectionColor(COLORREF line, COLORREF second, COLORREF pattern, COLORREF face, int paintMode,
                          int width, int fillPattern, DWORD flags);
    // The line-style (4576-4584) and line-width (4564-4574) commands.
    void SetSelectionLineStyle(UINT command);
    void SetSelectionLineWidth(UINT command);
    // A pen width in twips for the selection (the defaults without one); with the pen rules a
    // visible width also makes the line visible.
    void SetSelectionPenWidth(int twips, BOOL bPenRules);
    // styles: start << 16 | end.
    void SetSelectionArrowStyles(DWORD styles);
    void SetSelectionLineColor(COLORREF color, BOOL second);
    void SetSelectionFillColor(COLORREF color, BOOL face);
    void SetSelectionFillPattern(int pattern);
    // The frame-border command: the drawing-attribute sheet on the selected text frames and tables.
    void EditFrameBorder();

    // --- Hanja conversion ---
    // The command: converts the syllable before the caret or those of the selection.
    void ConvertHanjaCmd();
    void ConvertHanja();
    // code in: a KS Hangul syllable; out: the KS Hanja chosen. 1 when the user chose one.
    int ChooseHanja(WORD& code);

    // --- internal clipboard ---
    // Settles the paragraph attributes at the two seams of the pasted lines first..last.
    static void SpreadParaAttAfterPaste(TLClipData* clip, TLLine* first, TLLine* last);

    // --- character formatting ---
    // The attribute of the current target (caret, first selected text frame, or the default entry)
    // into out->m_att; with merge, out->m_dwMask (set by the caller) loses every bit whose field
    // differs somewhere in the target.
    void GetCurCharAtt(TLTextAttChange* out, BOOL bMerge);
    // Applies the masked change to the current target: the selected frames, the selection, the
    // caret's current attribute (and an empty paragraph's line feed), or the default entry without a
    // caret. sizeMode 0 copies the sizes, 1 steps them a point up, 2 a point down. The document is
    // marked modified; a read-only document or an empty mask changes nothing.
    void ApplyCharAtt(const TLTextAttChange* change, BOOL unused, BYTE sizeMode);
    void ApplyCharAttToBlock(const TLTextAttChange* change, const DWORD* mask, BYTE sizeMode);
    void ApplyCharAttToFrames(const TLTextAttChange* change, const DWORD* mask, BYTE sizeMode);
    // Every node of the frame's own lines; 0 when frame or document is missing or the frame holds no
    // text.
    static int ApplyCharAttToFrame(CTalDoc* doc, TLFrame* frame, const TLTextAttChange* change,
                                   const DWORD* mask, BYTE sizeMode);
    // Every node from one position to the other across the flow, sizes copied; no undo record.
    static int ApplyCharAttToRange(CTalDoc* doc, const TLPosition* from, const TLPosition* to,
                                   const TLTextAttChange* change, const DWORD* mask);
    // Clears the mask bits whose fields differ from att over the caret's selection (over all text of
    // the frame): 1 done, -1 when the mask became empty, 0 when there is nothing to look at.
    static int MergeBlockCharAtt(CTalDoc* doc, TLTextAtt* att, DWORD* mask);
    static int MergeFrameCharAtt(CTalDoc* doc, TLFrame* frame, TLTextAtt* att, DWORD* mask);
    // Single-field commands. which: 1 the Hangul field, 2 the Latin field, else both.
    void SetFontByName(const TLFontEntry* font, int which);
    // bits: one style bit (0x8000 bold ... 0x0040 reverse), a shade group, or no bit of 0xFFC0 for
    // plain; low bits 0 set, not 0 clear.
    void ToggleCharStyle(WORD bits);
    // 0 normal, 1 superscript, 2 subscript.
    void SetSuperSubscript(WORD value);
    // Style words for the menus: of the first selected text frame, else of the caret.
    WORD GetCharStyleState();
    WORD GetCaretCharStyle();
    WORD GetFrameCharStyle(TLFrame* frame);
    // 0, 1 or 2; -1 when both script bits are set.
    int GetSuperSubscriptState();
    // Text and background colours of the target; flags bit 1 when the text colour is one over the
    // target, bit 2 when the background is on and one. Always 1.
    int GetCharColorState(DWORD* text, DWORD* background, DWORD* flags);

    CTalDoc* m_pDoc = nullptr;
    CTalView* m_pView = nullptr;
    TLCaret* m_pCaret = nullptr;
    TLSelectionSet* m_pSelection = nullptr;
    TLTextAttArray* m_pTextAtts = nullptr;
    TLParaAttArray* m_pParaAtts = nullptr;
    TLStyleAttArray* m_pStyles = nullptr;
    TLBulletArray* m_pBullets = nullptr;
    UINT m_nDpiX = 96;
    UINT m_nDpiY = 96;
    TLViewOption m_ViewOption;
    short m_nZoom = 100;
    short m_nFirstPage = 1;
    short m_nLastPage = 1;
    POINT m_ptScroll = {0, 0};
    SIZE m_szWork = {0, 0};
    // The work area of pages 1..i at [i - 1], for the page array m_pWorkPages (UpdateWorkArea).
    std::vector<SIZE> m_WorkReach;
    const TLPageArray* m_pWorkPages = nullptr;
    TLVectorArray* m_pPageOrigins = nullptr;  // owned
    short m_nAltZoom = 100;
    short m_nAltFirstPage = 1;
    short m_nAltLastPage = 1;
    POINT m_ptAltScroll = {0, 0};
    SIZE m_szAltWork = {0, 0};
    short m_nMode = MODE_SELECT;
    short m_nTemplate = 0;
    short m_nTool = 0;
    short m_nPrevTool = 0;
    short m_nCurPage = 0;
    UINT m_nCellMode = 0;
    // A drag of the selected frames out of the view, in twips on the page it started on: the last
    // tracked point and the rectangles of the dragged frame and of the whole selection.
    POINT m_ptDragPoint = {0, 0};
    RECT m_rcDragFrame = {0, 0, 0, 0};
    RECT m_rcDragSelection = {0, 0, 0, 0};

    // --- text primitives and deleting ---
    // The text frames and tables of the frame selection, as CollectSpecialNodesInLines.
    static int CollectSpecialNodesInSelection(CTalDoc* doc, TLSelectionSet* selection,
                                              TLCharNodeArray* markers, TLCharNodeArray* notes,
                                              TLCharNodeArray* anchors);

    // --- caret movement and selection state ---
    // The caret hidden or the selection marking erased, the current page taken from the caret frame,
    // the caret off.
    void ClearSelection();
    // ClearSelection when the context has a caret.
    void ClearAllStatus();
    // After a tap: the current page follows the caret frame, whose select-the-whole-text request is
    // carried out once.
    void SyncCaretFrameState();
    // Draws what is selected (the text selection's marking, the frames' marks) after the view painted.
    void DrawSelection(HDC hdc);

    // --- highlight and invalidation ---
    // Flags of ReformatAndRedraw and InvalidateLines.
    enum {
        RR_POSTPONE = 0x01,   // with input waiting, only the first line now, the rest later
        RR_MOVED = 0x02,      // the lines moved: their old place and the frame's rest too
        RR_PAINT_NOW = 0x04,  // painted at once in the given view
    };
    // The selection marking between two positions (in either order) inverted on hdc: a block
    // selection by its lines, else the characters' spans. Nothing while a file is imported.
    void InvertTextRange(HDC hdc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex);
    // While a selection grows: the strip between the old and the new moving end; a block selection
    // is inverted whole (dragged with the pointer: the old block erased, the new one drawn).
    void InvertSelection(HDC hdc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex);
    void InvertBlockSelectionDelta(HDC hdc, TLLine* a, TLLine* b);
    // The caret's block span of every line from first to last on the shown pages.
    void InvertBlockLines(HDC hdc, TLLine* first, TLLine* last);
    // The span (page twips) across the line's height, cut around the frames the text flows around.
    void InvertLineSegments(HDC hdc, TLPage* page, TLFrame* frame, TLLine* line, const RECT* span);
    void InvertLineSpan(HDC hdc, TLLine* line, WORD from, WORD to);
    bool IsPageShown(const TLPage* page) const;
    // The drop caret of a text drag at the text under a client point of the view; drawn again it goes.
    void ShowDropCaret(CTalView* view, POINT ptClient);
    void HideDropCaret();
    void DrawDropCaret(CTalView* view, TLLine* line, WORD index);
    // The drop position the drop caret remembers (null when none) and whether it stands (the caret
    // shows, or the position was given).
    static TLLine* GetDropPosition(WORD* index, BOOL* shown);
    // A drop position given without drawing it (a move undone or redone), and forgetting the drop
    // position.
    static void SetDropPosition(TLLine* line, WORD index);
    static void ForgetDropPosition();
    // A context going away takes its drop caret along, undrawn (a drag may end outside the view).
    static void ForgetDropCaretOf(const TLTalOp* op);
    // Lays the text out again from first (until it settles when last is first, else up to last) and
    // announces the changed lines; the document is modified.
    static void ReformatAndRedraw(CTalDoc* doc, TLLine* first, TLLine* last, int flags, CTalView* view);
    // Announces the laid-out lines from..to to the views, one rectangle per frame.
    static void InvalidateLines(CTalDoc* doc, TLLine* from, TLLine* to, int flags, CTalView* view);

  private:
    int ScaleX() const { return int(m_nZoom) * int(m_nDpiX); }
    int ScaleY() const { return int(m_nZoom) * int(m_nDpiY); }
};
