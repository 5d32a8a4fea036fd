// A template's connection points and the connectors attached to them: look-ups by position and
// side, attaching and detaching, and keeping attached connectors on their points when the shape
// moves or changes.
#include <algorithm>
#include <cstdlib>

#include "model/base/error_reporter.h"
#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// The distance within which a connector end lands on a connection point, twips.
const int kAttachDistance = 30;

// Side 0 means no side, so it fails here and is not attached.
bool IsSideCode(int code) {
    return code >= 1 && code <= 4;
}

// The connector's content of a frame; nullptr for a frame of another kind.
TLLinker* ConnectorOf(TLFrame* frame) {
    if (!frame || frame->m_nKind != FRAME_LINKER) return nullptr;
    // The cast yields nullptr when the content is not a connector, so callers must test the result
    // even for a frame of the right kind.
    return dynamic_cast<TLLinker*>(frame->EnsureContent());
}

}  // namespace

POINT* TLTemplate::CopyHandlePoints(int* count) const {
    *count = m_pConnPoints ? m_nConnPoints : 0;
    // The count is forced to 0 together with the null result, so callers can loop up to it without
    // testing the pointer.
    if (*count <= 0) {
        *count = 0;
        return nullptr;
    }
    POINT* copy = new POINT[size_t(*count)];
    std::copy(m_pConnPoints, m_pConnPoints + *count, copy);
    return copy;
}

void TLTemplate::ReplaceConnectionPoints(const POINT* buffer, int n) {
    // The old array is freed before the copy, so buffer must not point into it. With no buffer or
    // no positive count the template is left without points.
    delete[] m_pConnPoints;
    m_pConnPoints = nullptr;
    m_nConnPoints = 0;
    if (!buffer || n <= 0) return;
    m_pConnPoints = new POINT[size_t(n)];
    std::copy(buffer, buffer + n, m_pConnPoints);
    m_nConnPoints = n;
}

int TLTemplate::GetHandlePoint(int i, POINT* out) const {
    // The index wraps at four before the range check: 6 reads point 2, while with only three
    // points 3 and 7 both fail. On failure out is not written.
    if (i < 0 || !m_pConnPoints || i % 4 >= m_nConnPoints) return 0;
    *out = m_pConnPoints[i % 4];
    return 1;
}

int TLTemplate::GetParam(int i) const {
    if (i < 0) return -1;
    // The side is reported only for a point that exists, even though the array of codes has four
    // entries at all times.
    if (!m_pConnPoints || i % 4 >= m_nConnPoints) return 0;
    return m_nSideCodes[i % 4];
}

WORD* TLTemplate::GetParams(int* count) const {
    *count = 4;
    WORD* codes = new WORD[4];
    for (int i = 0; i < 4; ++i) codes[i] = WORD(m_nSideCodes[i]);
    return codes;
}

void TLTemplate::SetParams(const WORD* codes, int n) {
    // The count is only tested for zero, and four codes are read whatever its value, so the caller
    // must supply at least four.
    if (!codes || !n) return;
    for (int i = 0; i < 4; ++i) m_nSideCodes[i] = codes[i];
}

int TLTemplate::FindHandleNear(int x, int y, int tolerance) const {
    for (int i = 0; m_pConnPoints && i < m_nConnPoints; ++i) {
        // The test is a square, not a circle: with a tolerance of 30, a point off by 30 on both
        // axes still matches. The first match in index order wins, not the closest. Differences
        // are taken in 64 bits so that distant coordinates cannot overflow.
        if (std::abs(int64_t(x) - m_pConnPoints[i].x) <= tolerance &&
            std::abs(int64_t(y) - m_pConnPoints[i].y) <= tolerance)
            return i;
    }
    return -1;
}

int TLTemplate::FindHandle(POINT* point, int tolerance) const {
    // The point is changed only on a match, so a caller can go on using its own position after a
    // 0.
    const int i = FindHandleNear(point->x, point->y, tolerance);
    if (i < 0) return 0;
    *point = m_pConnPoints[i];
    return 1;
}

int TLTemplate::HitHandle(const TLFrame* connector, int x, int y) {
    const int i = FindHandleNear(x, y, kAttachDistance);
    if (i < 0) return 0;
    // Points after the fourth have no side.
    const int code = i < 4 ? m_nSideCodes[i] : 0;
    // A null connector makes this a pure query: the side is returned and nothing is attached.
    if (IsSideCode(code) && connector) m_attachments.Add(connector->m_nId, DWORD(code));
    return code;
}

int TLTemplate::MapHandleCode(DWORD connectorId, int code) {
    // An invalid side is refused before the list is touched.
    if (!IsSideCode(code)) return 0;
    return int(m_attachments.Add(connectorId, DWORD(code)));
}

// A negative index is stored as side 0, which the look-ups here treat as not attached. Larger
// indexes wrap at four through GetParam.
int TLTemplate::SetConnectionPoint(DWORD connectorId, int i) {
    // The attachment records the point's side, as every look-up compares sides.
    m_attachments.Add(connectorId, DWORD(GetParam(i) < 0 ? 0 : GetParam(i)));
    return 1;
}

int TLTemplate::GetConnectionPointEx(DWORD connectorId) const {
    return int(m_attachments.Lookup(connectorId));
}

