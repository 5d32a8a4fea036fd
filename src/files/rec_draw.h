// The drawing holders of the record model: graphic attributes, drawing objects, shape templates,
// connectors and text art, in the record layout of the current generation's objects.
#pragma once

#include "files/rec_bytes.h"

// The document's and every drawing object's pen, fill and shadow (records 0x11010400 to 0x11010700).
class TLRecDrawAttr : public TLRecObject {
  public:
    // The editor's default attributes (radius 200, pen 5 twips, shadow grey); frees the defaults
    // held before.
    virtual void SetDefaults();
    // Frees the four bodies when they were set by SetDefaults; else nothing.
    virtual void FreeData();
    void Serialize(CArchive& ar) override;

    TLRecBytes m_attr;   // 4 bytes
    TLRecBytes m_pen;    // 20 bytes
    TLRecBytes m_fill;   // 32 bytes; an extra part read is kept but never written
    TLRecBytes m_shade;  // 12 bytes
    bool m_bDefaults = false;
};

// A drawing object: its attributes, the object record 0x11010900 with its points, two arrows.
class TLRecDrawObj : public TLRecDrawAttr {
  public:
    void SetDefaults() override;
    void Serialize(CArchive& ar) override;

    TLRecBytes m_obj;  // 76 bytes; the extra part holds the points (8 bytes each, count at 68)
    TLRecBytes m_arrow1;
    TLRecBytes m_arrow2;  // 28 bytes each
};

// Frame kind 4 and the separator lines of notes, headers and footers.
class TLRecShape final : public TLRecDrawObj {};

// A shape template: the drawing object, then the template record 0x11010B00 with its point lists;
// the placard, tag and block-arrow templates add a record of their own.
class TLRecTemplate : public TLRecDrawObj {
  public:
    void Serialize(CArchive& ar) override;

    TLRecBytes m_tmpl;  // 72 bytes

  protected:
    // The kind's own record after the template record, when the kind has one.
    virtual void SerializeKind(CArchive&) {}
};

class TLRecPlacard final : public TLRecTemplate {
  public:
    TLRecBytes m_kind;  // 4 bytes of 0x11010B02

  protected:
    void SerializeKind(CArchive& ar) override;
};

class TLRecTag final : public TLRecTemplate {
  public:
    TLRecBytes m_kind;  // 4 bytes of 0x11010B03

  protected:
    void SerializeKind(CArchive& ar) override;
};

class TLRecBlockArrow final : public TLRecTemplate {
  public:
    TLRecBytes m_kind;  // 24 bytes of 0x11010B05

  protected:
    void SerializeKind(CArchive& ar) override;
};

// A connector: the drawing object, then record 0x11010A00.
class TLRecLinker final : public TLRecDrawObj {
  public:
    void Serialize(CArchive& ar) override;

    TLRecBytes m_link;  // 40 bytes
};

// Text art: the drawing object, then record 0x11010C00 with its extra part.
class TLRecTexture final : public TLRecDrawObj {
  public:
    void Serialize(CArchive& ar) override;

    TLRecBytes m_texture;  // 124 bytes
};

// An old line width (in points) in twips: the widths of the old width list by table, others
// rounded.
int LineWidthToTwips(float width);
