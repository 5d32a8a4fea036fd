/*
 * Keeps a shape's outline as stroke, fill and hatch paths, with extra points, connection points
 * and a list of attached connectors, and fits them to a new rectangle or type. A change of type or
 * a forced resize goes through Rebuild, which has the outline builders make everything again, or
 * stretches the stored points when there is no builder. A plain resize scales the stored points
 * through FitToRect. Scaling works from the origin, and the resizing methods set the logical
 * rectangle to start at (0, 0). Serialize stores the six list lengths in a fixed body and the
 * lists themselves behind it.
 */
#include "shapes/template.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/base/byte_order.h"
#include "model/base/mem_helpers.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLTemplate, TLDrawObj, VERSIONABLE_SCHEMA | 0)

namespace {

// The body holds the type at 0, six counts from 4, two rectangles from 28, one value at 60 and
// four 16-bit codes from 64, which ends exactly at 72.
const DWORD kTemplateSize = 72;

// Each point takes 8 bytes, x before y, the layout TakePoints reads back.
void PutPoints(std::vector<BYTE>& out, const POINT* p, INT_PTR n) {
    for (INT_PTR i = 0; i < n; ++i) {
        PutLong(out, p[i].x);
        PutLong(out, p[i].y);
    }
}

// Reads n points from the variable part at *pos and moves *pos past them.
void TakePoints(const BYTE* e, DWORD* pos, POINT* out, DWORD n) {
    // Nothing is checked against the end of the data here; Serialize compares the counts with its
    // size before the first call.
    for (DWORD i = 0; i < n; ++i, *pos += 8) out[i] = {LongAt(e + *pos), LongAt(e + *pos + 4)};
}

// A path's n points come first and its n flags follow as single bytes, so a path takes 9 bytes a
// point and *pos ends behind the flags.
void ReadPath(const BYTE* e, DWORD* pos, DWORD n, TLPointArray& points, TLFlagList& flags) {
    points.RemoveAll();
    points.SetSize(INT_PTR(n), -1);
    if (n) TakePoints(e, pos, points.GetData(), n);
    flags.RemoveAll();
    flags.SetSize(INT_PTR(n), -1);
    for (DWORD i = 0; i < n; ++i) flags[INT_PTR(i)] = e[(*pos)++];
}

// Coordinates are multiplied about the origin, so they must be relative to it. An axis with a zero
// divisor is left alone. MulDiv keeps the product in 64 bits and rounds: 101 scaled by 3 / 2 gives
// 152.
void ScalePoints(POINT* p, INT_PTR n, int nx, int dx, int ny, int dy) {
    for (INT_PTR i = 0; i < n; ++i) {
        if (dx) p[i].x = MulDiv(p[i].x, nx, dx);
        if (dy) p[i].y = MulDiv(p[i].y, ny, dy);
    }
}

// The template's fields; the six counts from 4 size the variable part and are handled by each
// direction.
template <class Io>
void TemplateFields(Io& io, TLTemplate& t) {
    io.I32(0, t.m_nType);
    RECT* rects[2] = {&t.m_rcTextBox, &t.m_rcInsets};
    for (DWORD r = 0; r < 2; ++r) {
        // The rectangles start at 28 and 44, right behind the counts.
        io.I32(28 + 16 * r, rects[r]->left);
        io.I32(32 + 16 * r, rects[r]->top);
        io.I32(36 + 16 * r, rects[r]->right);
        io.I32(40 + 16 * r, rects[r]->bottom);
    }
    io.U32(60, t.m_dwStored);
    for (DWORD i = 0; i < 4; ++i) io.U16(64 + 2 * i, t.m_nSideCodes[i]);
}

// The largest coordinate of the stored points on either axis (0 when there are none).
void OutlineExtent(const TLTemplate& t, LONG* maxX, LONG* maxY) {
    *maxX = *maxY = 0;
    // The search starts from 0, so negative coordinates never count. Connection points are not
    // looked at.
    for (const TLPointArray* a : {&t.m_strokePoints, &t.m_fillPoints, &t.m_hatchPoints, &t.m_extraPoints}) {
        for (INT_PTR i = 0; i < a->GetSize(); ++i) {
            *maxX = std::max(*maxX, (*a)[i].x);
            *maxY = std::max(*maxY, (*a)[i].y);
        }
    }
}

}  // namespace

