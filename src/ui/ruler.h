// The ruler bar over the view: a horizontal one along the top and a vertical one along the left.
// Both show a scale in the ruler unit from the edge of the current page with the margins shaded; the
// horizontal one also shows the caret paragraph's indents and tab stops as markers the pen drags.
// A drag that starts off the markers draws a guide line onto the page; a right press opens the unit
// or tab-kind menu.
#pragma once

#include <functional>

#include "model/format/para_att.h"
#include "platform/afx/control_bar.h"

class CDC;
class CMenu;
class CTalRuler;
class TLPage;
class TLTalOp;

// The block the ruler and the paragraph attribute exchange (TLParaAtt::ToRulerInfo and back);
// positions are twips from the start of the text band.
struct TLRulerInfo {
    enum {
        kFirstLine = 0,  // start of the first line
        kRight = 1,      // right indent from the band's end
        kLeftLess = 2,   // left indent minus the first-line position
        kTabPos = 3,     // ten positions
        kTabCount = 13,
        kTabKind = 14,  // ten kinds 0..4
        kTabStep = 24,
    };
    int m_nWord[RULERINFO_COUNT];
};

// The block both rulers share.
extern TLRulerInfo g_RulerInfo;

// Marker kinds: the five tab kinds, then the indent shapes.
enum {
    RULER_TAB_LEFT = 0,
    RULER_TAB_RIGHT = 1,
    RULER_TAB_CENTER = 2,
    RULER_TAB_DECIMAL = 3,
    RULER_TAB_BAR = 4,
    RULER_MARK_FIRSTLINE = 5,
    RULER_MARK_LEFT = 6,
    RULER_MARK_RIGHT = 7,
    RULER_MARK_LEFTBOX = 8,
    RULER_MARK_KINDS = 9,
};

// What a drag of either ruler is doing; one at a time for both rulers.
enum { RULER_DRAG_NONE = 0, RULER_DRAG_MARKER = 1, RULER_DRAG_HGUIDE = 2, RULER_DRAG_VGUIDE = 3 };

struct TLRulerDrag {
    int m_nMode = RULER_DRAG_NONE;
    int m_nLower = 0;  // limits of the dragged marker, twips
    int m_nUpper = 0;
    // The guide line being dragged: the pointer in the client pixels of the ruler it came from.
    CTalRuler* m_pGuideRuler = nullptr;
    POINT m_ptGuide = {0, 0};
    // The idle update asked for the synchronisation (a paint's own one does not invalidate).
    BOOL m_bSyncAsked = FALSE;
};
extern TLRulerDrag g_RulerDrag;
// The tab kind a press on the scale gives a new stop (0..4).
extern int g_nRulerTabKind;

// A marker on the horizontal ruler: a position in twips from the page's left edge and a top in
// pixels below the ruler's origin.
class CTalRulerMarker {
  public:
    CTalRulerMarker(int kind, int top) : m_nTop(top), m_nKind(kind) {}
    virtual ~CTalRulerMarker() = default;

    virtual BOOL HitTest(int x, int y);
    // The bitmap centred on the position.
    virtual void Draw(CDC* pDC);
    // The bitmap of the kind as a masked sprite at x - width / 2, y.
    virtual void DrawAt(CDC* pDC, int x, int y);
    // Moves the marker, invalidating its old and new places.
    virtual void SetPosition(int twips);
    // SetPosition within the drag limits; a marker whose limits crossed stays where it is.
    virtual void TrackTo(int twips, BOOL bInside);
    virtual void SetTop(int y) { m_nTop = y; }
    virtual void SetRuler(CTalRuler* ruler) { m_pRuler = ruler; }

    // Its rectangle in the ruler's client pixels.
    RECT GetRect() const;

    int m_nTop;
    int m_nPos = 0;
    int m_nKind;
    CTalRuler* m_pRuler = nullptr;
};

// The left indent: a box under a triangle. Dragging the box takes the first-line marker along.
class CTalIndentMarkerPair : public CTalRulerMarker {
  public:
    CTalIndentMarkerPair(CTalRulerMarker* firstLine)
        : CTalRulerMarker(RULER_MARK_LEFTBOX, 17), m_triangle(RULER_MARK_LEFT, 9), m_pFirstLine(firstLine) {}

    BOOL HitTest(int x, int y) override;
    void Draw(CDC* pDC) override;
    void SetPosition(int twips) override;
    void SetTop(int y) override;
    void SetRuler(CTalRuler* ruler) override;

