// The find and replace engine behind the modeless find dialog: the search and replacement texts
// and their histories, searching the text forwards or backwards with case, whole-word and attribute
// rules, replacing one match or all of them, and handing a match to the caret.
#pragma once

#include "model/context/position.h"
#include "model/context/range.h"
#include "model/format/text_att.h"
#include "platform/afx/cstring.h"
#include "platform/afx/lists.h"
#include "platform/win/types.h"

class CTalDoc;
class CWnd;
class TLTalOp;

// Option bits.
enum TLFindOption : DWORD {
    FIND_WHOLE_WORD = 0x001,
    FIND_MATCH_CASE = 0x002,
    FIND_ATTRIBUTES = 0x004,
    FIND_DIRECTION = 0x060,  // 0x20 backwards, otherwise forwards
    FIND_BACKWARD = 0x020,
    FIND_REPLACING_ALL = 0x080,
    FIND_FOUND = 0x100,   // the range holds the current match
    FIND_CANCEL = 0x200,  // set by the dialog while a search runs
};

#define FIND_UNIT_BUFFER 260
// Search and replacement texts are cut to this many units, at a whole character.
#define FIND_TEXT_LIMIT 129
#define FIND_HISTORY_LIMIT 14

class TLFindRepl;

class TLFindRepl {
  public:
    explicit TLFindRepl(CWnd* parent);
    virtual ~TLFindRepl();
    TLFindRepl(const TLFindRepl&) = delete;
    TLFindRepl& operator=(const TLFindRepl&) = delete;

    // Sets the text, puts it first in its history (an equal entry goes, at most 14 stay) and
    // converts it to units; an empty or null text only clears the unit count.
    void AddSearchHistory(LPCWSTR text);
    void AddReplaceHistory(LPCWSTR text);
    // The range from the context's caret (a selection becomes the search text and the current
    // match while none is set); without a context, the start of the document text. Nothing while a
    // search runs.
    void SetRangeFromCaret(TLTalOp* op);
    // 1 found (the range holds the match), 0 not found, cancelled or the text went away, -1 no
    // search text.
    int FindNext();
    // 1 when the current match was replaced, else 0.
    int ReplaceCurrent();
    // The number of replacements from the start of the document.
    int ReplaceAll();
    // The range onto the caret as a selection, scrolled into view.
    void SelectFound(TLTalOp* op);
    // Closes the open dialog, or opens one for the parent.
    void ToggleDialog(CWnd* parent);
    void OnDialogCreated();
    // The dialog's window is going: it is forgotten.
    void OnDialogClosed();

    WORD m_szPattern[FIND_UNIT_BUFFER] = {};
    CString m_strSearch;
    WORD m_szReplace[FIND_UNIT_BUFFER] = {};
    CString m_strReplace;
    WORD m_nPatternLen = 0;
    WORD m_nReplaceLen = 0;
    TLRange m_Range;              // anchor: start of the current match, current: its end
    TLPosition m_Position;        // the range's current end
    CStringList m_SearchHistory;  // newest first
    CStringList m_ReplaceHistory;
    TLTextAttChange m_FindAtt{};
    TLTextAttChange m_ReplaceAtt{};
    DWORD m_dwOptions = 0;
    CWnd* m_pDialog = nullptr;

    // Nodes a search scans between two looks at the message queue; 0 never looks.
    static int s_nPumpInterval;

  private:
    // The document the range lies in, remembered with its serial number and edit count: the line
    // pointers of the range are trusted while the document is open and no line was freed, or
    // while the lines are still found in it.
    void Remember(CTalDoc* doc);
    CTalDoc* LiveDocument() const;
    BOOL RangeIsLive();
    // Lets the find dialog, painting and timers run; other input stays queued. FALSE when the
    // search must stop: cancelled, quitting, or the document or its lines went away. The lines
    // the search stands on are checked along with the range's.
    BOOL Pump(TLLine* scanLine);
    int Search();
    // The pattern matched from the node at (line, index) on, or back from it.
    int MatchForward(const WORD* pattern, int length, TLLine* line, int index, TLPosition* end) const;
    int MatchBackward(const WORD* pattern, int length, TLLine* line, int index, TLPosition* start,
                      TLPosition* end) const;
    BOOL PassesWordAndAttribute(const TLPosition& start, const TLPosition& end);
    TLTalOp* ContextOf(CTalDoc* doc) const;

    CTalDoc* m_pDoc = nullptr;
    DWORD m_nDocSerial = 0;
    DWORD m_nEditCount = 0;
    BOOL m_bBusy = FALSE;  // a search or replacement runs: calls from the pump are refused
};

// Frees the find engine (it saves its histories).
void DeleteFindRepl(TLFindRepl* engine);