int TLTemplate::DetachConnector(const TLFrame* connector) {
    return connector ? m_attachments.RemoveKey(connector->m_nId) : 0;
}

int TLTemplate::FindHandleAt(DWORD connectorId, POINT* point) const {
    const int code = GetConnectionPointEx(connectorId);
    if (!code) return 0;
    // The search stops at the fourth point because there are only four side codes to compare with.
    // The position given back is relative to the frame, as stored.
    for (int i = 0; m_pConnPoints && i < std::min(m_nConnPoints, 4); ++i) {
        if (m_nSideCodes[i] == code) {
            *point = m_pConnPoints[i];
            return 1;
        }
    }
    return 0;
}

void TLTemplate::ReleaseConnectors(TLTalOp*, TLFrame* frame) {
    if (!frame || !frame->m_pPage || !frame->m_pPage->m_pObjectFrames) return;
    TLFrameList* list = frame->m_pPage->m_pObjectFrames;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        // Connectors not attached to this shape are passed over before their content is fetched.
        if (f->m_nKind != FRAME_LINKER || !GetConnectionPointEx(f->m_nId)) continue;
        if (TLLinker* linker = ConnectorOf(f)) linker->Disconnect(frame->m_nId);
    }
}

int TLTemplate::DetachAllConnectors(CTalDoc* doc, TLFrame* frame) {
    if (!frame || frame->m_pShape != this) return 0;
    // Each pass either removes the first entry or returns, so the loop ends. On the error return,
    // entries handled earlier are already gone while the failing one and those after it stay.
    while (m_attachments.GetSize()) {
        const DWORD id = m_attachments[0].key;
        // Without a document no id can be resolved, so the list is emptied and no connector is
        // told.
        TLFrame* connector = doc ? TE::FindFrameById(doc, id) : nullptr;
        if (connector) {
            TLLinker* linker = ConnectorOf(connector);
            if (!linker) {
                g_ErrorReporter.ShowUnexpectedError(6005);
                return 0;
            }
            linker->Disconnect(frame->m_nId);
        }
        // A connector that no longer exists has nothing to let go of: its attachment just goes.
        m_attachments.RemoveAt(0);
    }
    return 1;
}

void TLTemplate::ConnectLinkers(TLTalOp* op, TLFrame* frame, DWORD skipId) {
    if (!frame || !frame->m_pPage || !frame->m_pPage->m_pObjectFrames) return;
    int count = 0;
    // The points are copied so that the frame's position can be added to them, while the stored
    // ones stay relative to the frame.
    POINT* points = CopyHandlePoints(&count);
    for (int i = 0; i < count; ++i) {
        points[i].x += frame->m_rect.left;
        points[i].y += frame->m_rect.top;
    }
    TLFrameList* list = frame->m_pPage->m_pObjectFrames;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nKind != FRAME_LINKER || f->m_nId == skipId) continue;
        TLLinker* linker = ConnectorOf(f);
        const int code = GetConnectionPointEx(f->m_nId);
        // Connectors with a link option set are left alone here, unlike in RerouteLinkers, which
        // puts back every attached one.
        if (!linker || !code || linker->GetLinkOption()) continue;
        for (int i = 0; i < std::min(count, 4); ++i)
            if (m_nSideCodes[i] == code)
                linker->AttachToFrame(op, f, frame->m_nId, points[i].x, points[i].y, code);
    }
    delete[] points;
}

void TLTemplate::UpdateLinkers(int left, int top, int right, int bottom, int rebuild) {
    const RECT rect = {left, top, right, bottom};
    // Only the size is compared, so a move from 0..1000 to 200..1200 does nothing. A rebuild
    // request or an empty stroke or fill path forces the fit even at the same size.
    if (right - left != m_rcLogical.right - m_rcLogical.left ||
        bottom - top != m_rcLogical.bottom - m_rcLogical.top || rebuild || !m_strokePoints.GetSize() ||
        !m_fillPoints.GetSize())
        MoveResizeEx(rect, rebuild);
}

void TLTemplate::RerouteLinkers(TLTalOp* op, TLFrame* frame, int left, int top, int right, int bottom,
                                int rebuild) {
    // The fit comes before the points are copied, so the connectors go to the positions of the new
    // size. It also runs for a shape whose frame has no page.
    UpdateLinkers(left, top, right, bottom, rebuild);
    if (!frame || !frame->m_pPage || !frame->m_pPage->m_pObjectFrames) return;
    int count = 0;
    POINT* points = CopyHandlePoints(&count);
    TLFrameList* list = frame->m_pPage->m_pObjectFrames;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nKind != FRAME_LINKER) continue;
        TLLinker* linker = ConnectorOf(f);
        const int code = GetConnectionPointEx(f->m_nId);
        if (!linker || !code) continue;
        // The offset is taken from the frame's own rectangle, not from left and top, so the frame
        // must already be at its new position when this is called.
        for (int i = 0; i < std::min(count, 4); ++i)
            if (m_nSideCodes[i] == code)
                linker->AttachToFrame(op, f, frame->m_nId, points[i].x + frame->m_rect.left,
                                      points[i].y + frame->m_rect.top, code);
    }
    delete[] points;
}
