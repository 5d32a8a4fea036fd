/*
 * Holds, copies and stores one set of drawing attributes. Pen and fill copy themselves, while the
 * shadow's fields are copied one by one here. Storing and loading keep the same order: the set's
 * own record, then pen, fill and shadow.
 */
#include "model/format/grap_att.h"

#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLGrapAtt, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kGrapAttSize = 4;
const int kDefaultCornerRadius = 200;
const int kKeep = -1;

struct BrushPreset {
    int kind;
    int angle;  // kKeep: unchanged
    int cx;     // kKeep: centre unchanged
    int cy;
};

// Indexed by preset code, 0 to 23, so moving a row changes what the codes after it mean.
const BrushPreset kPresets[] = {
    {0, kKeep, kKeep, kKeep}, {1, kKeep, kKeep, kKeep}, {8, kKeep, 50, 50}, {9, kKeep, 50, 50},
    {3, 270, 50, 50},         {2, 90, 50, 50},          {3, 180, 50, 50},   {2, 0, 50, 50},
    {9, kKeep, 0, 0},         {8, kKeep, 100, 0},       {9, kKeep, 100, 0}, {8, kKeep, 0, 0},
    {3, 225, 50, 50},         {2, 135, 50, 50},         {3, 315, 50, 50},   {2, 45, 50, 50},
    {10, kKeep, 50, 50},      {11, kKeep, 50, 50},      {12, 0, 50, 50},    {13, 0, 50, 50},
    {6, 0, 50, 50},           {7, 0, 50, 50},           {4, 90, 50, 50},    {5, 90, 50, 50},
};

}  // namespace

TLGrapAtt::TLGrapAtt() : m_nCornerRadius(kDefaultCornerRadius), m_nStartArrow(0), m_nEndArrow(0) {}

void TLGrapAtt::ResetGrapAtt() {
    m_nCornerRadius = kDefaultCornerRadius;
    m_nStartArrow = 0;
    m_nEndArrow = 0;
}

int TLGrapAtt::GetDataSize() const {
    return m_pen.GetDataSize() + m_brush.GetDataSize() + m_shade.GetDataSize() + 28;
}

void TLGrapAtt::CopyFrom(const TLGrapAtt& src) {
    if (this == &src) return;
    m_pen.CopyFrom(src.m_pen);
    m_brush.CopyFrom(src.m_brush);
    m_shade.m_crShade = src.m_shade.m_crShade;
    m_shade.m_nKind = src.m_shade.m_nKind;
    m_shade.m_nOffsetX = src.m_shade.m_nOffsetX;
    m_shade.m_nOffsetY = src.m_shade.m_nOffsetY;
    m_shade.m_bShown = src.m_shade.m_bShown;
    m_nCornerRadius = src.m_nCornerRadius;
    m_nStartArrow = src.m_nStartArrow;
    m_nEndArrow = src.m_nEndArrow;
}

// Code 4 gives kind 3, angle 270 and centre 50, 50; code 2 gives kind 8 with the same centre but
// keeps the angle already set.
int TLGrapAtt::SetBrushKindPreset(WORD code) {
    if (code >= sizeof(kPresets) / sizeof(kPresets[0])) return 0;
    const BrushPreset& p = kPresets[code];
    m_brush.SetFillKind(p.kind);
    if (p.angle != kKeep) m_brush.m_nAngle = p.angle;
    // cx alone decides for both coordinates, so a row has to keep or set them together.
    if (p.cx != kKeep) {
        m_brush.m_nCenterX = p.cx;
        m_brush.m_nCenterY = p.cy;
    }
    return 1;
}

void TLGrapAtt::Serialize(CArchive& ar) {
    {
        TLRecordBlock block(TAG_GRAPATT);
        if (ar.IsStoring()) {
            block.AllocBody(kGrapAttSize);
            // The corner radius is the whole body of this record; loading leaves the arrow styles
            // as they were.
            block.SetLong(0, m_nCornerRadius);
            block.Write(ar);
        } else {
            block.Read(ar, kGrapAttSize, IDS_ERR_READ_GRAPATT);
            m_nCornerRadius = block.GetLong(0);
        }
    }
    m_pen.Serialize(ar);
    m_brush.Serialize(ar);
    m_shade.Serialize(ar);
}
