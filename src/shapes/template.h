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
    // The outer rect of the shape: the stroke path widened for the pen, united with the text box.
    RECT* DrawRoundedCaps(RECT* out) const override { return GetOuterRect(out); }
    RECT* GetOuterRect(RECT* out) const;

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
    // The insets the shape needs around a text rectangle; 1 when it gives them. Minimal until the
    // families compute them: no shape asks for insets of its own, so a text box keeps its insets.
    virtual int EqualsTemplate(const RECT* /*text*/, RECT* /*insets*/) const { return 0; }
    virtual void GetFrameRect(RECT* out) const { *out = m_rcTextBox; }
    virtual void SetFrameRectValues(int l, int t, int r, int b) { m_rcTextBox = {l, t, r, b}; }
    // Family builders: empty here; borders and block arrows build their outlines from the type.
    virtual void BuildShapeOutline() {}
    virtual void BuildInnerOutline() {}
    virtual void BuildConnectionPoints() {}
    virtual int GetTemplateType() const { return m_nType; }
    virtual void SetTemplateType(int type, int clearAttachments);
    virtual void FitToRect(const RECT& rect);
    // A new copy of the auxiliary points (the caller owns it); nullptr when there are none.
    virtual POINT* CopyExtraPoints(int* count) const;
    // Side code of connection point i % 4; -1 for a negative remainder, which names no point.
    virtual int GetParam(int i) const { return i % 4 < 0 ? -1 : m_nSideCodes[i % 4]; }
    // Fit the shape to the frame rectangle; the connectors' part belongs to the connector code.
    virtual void UpdateLinkers(int left, int top, int right, int bottom, int rebuild);
    virtual void RerouteLinkers(void* op, void* frame, int left, int top, int right, int bottom, int rebuild);
    // Lets go of every connector attached to the shape of frame: each connector end that names the
    // frame is freed and the shape keeps no attachment (shapes/template_connectors.cpp).
    void DetachAllConnectors(CTalDoc* doc, TLFrame* frame);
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
    // Clears everything and runs the builders, or, for a family without builders, stretches the
    // stored outline from the rectangle it was fitted to.
    void Rebuild(const RECT& oldLogical);
    // Maps every stored coordinate of the outline x by nx/dx and y by ny/dy; the text box too when
    // withTextBox.
    void ScaleOutline(int nx, int dx, int ny, int dy, BOOL withTextBox);
};

// Template family of a type number: the class tag, or 0 for a type in no family.
DWORD TemplateClassOfType(int type);