// The upper bounds are exclusive and the ranges leave gaps: 35 is a border, while 36 and 300
// belong to no class and give 0.
DWORD TemplateClassOfType(int type) {
    if (type >= 0 && type < 36) return TAG_BORDER;
    if (type >= 100 && type < 109) return TAG_PLACARD;
    if (type >= 200 && type < 220) return TAG_TAG;
    if (type >= 301 && type < 348) return TAG_BLOCKARROW;
    if (type >= 401 && type < 407) return TAG_STAR;
    return 0;
}

TLTemplate::TLTemplate()
    : m_dwClassTag(TAG_TEMPLATE),
      m_nType(0),
      m_bHandlesShown(0),
      m_bControlHandlesShown(0),
      m_rcTextBox{0, 0, 0, 0},
      m_rcInsets{0, 0, 0, 0},
      m_dwStored(0),
      m_nConnPoints(0),
      m_pConnPoints(nullptr),
      m_nSideCodes{0, 0, 0, 0},
      m_nActiveHandle(-1),
      m_nParamA(0),
      m_nParamB(0),
      m_pBackupConn(nullptr) {
    // What Reset leaves, but for the kind: the lists and caches start out empty.
    m_nObjKind = DRAW_TEMPLATE;
    m_bCurved = 0;
    m_bClosed = 1;
}

// Only the two raw arrays need explicit freeing; the lists release their own storage.
TLTemplate::~TLTemplate() {
    ClearPolygonCaches();
}

void TLTemplate::Reset() {
    // The class tag stays the family's: the frame stores it to create the right class on load.
    m_nObjKind = DRAW_TEMPLATE;
    // The logical rectangle, the side codes and m_dwStored keep their values through a reset.
    m_nType = 0;
    m_attachments.RemoveAll();
    ClearOutlineLists();
    ClearExtraPoints();
    ClearPolygonCaches();
    m_bClosed = 0;
    m_nActiveHandle = -1;
    m_bHandlesShown = 0;
    m_bControlHandlesShown = 0;
    m_nParamA = 0;
    m_nParamB = 0;
    m_rcTextBox = {0, 0, 0, 0};
    m_rcInsets = {0, 0, 0, 0};
}

// Points and flags are matched by index, so each pair of lists is emptied together. The extra
// points have no flags and are cleared separately.
void TLTemplate::ClearOutlineLists() {
    m_strokePoints.RemoveAll();
    m_strokeFlags.RemoveAll();
    m_fillPoints.RemoveAll();
    m_fillFlags.RemoveAll();
    m_hatchPoints.RemoveAll();
    m_hatchFlags.RemoveAll();
}

// This drops the connection points too, so a caller that goes on using the shape has to build them
// again. The pointers are nulled and the count zeroed, which makes a second call harmless.
void TLTemplate::ClearPolygonCaches() {
    delete[] m_pConnPoints;
    m_pConnPoints = nullptr;
    m_nConnPoints = 0;
    delete[] m_pBackupConn;
    m_pBackupConn = nullptr;
    m_backupStroke.RemoveAll();
    m_backupFill.RemoveAll();
    m_backupHatch.RemoveAll();
    m_scratch.RemoveAll();
    m_curve.RemoveAll();
}

void TLTemplate::SetFrameRect(const RECT* rect, int type) {
    // The old size is taken before SetLogicalRect replaces it, because Rebuild may need it as the
    // base of the stretch.
    const RECT old = m_rcLogical;
    SetLogicalRect(*rect);
    m_rcTextBox = *rect;
    // With an unchanged type only the rectangles change and the outline stays as it was. A type of
    // -1 never counts as unchanged and leads to a rebuild.
    if (type != -1 && type == m_nType) return;
    m_nType = type;
    m_attachments.RemoveAll();
    Rebuild(old);
}

// The rectangle doesn't change here, so without a builder Rebuild gets equal old and new sizes,
// and an outline with a size that isn't empty keeps its points.
void TLTemplate::SetTemplateType(int type, int clearAttachments) {
    if (type != -1 && type == m_nType) return;
    m_nType = type;
    if (clearAttachments) m_attachments.RemoveAll();
    Rebuild(m_rcLogical);
}

