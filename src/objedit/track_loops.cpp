// The rubber-band loops that collect the points of a new object while the pen draws it, and the
// tracking rectangles and proportional constraint of frame moves and resizes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/same_point.h"
#include "model/base/rect_union.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shapes/linker.h"

// Runs the modal pen loops that build a new object's points, and computes the rectangles and
// proportions used while frames are dragged. The three loops share the caller's TLTrackState: each
// starts from its m_ptDoc, takes one message per TrackMouseModal call, converts it to page
// coordinates and gathers the result in m_Points. They return 1 with at least two points; a
// cancelled loop empties the list and returns 0. Feedback is drawn in XOR, so whatever is on
// screen must be drawn again with the same points, pen and scroll position to vanish. The frame
// helpers at the end work with the globals g_TrackRects, in screen coordinates, and g_ptTrack, the
// fixed point of a proportional drag.
TLTrackRects g_TrackRects = {{0, 0, 0, 0}, {0, 0, 0, 0}};

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
// Pixels the view scrolls by while the pen is outside it.
const int kScrollStep = 0x30;

// The settings' centre-drawing byte: frames are created from their centre, as with Ctrl held.
BOOL IsCentreDrawingOn() {
    return g_AppEnv.GetByte(ENV_CENTRE_DRAW) != 0;
}

// The limit itself is outside and each axis is tested on its own: with tol 4, an offset of (3, 3)
// is within and (4, 0) is not.
BOOL WithinTolerance(const POINT& a, const POINT& b, int tol) {
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol;
}