    CTalRulerMarker m_triangle;
    CTalRulerMarker* m_pFirstLine;
    BOOL m_bLinked = FALSE;
};

// A tab stop; position 0 means the slot is free.
class CTalTabMarker : public CTalRulerMarker {
  public:
    CTalTabMarker() : CTalRulerMarker(RULER_TAB_LEFT, 10) {}
    BOOL HitTest(int x, int y) override;
    // Off the band the stop goes to the lower limit, which drops it at the release.
    void TrackTo(int twips, BOOL bInside) override;
};

class CTalRuler : public CControlBar {
    DECLARE_DYNAMIC(CTalRuler)
  public:
    enum { kHorizontal = 0, kVertical = 1 };
    // The bar's height (horizontal) and width (vertical) in pixels.
    enum { kThickness = 29 };
    enum { kTabCount = 10 };

    CTalRuler();
    ~CTalRuler() override;
    // A child of pParent owned by pOwnerView; FALSE when the window cannot be made.
    BOOL Create(CWnd* pOwnerView, CWnd* pParent, DWORD dwStyle, UINT nID, int nOrientation);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void ShowBar();
    void HideBar();
    // x and y in twips from the current page's top-left corner.
    void MoveCaretMark(int x, int y);
    void HideCaretMark();
    // Reads the view's current page and the caret paragraph and brings the ruler up to date.
    virtual void SyncWithCaret();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL LoadPopupMenu(CMenu* menu, UINT nID);
    // Checks the present unit or tab kind in the first submenu of a ruler menu.
    static void MarkMenuChoice(HMENU popup);

    int GetOrientation() const { return m_bVertical ? kVertical : kHorizontal; }

    // Twips to pixels along the ruler and back (a pointer position from the page origin).
    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;
    // The page's edge in the ruler's client pixels, along the ruler.
    int Origin() const { return m_bVertical ? m_cyTopBorder : m_cxLeftBorder; }
    int TextWidth() const;
    // The caret mark drawn with XOR: a second call erases it.
    void DrawCaretMark(CDC* pDC);

    // Calls fn for each ruler of the view.
    static void ForEachRuler(CWnd* view, const std::function<void(CTalRuler*)>& fn);

    CTalRulerMarker m_firstLine;
    CTalIndentMarkerPair m_leftIndent;
    CTalRulerMarker m_rightIndent;
    CTalTabMarker m_tabs[kTabCount];
    SIZE m_szPage = {0, 0};
    RECT m_rcMargin = {0, 0, 0, 0};  // left, top, right, bottom margins in twips
    int m_nZoom = 100;
    int m_nResX;
    int m_nResY;
    CTalRulerMarker* m_pTarget = nullptr;
    CWnd* m_pView = nullptr;
    BYTE m_nUnit = 1;
    BYTE m_bVertical = 0;
    BYTE m_bParaMarkers = 0;
    BYTE m_nTabKind = 0;
    BOOL m_bCaretMark = FALSE;
    POINT m_ptCaretMark = {-1, -1};

  protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    // A drag whose capture is taken away ends without changing anything.
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

  private:
    TLTalOp* ViewOp() const;
    // The page of the view under point (ruler client pixels), nullptr over none; *pDoc is the
    // point in the page's document units.
    TLPage* PageAtPoint(TLTalOp* op, CPoint point, POINT* pDoc) const;
    // Puts a marker at a position: moved with invalidation for the idle update, set quietly for a
    // paint.
    void PlaceMarker(CTalRulerMarker* marker, int twips);
    // Painting, one step each.
    void DrawScale(HDC hdc, const RECT& client);
    void DrawTicks(HDC hdc);
    void DrawCornerBox(HDC hdc);
    void DrawParaMarkers(CDC* pDC);
    // Maps (along, across) on the ruler to client (x, y).
    POINT Pt(int along, int across) const;
    RECT Rc(int along0, int across0, int along1, int across1) const;

    // Editing.
    void StartGuideDrag(CPoint point);
    void SetDragLimits();
    void Track(CPoint point);
    void ApplyMarkers();
    void AddGuide(CPoint point);
    void ShowDragLine(BOOL bShow);
    void HideRulers();

    BOOL m_bDragLine = FALSE;  // the drag line is drawn on the view
    int m_nDragLineMode = RULER_DRAG_NONE;
    RECT m_rcDragView = {0, 0, 0, 0};
    POINT m_ptDragLine = {0, 0};  // where it was drawn, view pixels
};