// The caller must already have set the new logical rectangle and passes the previous one.
void TLTemplate::Rebuild(const RECT& oldLogical) {
    if (HasOutlineBuilder()) {
        // Everything is emptied before the builders run, so no points of the former type can stay
        // in the lists.
        ClearOutlineLists();
        ClearExtraPoints();
        ClearPolygonCaches();
        PrepareTemplate();
        BuildShapeOutline();
        BuildInnerOutline();
        BuildConnectionPoints();
        return;
    }
    // No builder could make the outline again: the stored one is kept and stretched from the size
    // it was fitted to, or from its own extent when that size was empty.
    LONG dx = oldLogical.right - oldLogical.left;
    LONG dy = oldLogical.bottom - oldLogical.top;
    LONG maxX, maxY;
    OutlineExtent(*this, &maxX, &maxY);
    // With an old width of 0, points reaching x = 200 and a new width of 400, the factor is 400 /
    // 200. If no point has a positive x either, dx stays 0 and ScaleOutline leaves that axis
    // alone.
    if (dx == 0) dx = maxX;
    if (dy == 0) dy = maxY;
    const LONG nx = m_rcLogical.right - m_rcLogical.left;
    const LONG ny = m_rcLogical.bottom - m_rcLogical.top;
    // The text box is left out of the stretch: SetFrameRect has already set it to the new
    // rectangle.
    ScaleOutline(nx, dx, ny, dy, FALSE);
}

// The factors are nx / dx and ny / dy, and each axis is skipped when its divisor is 0. The logical
// rectangle and the insets are not touched, so the caller has to set the rectangle. Rounded
// results replace the stored points, so repeated resizing adds up rounding.
void TLTemplate::ScaleOutline(int nx, int dx, int ny, int dy, BOOL withTextBox) {
    if (withTextBox) {
        if (dx) {
            m_rcTextBox.left = MulDiv(m_rcTextBox.left, nx, dx);
            m_rcTextBox.right = MulDiv(m_rcTextBox.right, nx, dx);
        }
        if (dy) {
            m_rcTextBox.top = MulDiv(m_rcTextBox.top, ny, dy);
            m_rcTextBox.bottom = MulDiv(m_rcTextBox.bottom, ny, dy);
        }
    }
    for (TLPointArray* a : {&m_strokePoints, &m_fillPoints, &m_hatchPoints, &m_extraPoints})
        ScalePoints(a->GetData(), a->GetSize(), nx, dx, ny, dy);
    if (m_pConnPoints) ScalePoints(m_pConnPoints, m_nConnPoints, nx, dx, ny, dy);
    // The control points are scaled with the outline so that they keep their place on it.
    ScalePoints(m_ptControl, 4, nx, dx, ny, dy);
}

// Scaling is enough only when both stroke and fill points exist; if either list is empty the shape
// is rebuilt even without the flag. A rebuild also drops the attached connectors, which scaling
// keeps.
void TLTemplate::MoveResizeEx(const RECT& rect, int rebuild) {
    if (!rebuild && m_strokePoints.GetSize() && m_fillPoints.GetSize()) {
        FitToRect(rect);
        return;
    }
    const RECT old = m_rcLogical;
    // Only the size of the rectangle is used; its position is dropped.
    m_rcLogical = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    m_attachments.RemoveAll();
    Rebuild(old);
}

void TLTemplate::FitToRect(const RECT& rect) {
    // With neither stroke nor fill points nothing happens, and the logical rectangle keeps its old
    // size as well.
    if (!m_strokePoints.GetSize() && !m_fillPoints.GetSize()) return;
    const LONG w = m_rcLogical.right - m_rcLogical.left;
    const LONG h = m_rcLogical.bottom - m_rcLogical.top;
    const LONG nw = rect.right - rect.left;
    const LONG nh = rect.bottom - rect.top;
    // Both sizes must be nonzero to serve as divisors. Going from 200 by 100 to 300 by 100 scales
    // x by 300 / 200 and leaves y unchanged.
    if (w && h) {
        ScaleOutline(nw, w, nh, h, TRUE);
        m_rcLogical = {0, 0, nw, nh};
        return;
    }
    const RECT old = m_rcLogical;
    m_rcLogical = {0, 0, nw, nh};
    if (HasOutlineBuilder()) {
        BuildShapeOutline();
        BuildInnerOutline();
        BuildConnectionPoints();
    } else {
        Rebuild(old);
    }
}

