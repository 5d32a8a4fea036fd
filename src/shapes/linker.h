// The connector: an orthogonal route between two points, each end free or tied to a connection
// point of a shape template's frame. The route is built by one of sixteen patterns from the two end
// points and the sides the ends leave and enter by; it is stored relative to the connector's own
// frame, whose rectangle is the route's bounding box.
#pragma once

#include "drawing/draw_obj.h"

class TLFrame;
class TLTalOp;
class TLTemplate;
struct TLDrawScale;

// Sides of a frame an end leaves or enters by.
enum TLLinkSide {
    LINK_SIDE_TOP = 1,
    LINK_SIDE_RIGHT = 2,
    LINK_SIDE_BOTTOM = 3,
    LINK_SIDE_LEFT = 4,
};

class TLLinker : public TLDrawObj {
    DECLARE_SERIAL(TLLinker)
  public:
    TLLinker();
    ~TLLinker() override = default;

    // The drawing object's records, then the connector record (a failed read shows message 2045
    // and throws).
    void Serialize(CArchive& ar) override;
    int IsTextArt() const override { return 0; }

    virtual void SetLinkOption(int value) { m_nLinkOption = value; }
    virtual int GetLinkOption() const { return m_nLinkOption; }
    // The whole route from (x1, y1) to (x2, y2), page twips; short stubs of 20 instead of 250.
    virtual void BuildRoute(int x1, int y1, int x2, int y2, BOOL bShort);
    // Moves a handle to p (page twips): an end handle rebuilds the route, a segment handle slides
    // its segment. A route of fewer than 2 points has no handles and stays as it is.
    virtual void AdjustRoute(const POINT* p, int handle);
    virtual void SetRouteFlag() { m_bRouteFlag = 1; }
    virtual void ClearRouteFlag() { m_bRouteFlag = 0; }
    virtual int QueryLinkState() const { return 0; }
    virtual int GetLastPointIndex() const { return (m_pPoints ? m_nPoints : 0) - 1; }
    // Point index 0 names the start's frame, the last index the end's; others change nothing.
    virtual BOOL SetConnectedId(DWORD frameId, int pointIndex);
    // A new copy of the route (release with delete[]); nullptr and 0 for none.
    virtual POINT* CopyRoutePoints(int* count) const { return CopyPoints(count); }
    virtual void TrackConnection(TLTalOp* op, TLFrame* frame, int x, int y);
    virtual void DetachFromTemplates(TLTalOp* op, TLFrame* frame);
    // Handle 0 sets the start's side, the last handle the end's; a changed side clears the
    // transformed flag.
    virtual void SetRouteKind(int side, int handle);
    // Frees each end tied to the frame with this id.
    virtual void Disconnect(DWORD frameId);
    virtual void ConnectEndAtPoint(TLTalOp* op, TLFrame* frame, const POINT* oldPoint, POINT* newPoint,
                                   int handle);
    virtual void MoveConnectedFrames(TLTalOp* op, TLFrame* frame, const POINT* offset);
    virtual void AttachToFrame(TLTalOp* op, TLFrame* frame, DWORD frameId, int x, int y, int side);
    // 0 for the end handles (and handles outside the route), 1 for a vertical segment, 2 for a
    // horizontal one, 3 for neither.
    virtual int GetHandleKind(int handle) const;
    // The stubs and the middle offset afresh from the sides and the stub length.
    virtual void ResetRouteData();
    // The sixteen patterns, slot (start side, end side) in the order top, left, bottom, right; each
    // returns a new array (release with delete[]) and its count.
    virtual POINT* RoutePattern00(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern01(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern02(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern03(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern04(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern05(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern06(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern07(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern08(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern09(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern10(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern11(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern12(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern13(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern14(int x1, int y1, int x2, int y2, int* count);
    virtual POINT* RoutePattern15(int x1, int y1, int x2, int y2, int* count);
    // The handle positions: the start, the midpoint of each inner segment, the end (release with
    // delete[]); nullptr and 0 for a route without points.
    virtual POINT* CopyHandlePoints(int* count) const;
    virtual BOOL IsConnected() const { return m_nStartFrameId != 0 || m_nEndFrameId != 0; }
    // A copy with the frame ids as well.
    virtual void CopyWithConnections(const TLLinker& src);

    // Moves a handle to a page point; an end handle may snap onto a connection point and tie the
    // end to its frame. Handles outside the route change nothing.
    void MovePoint(TLTalOp* op, TLFrame* frame, const POINT* point, int index) override;
    // Ties an end (handle 0 start, else the end) to connection point k of the template frame.
    void ConnectEnd(TLFrame* templateFrame, int k, TLFrame* frame, int handle);
    // The route with its pen, shadow and arrow heads, in device units; nothing for pen style 0, a
    // zero width or paint mode 0.
    void Draw(CDC* pDC) override;
    // At the frame's position through the scale; the draw mode is not used.
    void DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode) override;
    // The drawing object, the sides and the route flag; both ends start free.
    void CopyFrom(const TLLinker& src);

    // The number of handles: max(n - 3, 0) + 2, or 0 for a route of fewer than 2 points.
    int GetHandleCount() const;
    // The id of the frame the start (bEnd FALSE) or the end is tied to, 0 when free.
    DWORD GetConnectedId(BOOL bEnd) const { return bEnd ? m_nEndFrameId : m_nStartFrameId; }
    void ClearConnectedId(BOOL bEnd) { (bEnd ? m_nEndFrameId : m_nStartFrameId) = 0; }

    int m_nStartSide;
    DWORD m_nStartFrameId;
    int m_nEndSide;
    DWORD m_nEndFrameId;
    int m_bRouteFlag;
    POINT m_ptStartStub;
    POINT m_ptMiddle;
    POINT m_ptEndStub;
    int m_nStubLength;
    int m_nNegStubLength;
    int m_nLinkOption;

    // After a change in page coordinates: the frame takes the route's box and the route goes back
    // to frame coordinates.
    void SettleInFrame(TLFrame* frame);

  private:
    // The logical rectangle becomes the route's bounding box and the control points its corners.
    void FitRectToRoute();
    // Route points between frame and page coordinates.
    void OffsetRoute(int dx, int dy);
    POINT* SameSidePattern(int side, int x1, int y1, int x2, int y2, int* count) const;
    POINT* CrossingPattern(int startSide, int endSide, int x1, int y1, int x2, int y2, int* count) const;
    POINT* OppositePattern(int startSide, int x1, int y1, int x2, int y2, int* count) const;
};

// Snaps a connector end at page point *p onto the nearest connection point of a connectable
// template on the connector frame's page, within 3 device pixels of the view of op: the end of the
// given handle (0 the start, else the last handle) is tied to that template's frame and takes the
// point's side, and *p moves onto the point. An end dragged away from its frame is freed. Returns
// whether the end is tied afterwards.
BOOL SnapLinkerEnd(TLTalOp* op, TLFrame* connectorFrame, POINT* p, int handle);
// The snapping tolerance in twips: 3 device pixels of the view of op (0 without a view).
int LinkerSnapTolerance(const TLTalOp* op);
