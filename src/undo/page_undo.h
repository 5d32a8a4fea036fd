// The record of the page commands: pages inserted (8398), deleted (8399) and pasted (8528). While
// the pages are out of the document it holds them with the frames anchored in their text and the
// bookmarks that lay wholly in them.
#pragma once

#include <vector>

#include "undo/held_objects.h"
#include "undo/undo_manager.h"

class TLLine;
class TLPage;
class TLPageArray;

struct TLPageItem {
    short m_nPage = 0;
    TLPage* m_pPage = nullptr;  // owned while out of the document
};

class TLUndoPage : public TLUndoRecord {
  public:
    ~TLUndoPage() override;
    // Deletes the pages held.
    void DeleteItems();

    std::vector<TLPageItem> m_items;  // one per page of the range, in page order
    TLHeldFrames m_frames;
    TLHeldBookmarks m_bookmarks;
    short m_nFirst = 0;
    short m_nLast = 0;
    // What the delete command did to the last text line before the range: 0 nothing, 1 changed the
    // page-break mark of its line feed, 2 appended a line feed.
    DWORD m_nLineRepair = 0;
    // What the insert command did to the text before the new pages (MarkPageBreakBeforeFrame): 0
    // nothing, 1 set the page-break mark of its line feed, whose flags were m_byBreakFlags, 2
    // appended a line feed with the mark.
    DWORD m_nBreakMark = 0;
    BYTE m_byBreakFlags = 0;
    // The end markers of bookmarks reaching outside the pages, kept in the text while the pages are
    // out: they went into the last text line of page m_nMarkerPage at m_nMarkerIndex, and that
    // line's marker flag was m_byMarkerFlag before. No page when none were kept.
    short m_nMarkerPage = 0;
    WORD m_nMarkerIndex = 0;
    WORD m_nMarkerCount = 0;
    BYTE m_byMarkerFlag = 0;
    // A page paste: m_nBreakMark tells what it did to the text line before the pasted pages (as the
    // insert command does), and the pages brought m_nPastedFootnotes footnotes numbered from
    // m_nFootnoteFirst, the document's later footnotes making room.
    BOOL m_bPaste = FALSE;
    WORD m_nPastedFootnotes = 0;
    WORD m_nFootnoteFirst = 0;
};

// The last text line of the nearest page before page `page` that has one; nullptr when none has.
TLLine* GetLastLineBeforePage(const TLPageArray* pages, int page);
// The delete command's repair of the line before the removed pages (GetLastLineBeforePage), with
// pagesFollow telling whether pages follow them: 2 when the line does not end with a line feed (one
// is appended, with the page-break mark when pages follow), 1 when its line feed's page-break mark
// must change (cleared when the pages were the last, set when pages follow), else 0. Redo of the
// deletion makes the recorded repair again.
int GetPageLineRepair(const TLLine* line, BOOL pagesFollow);
void MakePageLineRepair(TLLine* line, int repair, BOOL pagesFollow);
// The page break a page paste gives the text line before the pasted pages: 0 when its line feed is
// one already, 1 when its text line feed took the mark (its flags before in *oldFlags), 2 when a line
// feed with the mark was appended.
int MarkPastedPageBreak(TLLine* line, BYTE* oldFlags);
// The footnotes numbered from `from` on move by delta: the references of the body text and the note
// lines with their marks.
void ShiftFootnoteNumbers(CTalDoc* doc, int from, int delta);
