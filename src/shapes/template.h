// Shape templates: drawing objects whose outline is up to three stored paths (stroke, fill, hatch)
// fitted into the object's rectangle, with the text box, text insets, connection points and the
// attached connectors. The five families (borders, placards, tags, block arrows, stars) derive from
// it; the type number chooses the family.
#pragma once

#include "drawing/draw_obj.h"
#include "geometry/point_array.h"
#include "model/records/record_tags.h"

class CTalDoc;
class TLFrame;
class TLTalOp;

class TLTemplate : public TLDrawObj {
    DECLARE_SERIAL(TLTemplate)
  public:
    TLTemplate();
    ~TLTemplate() override;

    // The drawing-object records, then the template record.
    void Serialize(CArchive& ar) override;
    int GetDataSize() const override;
    void Reset() override;
    // The text insets.
    void GetRect(RECT* out) const override { *out = m_rcInsets; }
    virtual void MoveResizeEx(const RECT& rect, int rebuild);
    // The outer rect of the shape: the closed stroke path stroked with the pen, united with the text
    // box.
    RECT* GetOuterRect(RECT* out) const;

    // Paths: each point has a flag (move-to, line-to, curve point or close; other values are
    // skipped). BuildPathPolygon appends the sub-path that starts at *index to the scratch polygon
    // and moves *index past it; a closing flag sets the closed flag, which callers clear first.
    void BuildPathPolygon(const POINT* points, const BYTE* flags, int count, int* index);
    // Flattens the pending curve chain into the scratch polygon: quadratic segments joined at the
    // midpoints of its points.
    void RecalcHandles();
    void BuildPolySet(POINT p0, POINT p1, POINT p2);
    // The polygon of the whole fill path (release with delete[]); nullptr when it has none.
    POINT* RebuildOutline(int* count);
    POINT* TakePolygon(int* count) override;

