// The five template families. Borders and block arrows build their outlines from the type number;
// placards, tags and stars are exactly the paths stored or copied into them.
#pragma once

#include "shapes/template.h"

class TLBorder : public TLTemplate {
    DECLARE_SERIAL(TLBorder)
  public:
    TLBorder() { m_dwClassTag = TAG_BORDER; }
    BOOL HasOutlineBuilder() const override { return TRUE; }
    virtual void AssignKind(const TLBorder& src) { CopyFrom(src); }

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

// The block arrow's six parameters are stored in its own record; its outline builders belong to the
// block-arrow code.
class TLBlockArrow : public TLTemplate {
    DECLARE_SERIAL(TLBlockArrow)
  public:
    TLBlockArrow() { m_dwClassTag = TAG_BLOCKARROW; }
    void Serialize(CArchive& ar) override;
    BOOL HasOutlineBuilder() const override { return TRUE; }
    void CopyFrom(const TLTemplate& src) override;
    virtual void AssignKind(const TLBlockArrow& src) { CopyFrom(src); }

    int m_nArrowParams[6] = {};
};

class TLStar : public TLTemplate {
    DECLARE_SERIAL(TLStar)
  public:
    TLStar() { m_dwClassTag = TAG_STAR; }
    virtual void AssignKind(const TLStar& src) { CopyFrom(src); }
};