// The result holds four margins, not corners: the distance from each side of the logical rectangle
// to the text box plus the inset, and at least 0. A logical width of 400, a box from 50 to 370 and
// insets of 5 give 55 on the left and 35 on the right.
BOOL TLTemplate::GetInnerRect(RECT* out) const {
    out->left = std::max(LONG(0), m_rcTextBox.left - m_rcLogical.left + m_rcInsets.left);
    out->top = std::max(LONG(0), m_rcTextBox.top - m_rcLogical.top + m_rcInsets.top);
    out->right = std::max(LONG(0), m_rcLogical.right - m_rcTextBox.right + m_rcInsets.right);
    out->bottom = std::max(LONG(0), m_rcLogical.bottom - m_rcTextBox.bottom + m_rcInsets.bottom);
    return TRUE;
}

// The margins are rescaled only if they still equal what GetInnerRect gives, so values set
// otherwise survive and the result is 0. The factor is measured against the current text box, so
// the call must come before the box takes its new size.
int TLTemplate::RescaleInnerRect(const RECT& newRect, RECT* margins) const {
    RECT inner;
    GetInnerRect(&inner);
    if (margins->left != inner.left || margins->top != inner.top || margins->right != inner.right ||
        margins->bottom != inner.bottom)
        return 0;
    const LONG boxW = std::abs(m_rcTextBox.right - m_rcTextBox.left);
    const LONG boxH = std::abs(m_rcTextBox.bottom - m_rcTextBox.top);
    // An empty text box gives no factor: the margins stay.
    if (!boxW || !boxH) return 0;
    const float fx =
        float(std::abs(newRect.right - newRect.left + m_rcInsets.right + m_rcInsets.left)) / float(boxW);
    const float fy =
        float(std::abs(newRect.bottom - newRect.top + m_rcInsets.bottom + m_rcInsets.top)) / float(boxH);
    // The inset is taken off before scaling and added back after, so it keeps its size. A margin
    // of 55 with an inset of 5 and a factor of 2 becomes 105. The conversion to LONG cuts off the
    // fraction.
    margins->left = LONG(float(margins->left - m_rcInsets.left) * fx) + m_rcInsets.left;
    margins->right = LONG(float(margins->right - m_rcInsets.right) * fx) + m_rcInsets.right;
    margins->top = LONG(float(margins->top - m_rcInsets.top) * fy) + m_rcInsets.top;
    margins->bottom = LONG(float(margins->bottom - m_rcInsets.bottom) * fy) + m_rcInsets.bottom;
    return 1;
}

// The caller frees the copy with delete[]; with no points the count is 0 and the result null.
POINT* TLTemplate::CopyExtraPoints(int* count) const {
    *count = int(m_extraPoints.GetSize());
    if (!*count) return nullptr;
    POINT* copy = new POINT[size_t(*count)];
    m_extraPoints.CopyTo(copy, *count);
    return copy;
}

void TLTemplate::CopyFrom(const TLTemplate& src) {
    // Copying onto itself would delete the connection points before they could be read.
    if (this == &src) return;
    TLDrawObj::CopyFrom(src);
    m_nType = src.m_nType;
    m_strokePoints.Copy(src.m_strokePoints);
    m_strokeFlags.Copy(src.m_strokeFlags);
    m_fillPoints.Copy(src.m_fillPoints);
    m_fillFlags.Copy(src.m_fillFlags);
    m_hatchPoints.Copy(src.m_hatchPoints);
    m_hatchFlags.Copy(src.m_hatchFlags);
    m_extraPoints.Copy(src.m_extraPoints);
    delete[] m_pConnPoints;
    m_pConnPoints = nullptr;
    m_nConnPoints = 0;
    // The array is copied in depth, since each object deletes its own in ClearPolygonCaches.
    if (src.m_pConnPoints && src.m_nConnPoints > 0) {
        m_pConnPoints = new POINT[size_t(src.m_nConnPoints)];
        std::copy(src.m_pConnPoints, src.m_pConnPoints + src.m_nConnPoints, m_pConnPoints);
        m_nConnPoints = src.m_nConnPoints;
    }
    std::copy(src.m_nSideCodes, src.m_nSideCodes + 4, m_nSideCodes);
    std::copy(src.m_ptControl, src.m_ptControl + 4, m_ptControl);
    m_rcInsets = src.m_rcInsets;
    m_rcTextBox = src.m_rcTextBox;
    m_dwStored = src.m_dwStored;
    // A copy starts with no connectors attached.
    m_attachments.RemoveAll();
}

