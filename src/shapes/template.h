// Shape objects (the outline of text and table frames) as far as frames need them: the class tag the
// frame stores, the template type, the frame and text rectangles, and the records kept as stored.
// The shapes themselves belong to the shape-template code, which replaces this under the same names.
#pragma once

#include "drawing/draw_obj.h"
#include "model/stored_record.h"

#define TAG_TEMPLATE 0x11010B00
#define TAG_BORDER 0x11010B01
#define TAG_PLACARD 0x11010B02
#define TAG_TAG 0x11010B03
#define TAG_STAR 0x11010B04
#define TAG_BLOCKARROW 0x11010B05

class TLTemplate : public TLDrawObj {
  public:
    explicit TLTemplate(DWORD classTag = TAG_TEMPLATE) : m_dwClassTag(classTag) {}

    // The drawing-object record, the template record and the family record (placard, tag, block
    // arrow).
    void Serialize(CArchive& ar) override;

    int GetTemplateType() const { return m_nType; }
    void SetFrameRect(const RECT* rect, int code);
    void GetFrameRect(RECT* out) const { *out = m_rcFrame; }
    // The text rectangle inside the shape; FALSE while the shape geometry that gives it is not known
    // (the frame then keeps its insets).
    BOOL GetInnerRect(RECT* out) const;
    // Vertex points of the shape, relative to the frame; nullptr when it has none.
    POINT* CopyExtraPoints(int* count) const;
    int GetHandleLimit(int) const { return 29; }
    // Fits the shape to the frame rectangle; the shape geometry is not kept here.
    void RerouteLinkers(void* op, void* frame, int left, int top, int right, int bottom, int flags);
    void UpdateLinkers(int left, int top, int right, int bottom, int flags);

    DWORD m_dwClassTag;
    int m_nType = 0;
    RECT m_rcFrame = {0, 0, 0, 0};
    TLStoredRecord m_templateRecord;
    TLStoredRecord m_familyRecord;
};