// Draws the segment or outline a-b once in the given one-pixel pen (XOR: twice erases it).
void DrawWithPen(TLTalOp* op, HDC hdc, const TLPage* page, const POINT& a, const POINT& b, int style,
                 COLORREF color) {
    HPEN pen = CreatePen(style, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    op->DrawTrackShape(hdc, page, &a, &b);
    // The pen has to leave the DC before it is deleted, since GDI does not delete an object that
    // is still selected.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// Draws (or erases) the fixed segments of the point list.
void DrawPolyline(TLTalOp* op, HDC hdc, const TLPage* page, const TLTrackState* st) {
    // Dotted black is the style in which EventCreatePolyType leaves its fixed segments, so one
    // call here erases them all. A segment left in another style would not cancel out.
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(hdc, pen);
    op->DrawTrackPolyline(hdc, page, st);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// Sets XOR drawing and a hollow brush for the life of a loop, so outlines are not filled, and puts
// back the old settings on every return path. The members are initialised in the order they are
// declared, so hdc comes first.
struct XorScope {
    XorScope(HDC h)
        : hdc(h), rop(SetROP2(h, R2_XORPEN)), brush(SelectObject(h, GetStockObject(NULL_BRUSH))) {}
    ~XorScope() {
        SelectObject(hdc, brush);
        SetROP2(hdc, rop);
    }
    HDC hdc;
    int rop;
    HGDIOBJ brush;
};

}  // namespace

// S is the press point, M the corner under the pen and A the corner opposite it, which equals S
// unless the box is drawn from its centre. With bSquareCue the outline turns solid while width and
// height are equal. The result is two points, A and M, or none after a cancel.
int TLTalOp::TrackCreateBox(HDC hdc, TLTrackState* st, BOOL bSquareCue) {
    TLPage* page = st->m_pPage;
    if (!page || !hdc) return 0;
    XorScope xorScope(hdc);
    const int tol = g_nHitTolerance;
    POINT S = st->m_ptDoc;
    SnapToGuides(page, &S, FALSE);
    POINT M = S;
    POINT A = S;
    POINT prevM = S;
    POINT prevA = S;
    BOOL drawnSolid = FALSE;
    st->m_Points.ResetTo(S);
    const float ratio = m_nMode == MODE_TEMPLATE_FIXED ? GetTemplateAspect() : 1.0f;
    BOOL cancelled = FALSE;
    for (;;) {
        st->m_bDrawn = 0;
        st->m_nKeyEnd = 0;
        BOOL doubleTap = FALSE;
        BOOL tapDone = FALSE;
        for (;;) {
            // The program ending cancels, as Escape does.
            if (!TrackMouseModal(st)) {
                cancelled = TRUE;
                break;
            }
            if (st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
                cancelled = TRUE;
                break;
            }
            if (st->m_nKeyEnd == TRACK_KEY_ENTER) {
                // Enter does not end a box. The flag is cleared so that the next message is not
                // taken for another Enter.
                st->m_nKeyEnd = 0;
                continue;
            }
            st->m_ptClient = st->m_ptDoc = st->m_ptMsg;
            ScreenPointToDoc(page, &st->m_ptDoc);
            M = st->m_ptDoc;
            SnapToGuides(page, &M, FALSE);
            A = S;
            if (m_nMode == MODE_TEMPLATE_FIXED) {
                // Only the horizontal distance sets the size; the vertical position just chooses
                // whether the box goes up or down from S. With a ratio of 0.5 and a width of 101,
                // the height is int(50.5 + 0.5) = 51.
                const int w = std::abs(M.x - S.x);
                const int h = int(double(float(w) * ratio) + 0.5);
                M.y = S.y > M.y ? S.y - h : S.y + h;
            } else if ((st->m_nMsgFlags & MK_SHIFT) && m_nMode != MODE_SELECT) {
                // Shift makes a square from the shorter distance. From S (100, 100) with the pen
                // at (150, 130), dx is 50 and dy is 30, so M becomes (130, 130).
                const int dx = std::abs(S.x - M.x);
                const int dy = std::abs(S.y - M.y);
                if (dx > dy)
                    M.x = M.x < S.x ? S.x - dy : S.x + dy;
                else
                    M.y = M.y < S.y ? S.y - dx : S.y + dx;
            }
            // Mirrors M through S: S (100, 100) and M (130, 120) give A (70, 80). This must follow
            // the Shift and template adjustments, so that both corners get the adjusted size, and
            // precede the clamping of both corners to the page.
            if (IsCentreDrawingOn() || (st->m_nMsgFlags & MK_CONTROL)) A = {2 * S.x - M.x, 2 * S.y - M.y};
            page->ClampPoint(&A);
            page->ClampPoint(&M);
            if (st->m_Points.GetSize() == 1 && !st->m_bDrawn && m_nMode != MODE_SELECT) {
                if (st->m_nMsg == WM_LBUTTONUP && m_nMode == MODE_TEXTBOX) {
                    // A tap makes a text box of the default size.
                    st->m_Points.Add(M);
                    tapDone = TRUE;
                    break;
                }
                if (st->m_nMsg == WM_LBUTTONDBLCLK) {
                    doubleTap = TRUE;
                    cancelled = TRUE;
                    break;
                }
                // Until an outline has been drawn, small movements are ignored, and so is a
                // release: after a tap the loop goes on and the box can be finished with a second
                // tap. Once something is drawn the tolerance no longer applies.
                if (WithinTolerance(M, prevM, tol)) continue;
            }
            if (!SamePoint(A, prevA) || !SamePoint(M, prevM)) {
                // The old outline is erased before any scrolling and the new one drawn after it.
                // prevA, prevM and drawnSolid record exactly what is on screen, so they may change
                // only together with a draw.
                if (st->m_bDrawn)
                    DrawWithPen(this, hdc, page, prevA, prevM, drawnSolid ? PS_SOLID : PS_DOT, kBlack);
                st->m_bDrawn = 1;
                POINT client = M;
                DocPointToScreen(page, &client);
                if (!IsPointInClient(&client, 0, 0)) ScrollToPoint(hdc, &client, kScrollStep, -1);
                drawnSolid = bSquareCue && std::abs(A.x - M.x) == std::abs(A.y - M.y);
                DrawWithPen(this, hdc, page, A, M, drawnSolid ? PS_SOLID : PS_DOT, kBlack);
                prevA = A;
                prevM = M;
            }
            if (st->m_nMsg == WM_LBUTTONUP || st->m_nMsg == WM_LBUTTONDBLCLK) break;
            if (st->m_nMsg == WM_RBUTTONDOWN) {
                cancelled = TRUE;
                break;
            }
        }
        if (tapDone) break;
        // Takes the last outline off the screen, after a cancel as well as after a finished box.
        if (st->m_bDrawn) DrawWithPen(this, hdc, page, prevA, prevM, drawnSolid ? PS_SOLID : PS_DOT, kBlack);
        if (cancelled || doubleTap) break;
        // When drawn from the centre, the press point is not a corner, so the mirrored corner
        // replaces it as the first point.
        if (!SamePoint(A, S)) st->m_Points[0] = A;
        st->m_Points.Add(M);
        if (st->m_Points.GetSize() > 1 || m_nMode == MODE_SELECT) break;
    }
    if (cancelled) {
        st->m_Points.RemoveAll();
        return 0;
    }
    return st->m_Points.GetSize() >= 2 ? 1 : 0;
}

// Each pass of the outer loop tracks one segment, from the last fixed point L to the pen. Modes 3
// and 13 finish with a single segment and mode 11 with three points. Modes 7, 8 and 10 go on until
// a double tap or a tap that adds no point, and mode 8 also ends when the pen returns to the
// start. Enter finishes any of them with the points gathered so far.
int TLTalOp::EventCreatePolyType(HDC hdc, TLTrackState* st) {
    const int mode = m_nMode;
    const BOOL polyMode = mode == 3 || mode == 7 || mode == 8 || mode == 10 || mode == 11 || mode == 13;
    TLPage* page = st->m_pPage;
    if (!polyMode || m_nTool != 0 || !page || !hdc) return 0;
    XorScope xorScope(hdc);
    const int tol = g_nHitTolerance;
    const BOOL straight = mode == 3 || mode == 7 || mode == 8;
    const BOOL segmentOnly = mode == 3 || mode == 13;
    POINT S = st->m_ptDoc;
    SnapToGuides(page, &S, FALSE);
    // The start target of mode 8, used both for drawing it and for the closing test. With tol 4
    // and S (100, 100) it spans 96 to 104 on each axis.
    const RECT Q = {S.x - tol, S.y - tol, S.x + tol, S.y + tol};
    // In XOR like the outlines; the views repaint it away at the end.
    auto drawTarget = [&]() {
        RECT r = Q;
        DocRectToScreen(page, &r);
        HBRUSH brush = CreateSolidBrush(kRed);
        HGDIOBJ old = SelectObject(hdc, brush);
        PatBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
        SelectObject(hdc, old);
        DeleteObject(brush);
    };
    if (mode == 8) drawTarget();
    st->m_Points.ResetTo(S);
    BOOL cancelled = FALSE;
    BOOL finished = FALSE;
    for (int click = 1; !finished && !cancelled; ++click) {
        const POINT L = st->m_Points.Back();
        POINT E = L;
        POINT M = L;
        POINT prevE = L;
        POINT prevM = L;
        int drawnStyle = PS_DOT;
        COLORREF drawnColor = kBlack;
        st->m_bDrawn = 0;
        st->m_nKeyEnd = 0;
        BOOL rightCancel = FALSE;
        BOOL doubleTap = FALSE;
        BOOL quit = FALSE;
        for (;;) {
            if (!TrackMouseModal(st)) {
                quit = TRUE;
                break;
            }
            // A key leaves E and M at the last pen position. A segment still being drawn is
            // therefore added below before Enter finishes the shape.
            if (st->m_nKeyEnd) break;
            st->m_ptClient = st->m_ptDoc = st->m_ptMsg;
            ScreenPointToDoc(page, &st->m_ptDoc);
            M = st->m_ptDoc;
            SnapToGuides(page, &M, FALSE);
            E = L;
            if (st->m_nMsgFlags & MK_SHIFT) {
                const int dx = std::abs(M.x - L.x);
                const int dy = std::abs(M.y - L.y);
                // Shift holds the segment to an axis when one distance is more than twice the
                // other, and otherwise to 45 degrees using the shorter one. Distances of 50 and 20
                // give 70 < 90, so the segment is horizontal; 50 and 30 give 80 against 60, so M.x
                // moves to 30 from L.x.
                if (dx + dy < 3 * std::abs(dx - dy)) {
                    if (dx > dy)
                        M.y = L.y;
                    else
                        M.x = L.x;
                } else if (dx <= dy) {
                    M.y = M.y < L.y ? L.y - dx : L.y + dx;
                } else {
                    M.x = M.x < L.x ? L.x - dy : L.x + dy;
                }
            }
            if (mode == 3 && (IsCentreDrawingOn() || (st->m_nMsgFlags & MK_CONTROL)))
                E = {2 * L.x - M.x, 2 * L.y - M.y};
            page->ClampPoint(&E);
            page->ClampPoint(&M);
            if (mode == 13) {
                POINT client = M;
                DocPointToScreen(page, &client);
                int findMode = 1;
                // Looked up at the adjusted and clamped end of the segment, not at the raw pen
                // position, so the target belongs to the point that will be stored. m_pLinkTarget
                // keeps the answer for the last position.
                st->m_pLinkTarget = FindObjectFrameAt(page, &client, &findMode);
            }
            if (st->m_Points.GetSize() == 1 && !st->m_bDrawn) {
                if (st->m_nMsg == WM_LBUTTONDBLCLK) {
                    doubleTap = TRUE;
                    break;
                }
                // Only the first segment has this threshold. The release of the opening tap is
                // passed over, so the segment can either be dragged or be ended by a later tap.
                if (WithinTolerance(M, prevM, tol)) continue;
            }
            if (!SamePoint(E, prevE) || !SamePoint(M, prevM)) {
                if (st->m_bDrawn) DrawWithPen(this, hdc, page, prevE, prevM, drawnStyle, drawnColor);
                st->m_bDrawn = 1;
                POINT client = M;
                DocPointToScreen(page, &client);
                if (!IsPointInClient(&client, 0, 0)) {
                    // The fixed segments are on screen too, so they are erased at the old scroll
                    // position and drawn again at the new one. The moving segment is already
                    // erased at this point.
                    DrawPolyline(this, hdc, page, st);
                    ScrollToPoint(hdc, &client, kScrollStep, -1);
                    DrawPolyline(this, hdc, page, st);
                }
                // A horizontal or vertical segment shows in solid cyan in modes 3, 7 and 8. The
                // style and colour are kept for the call that erases it.
                const BOOL onAxis = E.x == M.x || E.y == M.y;
                drawnStyle = straight && onAxis ? PS_SOLID : PS_DOT;
                drawnColor = straight && onAxis ? kCyan : kBlack;
                DrawWithPen(this, hdc, page, E, M, drawnStyle, drawnColor);
                prevE = E;
                prevM = M;
            }
            if (st->m_nMsg == WM_LBUTTONUP || st->m_nMsg == WM_LBUTTONDBLCLK) {
                doubleTap = st->m_nMsg == WM_LBUTTONDBLCLK;
                break;
            }
            if (st->m_nMsg == WM_RBUTTONDOWN) {
                rightCancel = TRUE;
                break;
            }
        }
        // The segment of this click becomes part of the polyline (modes 3 and 13 only erase it).
        if (st->m_bDrawn) DrawWithPen(this, hdc, page, prevE, prevM, drawnStyle, drawnColor);
        if (mode == 13) {
            // The shapes take the marks of their connection points away.
            int hide = 0;
            FindObjectFrameAt(page, nullptr, &hide);
        }
        // Closing needs a second fixed point, so the first segment cannot close the shape by
        // staying near its start. The closing position is not added, which keeps the list from
        // repeating the start point.
        const BOOL closes = mode == 8 && M.x >= Q.left && M.x <= Q.right && M.y >= Q.top && M.y <= Q.bottom &&
                            st->m_Points.GetSize() > 1;
        const BOOL moved = !SamePoint(E, M) && st->m_bDrawn;
        if (moved) {
            if (!SamePoint(E, L)) st->m_Points[0] = E;
            if (!closes) st->m_Points.Add(M);
        }
        // The segment was erased in its cue style and comes back in dotted black, the only style
        // DrawPolyline can erase. A closing segment is left out because its end is not in the
        // list.
        if (!segmentOnly && moved && !closes) {
            // The fixed segment stays on screen as part of the polyline.
            DrawWithPen(this, hdc, page, st->m_Points[st->m_Points.GetSize() - 2], M, PS_DOT, kBlack);
        }
        // The program ending cancels, as Escape does.
        const BOOL escape = st->m_nKeyEnd == TRACK_KEY_ESCAPE || quit;
        const BOOL enter = st->m_nKeyEnd == TRACK_KEY_ENTER;
        // Escape is tested first, so it cancels even when the segment just added would complete
        // the shape. Modes 3 and 13 have no fixed segments on screen to erase.
        if (escape) {
            if (!segmentOnly) DrawPolyline(this, hdc, page, st);
            cancelled = TRUE;
        } else if (closes || enter) {
            if (!segmentOnly) DrawPolyline(this, hdc, page, st);
            finished = TRUE;
        } else if (segmentOnly && st->m_Points.GetSize() >= 2) {
            finished = TRUE;
        } else if (mode == 11 && st->m_Points.GetSize() >= 3) {
            DrawPolyline(this, hdc, page, st);
            finished = TRUE;
        } else if ((mode == 7 || mode == 8 || mode == 10) && ((click > 1 && !moved) || doubleTap)) {
            // A double tap that also moved has already had its end point added above, so the shape
            // includes it.
            DrawPolyline(this, hdc, page, st);
            finished = TRUE;
        } else if (rightCancel) {
            if (mode != 3) DrawPolyline(this, hdc, page, st);
            cancelled = TRUE;
        }
    }
    if (mode == 8) {
        RECT r = Q;
        DocRectToScreen(page, &r);
        InflateRect(&r, 20, 20);
        InvalidateView(&r);
        // Every view of the document may show the target.
        ScreenRectToDoc(page, &r);
        // The view gets a pointer to the local r, which is valid only during this call.
        if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, LPARAM(&r), page);
    }
    if (cancelled) {
        st->m_Points.RemoveAll();
        return 0;
    }
    return st->m_Points.GetSize() >= 2 ? 1 : 0;
}

// Adds a point for each message whose clamped position differs from the last, with no snapping and
// no tap threshold. The dotted pen stays selected throughout, so the segments drawn one by one and
// the whole polyline match and cancel out.
int TLTalOp::TrackFreehand(HDC hdc, TLTrackState* st) {
    TLPage* page = st->m_pPage;
    if (m_nMode != 12 || !page || !hdc) return 0;
    XorScope xorScope(hdc);
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    POINT last = st->m_ptDoc;
    st->m_Points.ResetTo(last);
    BOOL cancelled = FALSE;
    st->m_nKeyEnd = 0;
    for (;;) {
        // The program ending cancels, as Escape does.
        if (!TrackMouseModal(st) || st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = TRUE;
            break;
        }
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) {
            st->m_nKeyEnd = 0;
            continue;
        }
        st->m_bDrawn = 1;
        POINT pt = st->m_ptMsg;
        ScreenPointToDoc(page, &pt);
        page->ClampPoint(&pt);
        if (!SamePoint(pt, last)) {
            POINT client = pt;
            DocPointToScreen(page, &client);
            if (!IsPointInClient(&client, 0, 0)) {
                // The new point is not in the list yet, so this erases and redraws just the
                // segments already on screen.
                DrawTrackPolyline(hdc, page, st);
                ScrollToPoint(hdc, &client, kScrollStep, -1);
                DrawTrackPolyline(hdc, page, st);
            }
            DrawTrackShape(hdc, page, &last, &pt);
            st->m_Points.Add(pt);
            last = pt;
        }
        // Tested after the point is added, so the place where the pen lifts belongs to the curve.
        if (st->m_nMsg == WM_LBUTTONUP) break;
    }
    DrawTrackPolyline(hdc, page, st);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    if (cancelled) {
        st->m_Points.RemoveAll();
        return 0;
    }
    return st->m_Points.GetSize() >= 2 ? 1 : 0;
}