// The variable part is counted as Serialize writes it: 9 bytes for a path point with its flag, 8
// for any other point or an attachment. Ten path points and four others add 90 + 32.
int TLTemplate::GetDataSize() const {
    const INT_PTR pathPoints = m_strokePoints.GetSize() + m_fillPoints.GetSize() + m_hatchPoints.GetSize();
    const INT_PTR others = m_extraPoints.GetSize() + m_nConnPoints + m_attachments.GetSize();
    return TLDrawObj::GetDataSize() + int(pathPoints * 9 + others * 8) + 96;
}

// Both directions must walk the variable part in the same order: stroke, fill and hatch, each as
// points then flags, followed by extra points, connection points and attachments.
void TLTemplate::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    TLRecordBlock block(TAG_TEMPLATE);
    const TLPointArray* paths[3] = {&m_strokePoints, &m_fillPoints, &m_hatchPoints};
    const TLFlagList* flags[3] = {&m_strokeFlags, &m_fillFlags, &m_hatchFlags};
    if (ar.IsStoring()) {
        block.AllocBody(kTemplateSize);
        TLFieldWriter out(block);
        TemplateFields(out, *this);
        std::vector<BYTE> extra;
        for (int i = 0; i < 3; ++i) {
            const INT_PTR n = paths[i]->GetSize();
            block.SetDword(4 + 4 * DWORD(i), DWORD(n));
            PutPoints(extra, paths[i]->GetData(), n);
            // A flag list shorter than its path is padded with line-to flags.
            for (INT_PTR k = 0; k < n; ++k)
                extra.push_back(k < flags[i]->GetSize() ? (*flags[i])[k] : BYTE(PF_LINETO));
        }
        // A null array counts as empty, so the stored count always matches the bytes that follow.
        const int nConn = m_pConnPoints ? m_nConnPoints : 0;
        block.SetDword(16, DWORD(m_extraPoints.GetSize()));
        block.SetDword(20, DWORD(nConn));
        block.SetDword(24, DWORD(m_attachments.GetSize()));
        PutPoints(extra, m_extraPoints.GetData(), m_extraPoints.GetSize());
        PutPoints(extra, m_pConnPoints, nConn);
        for (INT_PTR i = 0; i < m_attachments.GetSize(); ++i) {
            PutLong(extra, LONG(m_attachments[i].key));
            PutLong(extra, LONG(m_attachments[i].value));
        }
        if (!extra.empty()) block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }
    block.Read(ar, kTemplateSize, IDS_ERR_READ_TEMPLATE);
    DWORD n[6];
    for (DWORD i = 0; i < 6; ++i) n[i] = block.GetDword(4 + 4 * i);
    // The counts come from the file: together they must describe exactly the variable part.
    const unsigned long long need = (0ull + n[0] + n[1] + n[2]) * 9 + (0ull + n[3] + n[4] + n[5]) * 8;
    // The sum is formed in 64 bits, because in 32 bits a count of 0x20000000 times 8 would wrap to
    // 0 and pass. Four stroke points and two connection points need 4 * 9 + 2 * 8 = 52 bytes. The
    // reads below have no bounds check of their own and rely on this equality.
    if (need != block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_TEMPLATE);
    }
    TLFieldReader in(block);
    TemplateFields(in, *this);
    const BYTE* e = block.Extra();
    // One position runs through all the lists, so each read starts where the one before it
    // stopped.
    DWORD pos = 0;
    ReadPath(e, &pos, n[0], m_strokePoints, m_strokeFlags);
    ReadPath(e, &pos, n[1], m_fillPoints, m_fillFlags);
    ReadPath(e, &pos, n[2], m_hatchPoints, m_hatchFlags);
    m_extraPoints.RemoveAll();
    m_extraPoints.SetSize(INT_PTR(n[3]), -1);
    if (n[3]) TakePoints(e, &pos, m_extraPoints.GetData(), n[3]);
    // The object may already hold connection points, so the old array is freed before the pointer
    // is reused.
    delete[] m_pConnPoints;
    m_pConnPoints = nullptr;
    m_nConnPoints = 0;
    if (n[4]) {
        m_pConnPoints = new POINT[n[4]];
        TakePoints(e, &pos, m_pConnPoints, n[4]);
        m_nConnPoints = int(n[4]);
    }
    // Each attachment takes 8 bytes, the key first and then the value, as they were written.
    m_attachments.RemoveAll();
    m_attachments.SetSize(INT_PTR(n[5]), -1);
    for (DWORD i = 0; i < n[5]; ++i, pos += 8)
        m_attachments[INT_PTR(i)] = {DWORD(LongAt(e + pos)), DWORD(LongAt(e + pos + 4))};
}