    // Painting in device units: shadow, fill, hatch and stroke by the draw mode.
    void Draw(CDC* pDC) override;
    // Paints the template into a frame rectangle (twips) through the scale; a size that differs by
    // 11 twips or more rebuilds or stretches the outline to it, and it keeps that size.
    void DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode) override;
    void DrawPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags);
    void FillPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags);
    void BrushFillPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags);
    // The shape in one colour, fitted to rect (device units).
    void DrawSilhouette(CDC* pDC, const RECT& rect, COLORREF colour);
    // The fill path's polygon in device pixels at a frame rectangle (twips), one pixel right and
    // down; nullptr while a backup is held.
    POINT* ScaleToRect(int* count, const TLDrawScale* scale, RECT rect) override;
    // 1 when a point (twips from the frame's top-left) lies in the shape's rectangle widened by 1 mm
    // and half the pen, measured in device pixels of the scale; 0 without a scale.
    int HitTestHandles(const TLDrawScale* scale, POINT point);
    // The paths and connection points join the drawing object's backup.
    void SaveState() override;
    void RestoreState() override;
    // The normalisation passes take the paths and connection points along with the object's points.
    void RotateStored() override;
    void ShearPointsX() override;
    void ShearPointsY() override;
    void RotateStoredB() override;

    virtual void PrepareTemplate() {}
    virtual void ClearOutlineLists();
    virtual void ClearExtraPoints() { m_extraPoints.RemoveAll(); }
    virtual void ClearPolygonCaches();
    virtual void SetParamA(int value) { m_nParamA = value; }
    virtual int GetParamA() const { return m_nParamA; }
    virtual void SetParamB(int value) { m_nParamB = value; }
    virtual int GetParamB() const { return m_nParamB; }
    virtual void SetFrameRect(const RECT* rect, int type);
    virtual void SetActiveHandle(int index) { m_nActiveHandle = index; }
    // The text margins of the shape, as distances from the edges of its logical rect.
    virtual BOOL GetInnerRect(RECT* out) const;
    virtual void SetBoundsRect(int l, int t, int r, int b) { m_rcInsets = {l, t, r, b}; }
    virtual void SetBoundsRectB(int l, int t, int r, int b) { SetBoundsRect(l, t, r, b); }
    // Refit of the shape's text: the insets rescaled for a text rectangle, when they are the shape's
    // current margins (RescaleInnerRect); 0 when they are not.
    virtual int EqualsTemplate(const RECT* text, RECT* insets) const {
        return text && insets ? RescaleInnerRect(*text, insets) : 0;
    }
    virtual void GetFrameRect(RECT* out) const { *out = m_rcTextBox; }
    virtual void SetFrameRectValues(int l, int t, int r, int b) { m_rcTextBox = {l, t, r, b}; }
    // Family builders: empty here; borders and block arrows build their outlines from the type.
    virtual void BuildShapeOutline() {}
    virtual void BuildInnerOutline() {}
    virtual void BuildConnectionPoints() {}
    // Arc samples as curve points for the family builders (radians; the ellipse's radii are r * sx
    // and r * sy): from a0 + step / 2 upward while below a1, a1 raised by a turn when not above a0.
    // The elliptic form walks downward from a0 - step / 2 while above a1, a0 raised by a turn when
    // not above a1. A step that is not positive appends nothing; no arc takes more than 65,536
    // samples.
    virtual void AppendArcPoints(TLPointArray& points, TLFlagList& flags, int cx, int cy, double r, double sx,
                                 double sy, double a0, double a1, double step);
    virtual void AppendEllipticArcPoints(TLPointArray& points, TLFlagList& flags, int cx, int cy, double r,
                                         double sx, double sy, double a0, double a1, double step);
    virtual int GetTemplateType() const { return m_nType; }
    virtual void SetTemplateType(int type, int clearAttachments);
    virtual void FitToRect(const RECT& rect);
    // A new copy of the auxiliary points (the caller owns it); nullptr when there are none.
    virtual POINT* CopyExtraPoints(int* count) const;
    // Connection points (twips, like the paths); the first four have a side code each (1 top,
    // 2 right, 3 bottom, 4 left, 0 none).
    POINT* CopyHandlePoints(int* count) const;
    void ReplaceConnectionPoints(const POINT* buffer, int n);
    // Connection point i % 4; 0 and no point for a negative index or a point that does not exist.
    int GetHandlePoint(int i, POINT* out) const;
    // Side code of connection point i % 4; -1 for a negative index, 0 for a point that does not exist.
    virtual int GetParam(int i) const;
    // The four side codes as a new array (release with delete[]), *count 4; SetParams takes the
    // first four of codes when codes is given and n is not 0.
    virtual WORD* GetParams(int* count) const;
    virtual void SetParams(const WORD* codes, int n);
    // The first connection point within tolerance of (x, y) on both axes; -1 when none.
    int FindHandleNear(int x, int y, int tolerance) const;
    // Snaps the point to the connection point near it: 1, or 0 when none is near.
    int FindHandle(POINT* point, int tolerance) const;

    // Attached connectors, as (connector frame id, side code) pairs. HitHandle attaches the
    // connector to the point within 30 twips of (x, y) when it has a side and returns that side.
    int HitHandle(const TLFrame* connector, int x, int y);
    int MapHandleCode(DWORD connectorId, int code);
    int SetConnectionPoint(DWORD connectorId, int i);
    int GetConnectionPointEx(DWORD connectorId) const;
    int DetachConnector(const TLFrame* connector);
    // Where the connector is attached: the first connection point of its side.
    int FindHandleAt(DWORD connectorId, POINT* point) const;
    int HasConnectionPoints() const { return m_attachments.GetSize() ? 1 : 0; }
    void GetConnectionPoints(TLPairArray* target) const { target->Copy(m_attachments); }
    void SetConnectionPoints(const TLPairArray& source) { m_attachments.Copy(source); }
    // Tells the connectors on the frame's page to let go of the frame; the attachments stay.
    void ReleaseConnectors(TLTalOp* op, TLFrame* frame);
    // Lets every attached connector go and empties the list; an attachment whose connector is gone
    // is dropped. 0 when frame is not this shape's or an attachment names a frame that is not a
    // connector (an unexpected-error box says so).
    int DetachAllConnectors(CTalDoc* doc, TLFrame* frame);
    // Keeps attached connectors on their points: UpdateLinkers fits the shape to a new size (a move
    // changes nothing), RerouteLinkers then puts every connector back on its point.
    void ConnectLinkers(TLTalOp* op, TLFrame* frame, DWORD skipId);
    virtual void UpdateLinkers(int left, int top, int right, int bottom, int rebuild);
    virtual void RerouteLinkers(TLTalOp* op, TLFrame* frame, int left, int top, int right, int bottom,
                                int rebuild);

    // XOR feedback: squares at the connection points (device points, or frame twips through the
    // view), drawn once by Show and erased by Hide; the highlight of the point under a tracked
    // connector end (1 while one is under it).
    void DrawHandles(CDC* pDC) const;
    void DrawHandleMarks(CDC* pDC, const TLTalOp* op, const TLFrame* frame) const;
    void ShowHandles(CDC* pDC, const TLTalOp* op, const TLFrame* frame);
    void HideHandles(CDC* pDC, const TLTalOp* op, const TLFrame* frame);
    int TrackHandle(CDC* pDC, const TLTalOp* op, const TLFrame* frame, int x, int y, int tolerance);
    // The control handles, drawn once by Show and erased by Hide; a template has none to draw.
    virtual void ShowControlHandles(CDC* pDC);
    virtual void HideControlHandles(CDC* pDC);
    virtual void DrawControlHandles(CDC*) {}
    // Tracking feedback in device pixels: rect filled in colour under the raster operation rop with
    // a black outline; a frame of two-pixel bars around rect in the pattern of the style (0, 1 or
    // any other), painted over what is there.
    virtual void DrawTrackRect(CDC* pDC, const RECT& rect, int rop, COLORREF colour) const;
    virtual void DrawTrackOutline(CDC* pDC, const RECT& rect, int style) const;
    virtual int QueryHandleState() const { return 0; }
    virtual int GetHandleLimit(int) const { return 29; }
    // Rescales margins (equal to GetInnerRect) for a new frame rectangle; 0 when they differ or the
    // text box has no width or height.
    virtual int RescaleInnerRect(const RECT& newRect, RECT* margins) const;
    virtual void CopyFrom(const TLTemplate& src);
    virtual void Assign(const TLTemplate& src) { CopyFrom(src); }
    // The factory: a new object of the family of this template's type, a copy of this one; nullptr
    // for a type in no family. old, when given, is deleted first.
    virtual TLTemplate* CreateTemplate(TLTemplate* old);
    // An object of newType's family (this one when the family stays) set to rect and newType; the
    // old object is left to the caller.
    TLTemplate* ChangeFamily(const RECT& rect, int newType);

    // Borders and block arrows build their outlines; the other families keep what was stored.
    virtual BOOL HasOutlineBuilder() const { return FALSE; }

    DWORD m_dwClassTag;
    int m_nType;
    int m_bHandlesShown;
    int m_bControlHandlesShown;
    TLPointArray m_strokePoints;
    TLFlagList m_strokeFlags;
    TLPointArray m_fillPoints;
    TLFlagList m_fillFlags;
    TLPointArray m_hatchPoints;
    TLFlagList m_hatchFlags;
    TLPointArray m_extraPoints;
    RECT m_rcTextBox;
    RECT m_rcInsets;
    DWORD m_dwStored;
    int m_nConnPoints;
    POINT* m_pConnPoints;  // owned
    int m_nSideCodes[4];
    TLPairArray m_attachments;
    int m_nActiveHandle;
    int m_nParamA;
    int m_nParamB;
    TLPointArray m_backupStroke;
    TLPointArray m_backupFill;
    TLPointArray m_backupHatch;
    POINT* m_pBackupConn;  // owned
    TLPointArray m_scratch;
    TLPointArray m_curve;

  protected:
    void DrawTrackMark(CDC* pDC, const TLTalOp* op, const TLFrame* frame, int index, int t) const;
    // Adds a point to the scratch polygon unless it repeats the last one.
    void AppendScratch(POINT p);
    // Every stored point (paths, connection points, control points) through f.
    template <class F>
    void ForEachStoredPoint(F f) {
        for (TLPointArray* a : {&m_strokePoints, &m_fillPoints, &m_hatchPoints})
            for (INT_PTR i = 0; i < a->GetSize(); ++i) f((*a)[i]);
        for (int i = 0; m_pConnPoints && i < m_nConnPoints; ++i) f(m_pConnPoints[i]);
        for (POINT& p : m_ptControl) f(p);
    }
    // The shear by the factors about the rotation centre: x less dy times the x factor, y plus dx
    // times the y factor.
    void ShearStoredPoints();
    // Clears everything and runs the builders, or, for a family without builders, stretches the
    // stored outline from the rectangle it was fitted to.
    void Rebuild(const RECT& oldLogical);
    // Maps every stored coordinate of the outline x by nx/dx and y by ny/dy; the text box too when
    // withTextBox.
    void ScaleOutline(int nx, int dx, int ny, int dy, BOOL withTextBox);
};

// Template family of a type number: the class tag, or 0 for a type in no family.
DWORD TemplateClassOfType(int type);