// Gives height divided by width, by which TrackCreateBox multiplies the width: template 0 gives
// 4/6, so a width of 300 makes a height of 200. The ranges do not overlap, and a number in none of
// them, such as 25, gets 1.0.
float TLTalOp::GetTemplateAspect() const {
    const int t = m_nTemplate;
    // The casts come before the division; in integers 4 / 6 would be 0.
    auto ratio = [](int a, int b) { return float(a) / float(b); };
    if ((t >= 0 && t <= 8) || t == 10 || t == 14 || (t >= 17 && t <= 23)) return ratio(4, 6);
    if (t == 9) return ratio(4, 8);
    if (t == 11 || t == 12 || (t >= 26 && t <= 35)) return ratio(4, 4);
    if (t == 13) return ratio(4, 7);
    if (t == 15 || t == 16) return ratio(3, 6);
    if (t == 24 || (t >= 100 && t <= 103)) return ratio(2, 6);
    if (t >= 104 && t <= 106) return ratio(10, 7);
    if (t >= 200 && t <= 219) return ratio(4, 4);
    if (t >= 305 && t <= 312) return ratio(5, 5);
    if (t >= 313 && t <= 316) return ratio(7, 6);
    if (t == 339 || t == 340) return ratio(9, 5);
    if (t >= 401 && t <= 406) return ratio(4, 4);
    return 1.0f;
}

