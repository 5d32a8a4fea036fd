// The five template families. Borders and block arrows build their outlines from the type number;
// placards, tags and stars are exactly the paths stored or copied into them.
#pragma once

#include "shapes/template.h"

// Frame borders (types 0 to 35): fixed shapes drawn around or behind a frame's text, each built in
// a design grid and scaled to the rect; the rounded rectangles (30 to 34) keep their corner radius
// and are built again at every new size.
class TLBorder : public TLTemplate {
    DECLARE_SERIAL(TLBorder)
  public:
    TLBorder() { m_dwClassTag = TAG_BORDER; }
    BOOL HasOutlineBuilder() const override { return TRUE; }
    // The stroke path and the text box; some types also set the shadow, the fill or the pen style.
    void BuildShapeOutline() override;
    void BuildInnerOutline() override;
    // Four points (left, top, right, bottom) for most types, two or one for the single edges, none
    // for the invisible border.
    void BuildConnectionPoints() override;
    void FitToRect(const RECT& rect) override;
    // Whether building the outline again at w x h would leave the border exactly as it is; only
    // the invisible border (type 0) answers, its outline being the rect's fill and nothing else.
    bool IsBuiltAt(LONG w, LONG h) const;
    // Refits an invisible border that is plain (built at its size, or never built) to w x h as
    // building it again would, without building it; false, leaving it untouched, otherwise.
    bool ResizeIfPlain(LONG w, LONG h);
    // A copy, with the source's attached connectors when withAttachments is set.
    virtual void CopyFromEx(const TLTemplate& src, int withAttachments);
    virtual void AssignKind(const TLBorder& src) { CopyFrom(src); }

    // Corners of 10 twips instead of 2 mm for the rounded rectangles; not stored.
    int m_bTightCorners = 0;
};

class TLPlacard : public TLTemplate {
    DECLARE_SERIAL(TLPlacard)
  public:
    TLPlacard() { m_dwClassTag = TAG_PLACARD; }
    void Serialize(CArchive& ar) override;
    // Rescales the placard parameter with the width, then stretches the outline.
    void FitToRect(const RECT& rect) override;
    void CopyFrom(const TLTemplate& src) override;
    virtual void AssignKind(const TLPlacard& src) { CopyFrom(src); }

    int m_nPlacardParam = 0;
};

class TLTag : public TLTemplate {
    DECLARE_SERIAL(TLTag)
  public:
    TLTag() { m_dwClassTag = TAG_TAG; }
    void Serialize(CArchive& ar) override;
    void CopyFrom(const TLTemplate& src) override;
    virtual void AssignKind(const TLTag& src) { CopyFrom(src); }

    int m_nTagParam = 0;
};

// Block arrows (types 301 to 347): one closed outline of straight edges built from up to four key
// points (tips, bends, tail ends: the first auxiliary points) and six sizes in twips: p0 and p1 the
// head lengths along x and y, p2 and p3 the head half-widths, p4 and p5 the shaft half-widths.
class TLBlockArrow : public TLTemplate {
    DECLARE_SERIAL(TLBlockArrow)
  public:
    TLBlockArrow() { m_dwClassTag = TAG_BLOCKARROW; }
    void Serialize(CArchive& ar) override;
    void Reset() override;
    BOOL HasOutlineBuilder() const override { return TRUE; }
    // A rebuild empties the auxiliary points first: the key points are kept aside for it.
    void ClearExtraPoints() override;
    // The stroke path and the text box from the type, the key points and the sizes. Key points that
    // a rebuild took out come back stretched to the current rect, with the sizes; when there are
    // fewer than the type uses, the arrow takes the defaults of its type for its rect.
    void BuildShapeOutline() override;
    // The fill path: a copy of the stroke path (built first when empty).
    void BuildInnerOutline() override;
    void FitToRect(const RECT& rect) override { FitArrowToRect(rect); }
    // Scales the sizes with the rect, maps the key points and rebuilds: 1; 0 without any change when
    // there is no outline yet.
    int FitArrowToRect(const RECT& rect);
    void CopyFrom(const TLTemplate& src) override;
    virtual void AssignKind(const TLBlockArrow& src) { CopyFrom(src); }

    int m_nArrowParams[6] = {};
    // Key points a rebuild took out of the auxiliary points, with the type and the rect they were
    // made for.
    TLPointArray m_keptKeys;
    int m_nKeyType = -1;
    RECT m_rcKeys = {0, 0, 0, 0};

  private:
    // Puts key points and sizes in place for the type; false when the type is not a block arrow.
    bool PrepareKeyPoints();
};

class TLStar : public TLTemplate {
    DECLARE_SERIAL(TLStar)
  public:
    TLStar() { m_dwClassTag = TAG_STAR; }
    virtual void AssignKind(const TLStar& src) { CopyFrom(src); }
};
