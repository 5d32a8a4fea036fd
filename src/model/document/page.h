// A page: its paper, its body layout block, three frame lists (body columns, free objects, note,
// header and footer areas), its number, the master page applied to it, guide lines, header and footer
// settings and the frames its text flows around. Stored as one record and the records of its parts.
// Its drawing is the layout's (layout/page_draw.cpp, column_lines_draw.cpp, page_number_draw.cpp), its
// note areas the editing engine's (editing/note_area_rects.cpp), what goes through the operation
// context the context's (model/context/page_context.cpp); the rest is here (page.cpp, run_around.cpp).
#pragma once

#include <memory>

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLColumn;
class TLFrame;
class TLFrameList;
class TLHeaderFooter;
class TLLine;
class TLPageArray;
class TLPaperSize;
class TLRunAroundArray;
class TLSelectionSet;
struct TLDrawScale;

#define PAGE_RECORD_SIZE 436
#define MAX_GUIDES 10

// Page flags.
#define PF_MASTER_APPLIES 0x1

// TLPage::AddFrame lists.
enum TLPageList {
    PAGELIST_BODY = 0,
    PAGELIST_OBJECT = 1,
    PAGELIST_AREA = 2,
};

class TLPage : public CObject {
    DECLARE_SERIAL(TLPage)
  public:
    TLPage();
    explicit TLPage(TLPageArray* pages);
    ~TLPage() override;
    TLPage(const TLPage&) = delete;
    TLPage& operator=(const TLPage&) = delete;

    void Serialize(CArchive& ar) override;

    // Whether a page object lives at this address: a page pointer kept by something outside the
    // pages (a frame out of the document, in the undo history) may name one freed since.
    static bool IsLive(const TLPage* page);

    short GetPageNumber() const { return m_nPageNumber; }

    // Replace a list pointer (the old list stays the caller's) and place its frames on the page.
    void SetBodyFrameList(TLFrameList* list);
    void SetObjectFrameList(TLFrameList* list);
    void SetAreaFrameList(TLFrameList* list);
    BOOL AddFrame(TLFrame* frame, int which);
    void AddObjectFrame(TLFrame* frame);
    void AddObjectFrames(TLSelectionSet* selection);
    TLFrame* FindFrameById(DWORD id) const;
    TLFrame* GetFirstBodyFrame() const;
    TLFrame* GetLastBodyFrame() const;
    TLFrame* GetFirstObjectFrame() const;
    TLFrame* GetLastObjectFrame() const;
    TLFrame* GetFirstAreaFrame() const;
    // The first note-area frame (kind 18) of the area list, or nullptr.
    TLFrame* GetFirstNoteFrame() const;
    TLFrame* GetLastNoteFrame() const;
    TLFrame* GetNoteFrame(DWORD id) const;
    TLFrame* GetHeaderFrame() const;
    TLFrame* GetFooterFrame() const;
    // First (last) text line of the body frames in list order (from the end).
    TLLine* GetFirstLine() const;
    TLLine* GetLastLine() const;
    BOOL IsEmpty(BOOL checkText) const;
    // Builds the body column frames from the column block in column-number order; the first body
    // frame, or nullptr when the block has no column.
    TLFrame* BuildColumnFrames();
    // Moves the far edge of the last column group's body frames (those reaching furthest) to limit: the
    // bottom edge, or the left edge for a vertical column block.
    void AdjustBodyFrames(int limit);
    // Moves the note areas of the last column group, keeping their size, to end at limit, or at
    // their body frame's end when that comes first (vertical pages: the left edge).
    void AdjustFootnoteAreas(int limit);
    static TLFrame* GetColumnFrameByNumber(const TLColumn* block, int number, TLFrame* frames[6][8]);
    TLPage* GetMasterPage(CTalDoc* doc) const;
    // x into 0..paper width, y into 0..paper height; a rectangle side by side, not normalised.
    void ClampPoint(POINT* pt) const;
    void ClampRect(RECT* r) const;

    // Guide lines, positions in twips, indexes from 1.
    BOOL AddHGuide(int y, int tolerance);
    BOOL AddVGuide(int x, int tolerance);
    int FindHGuide(int y, int tolerance) const;
    int FindVGuide(int x, int tolerance) const;
    void MoveHGuide(int index, int y, int tolerance);
    void MoveVGuide(int index, int x, int tolerance);
    void RemoveHGuide(int index);
    void RemoveVGuide(int index);
    void ClearGuides();

    // The frames the page's text flows around (run-around list); built by the layout code.
    void AddRunAroundFrame(TLFrame* frame);
    void RebuildRunAround();

    // Drawing of a page whose device origin is in the scale; pageRect is the paper in device units.
    void Draw(CDC* pDC, TLDrawScale* scale, bool useMaster, bool decorate);
    void DrawGuides(CDC* pDC, TLDrawScale* scale, const RECT* pageRect, bool fromMaster);
    void DrawPaperOutline(CDC* pDC, TLDrawScale* scale, const RECT* pageRect);
    void DrawPageNumber(CDC* pDC, TLDrawScale* scale, const RECT* pageRect);
    void DrawMarginMarks(CDC* pDC, TLDrawScale* scale, const RECT* pageRect);
    void DrawColumnLines(CDC* pDC, TLDrawScale* scale);
    // The text area in twips: the paper within the margins, shortened by the header and footer.
    void GetBodyArea(RECT* out) const;

    std::unique_ptr<TLPaperSize> m_pPaper;
    std::unique_ptr<TLColumn> m_pColumn;
    TLFrameList* m_pBodyFrames;
    TLFrameList* m_pObjectFrames;
    TLFrameList* m_pAreaFrames;
    short m_nPageNumber = 1;
    short m_nMasterIndex = 1;
    DWORD m_dwFlags = PF_MASTER_APPLIES;
    int m_nHGuides = 0;
    LONG m_nHGuide[MAX_GUIDES] = {};
    int m_nVGuides = 0;
    LONG m_nVGuide[MAX_GUIDES] = {};
    DWORD m_dwSpare1 = 0;
    DWORD m_dwSpare2 = 0;
    std::unique_ptr<TLHeaderFooter> m_pHeader;
    std::unique_ptr<TLHeaderFooter> m_pFooter;
    std::unique_ptr<TLRunAroundArray> m_pRunAround;  // nullptr when the page has none
    TLPageArray* m_pPageArray = nullptr;

  private:
    BOOL AddGuide(LONG* guides, int* count, int pos, int tolerance);
    int FindGuide(const LONG* guides, int count, int pos, int tolerance) const;
    void MoveGuide(BOOL horizontal, int index, int pos, int tolerance);
    void RemoveGuide(BOOL horizontal, int index);
    void RedrawGuide(BOOL horizontal, int pos);
    void RedrawAll();
    void Redraw(RECT* rect);
};