// Clears dead connections before measuring. FillTrackRects is const and only passes over ids it
// cannot find.
void TLTalOp::InitTrackRects(TLSelectionSet* sel, TLSelectionNode* node) {
    FreeLostConnectorEnds(sel);
    FillTrackRects(sel, node);
}

// Fills rcFrame from node and rcSelection from sel. Either may be null, and its rectangle then
// keeps its old value. A node without a frame or page ends the call before the selection is
// measured.
void TLTalOp::FillTrackRects(TLSelectionSet* sel, TLSelectionNode* node) const {
    if (node) {
        TLFrame* f = node->m_pFrame;
        if (!f || !f->m_pPage) return;
        RECT r = f->m_rect;
        DocRectToScreen(f->m_pPage, &r);
        g_TrackRects.rcFrame = r;
    }
    if (!sel) return;
    TLRectUnion joined;
    auto joinFrame = [&](const TLFrame* f) {
        RECT r = f->m_rect;
        DocRectToScreen(f->m_pPage, &r);
        joined.Add(r);
    };
    for (TLSelectionNode* n = sel->GetFirst(); n; n = sel->GetNext(n)) {
        TLFrame* f = n->m_pFrame;
        if (!f || !f->m_pPage) continue;
        joinFrame(f);
        // A connector takes in the frames it joins.
        TLLinker* linker =
            f->m_nKind == FRAME_LINKER && m_pDoc ? dynamic_cast<TLLinker*>(f->EnsureContent()) : nullptr;
        for (BOOL bEnd : {FALSE, TRUE}) {
            const DWORD id = linker ? linker->GetConnectedId(bEnd) : 0;
            const TLFrame* end = id ? TE::FindFrameById(m_pDoc, id) : nullptr;
            if (end && end->m_pPage) joinFrame(end);
        }
    }
    const RECT& u = joined.rect;
    // One pixel is added on each side: a union of (10, 20, 50, 60) becomes (9, 19, 51, 61).
    g_TrackRects.rcSelection = {u.left - 1, u.top - 1, u.right + 1, u.bottom + 1};
}

// Looks at both ends of each selected connector and clears an id that no longer finds a frame in
// the document. An id of 0 means the end is not connected and is left alone.
void TLTalOp::FreeLostConnectorEnds(TLSelectionSet* sel) {
    if (!sel || !m_pDoc) return;
    for (TLSelectionNode* n = sel->GetFirst(); n; n = sel->GetNext(n)) {
        TLFrame* f = n->m_pFrame;
        if (!f || !f->m_pPage || f->m_nKind != FRAME_LINKER) continue;
        auto* linker = dynamic_cast<TLLinker*>(f->EnsureContent());
        for (BOOL bEnd : {FALSE, TRUE}) {
            const DWORD id = linker ? linker->GetConnectedId(bEnd) : 0;
            if (id && !TE::FindFrameById(m_pDoc, id)) linker->ClearConnectedId(bEnd);
        }
    }
}

// Keeps the proportions that the corner (x0, y0) had to the fixed point g_ptTrack, by pulling in
// the axis that was stretched more. Handles 5 to 8 move freely.
void TLTalOp::ConstrainDragPoint(int handle, int x0, int y0, int* x, int* y) const {
    if (handle >= 5 && handle <= 8) return;
    const int ax = g_ptTrack.x;
    const int ay = g_ptTrack.y;
    // Avoids dividing by zero when the corner started level with the fixed point. The coordinate
    // is held there and the other one is left as dragged.
    if (x0 == ax || *x == ax) {
        *x = ax;
        return;
    }
    if (y0 == ay || *y == ay) {
        *y = ay;
        return;
    }
    const float sx = float(*x - ax) / float(x0 - ax);
    const float sy = float(*y - ay) / float(y0 - ay);
    // The pen has crossed the fixed point on one axis only. The factor taken from the other axis
    // then changes sign, so the adjusted coordinate stays on the pen's side.
    const BOOL opposite = (sx < 0) != (sy < 0);
    if (std::fabs(double(sx)) > std::fabs(double(sy))) {
        // With the fixed point at (0, 0), a start of (100, 50) and the pen at (200, 75), sx is 2
        // and sy is 1.5, so x becomes 150 and y stays 75. At (-200, 75) the factor is -1.5 and x
        // becomes -150.
        const float s = opposite ? -sy : sy;
        *x = int(float(x0 - ax) * s + float(ax));
    } else {
        const float s = opposite ? -sx : sx;
        *y = int(float(y0 - ay) * s + float(ay));
    }
}
