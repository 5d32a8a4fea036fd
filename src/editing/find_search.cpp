// Searching the text: the range from the caret, the scan in either direction with its message pump,
// the character, whole-word and attribute tests, and the match onto the caret.
#include <string>

#include "editing/find_repl.h"
#include "editing/para_format_target.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/text_walk.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/format/text_att.h"
#include "model/settings/text_convert.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/wnd.h"
#include "platform/win/codepage.h"
#include "platform/win/user.h"

namespace {

// Messages handled in one look at most: a window that keeps asking to be painted cannot hold the
// search.
constexpr int kPumpBatch = 64;

// Onto the node at (line, index): past a line's end the walk goes on at the next line of the flow.
bool SettleForward(TLLine*& line, int& index) {
    // The index starts again at 0 on each new line, so empty lines are passed too: 0 is not below
    // a count of 0.
    while (line && index >= line->GetCharCount()) {
        line = line->NextInFlow();
        index = 0;
    }
    return line != nullptr;
}

// Onto the node at (line, index): before a line's start the walk goes on at the previous line.
bool SettleBackward(TLLine*& line, int& index) {
    // An empty previous line gives index -1, which keeps the loop going to the line before it. At
    // the start of the flow the line becomes null and the result is false.
    while (line && index < 0) {
        line = line->PrevInFlow();
        index = line ? line->GetCharCount() - 1 : 0;
    }
    return line != nullptr;
}

WORD FoldCase(WORD code) {
    return code >= 'A' && code <= 'Z' ? WORD(code + ('a' - 'A')) : code;
}

// Folding applies only to codes below 256, and there only to A to Z: 'A' (65) becomes 97 and
// equals 'a'. Higher codes must be equal even when case is ignored.
BOOL CharMatches(const TLCharNode* node, WORD unit, BOOL matchCase) {
    if (!IsTextCharNode(node)) return FALSE;
    WORD code = node->GetCode();
    if (code < 256 && !matchCase) return FoldCase(code) == FoldCase(unit);
    return code == unit;
}

BOOL LineInPages(CTalDoc* doc, TLPageArray* pages, TLLine* line) {
    if (!pages) return FALSE;
    // Pages are numbered from 1, so the last one is the size itself.
    for (int n = 1; n <= int(pages->GetSize()); ++n)
        if (IsLineOnPage(doc, pages->GetPage(n), line)) return TRUE;
    return FALSE;
}

// Whether the document still holds the line; the line itself is not looked at, it may be gone.
BOOL LineInDocument(CTalDoc* doc, TLLine* line) {
    if (!doc || !line) return FALSE;
    return LineInPages(doc, doc->m_pBodyPages.get(), line) ||
           LineInPages(doc, doc->m_pMasterPages.get(), line) ||
           IsLineInFrameList(doc, doc->m_pAnchoredFrames.get(), line);
}

// A match that ends after a paragraph mark ends at the start of the next line.
TLPosition EndAfter(TLLine* line, int index) {
    // With a paragraph mark at index 9 of a 10-node line the end is index 0 of the next line. On a
    // line that merely wraps, or with no next line, it is index 10 of the same line.
    TLLine* next = index + 1 >= line->GetCharCount() && line->IsParaEnd() ? line->NextInFlow() : nullptr;
    return next ? TLPosition(next, 0) : TLPosition(line, WORD(index + 1));
}

}  // namespace

// Search counts nodes against this before it tests each one, so a search that ends within 4096
// nodes handles no messages at all.
int TLFindRepl::s_nPumpInterval = 4096;

// Call this only when the range's lines are known to belong to the document: an equal edit count
// later lets RangeIsLive skip looking for them.
void TLFindRepl::Remember(CTalDoc* doc) {
    m_pDoc = doc;
    m_nDocSerial = doc ? doc->m_nSerialNo : 0;
    m_nEditCount = doc ? doc->GetEditCount() : 0;
}

CTalDoc* TLFindRepl::LiveDocument() const {
    if (!m_pDoc) return nullptr;
    // The kept pointer is only compared until an open document matches it, since it may point to
    // freed memory. The serial number tells apart a new document created at the same address.
    for (CTalDoc* doc : GetTemplateDocuments())
        if (doc == m_pDoc && doc->m_nSerialNo == m_nDocSerial) return doc;
    return nullptr;
}

BOOL TLFindRepl::RangeIsLive() {
    CTalDoc* doc = LiveDocument();
    if (!doc) return FALSE;
    // Looking a line up walks the pages and frames, so it is done only after the edit count has
    // moved. Storing the new count makes the next check cheap again.
    if (doc->GetEditCount() != m_nEditCount) {
        if (!LineInDocument(doc, m_Range.m_Anchor.m_pLine) || !LineInDocument(doc, m_Range.m_Current.m_pLine))
            return FALSE;
        m_nEditCount = doc->GetEditCount();
    }
    return m_Range.IsValid();
}

TLTalOp* TLFindRepl::ContextOf(CTalDoc* doc) const {
    TLTalOp* active = g_ShellServices.GetActiveTalOp();
    if (active && active->m_pDoc == doc) return active;
    return doc ? doc->m_pTalOp.get() : nullptr;
}

void TLFindRepl::SetRangeFromCaret(TLTalOp* op) {
    if (m_bBusy) return;
    if (op && op->m_pCaret && op->m_pDoc) {
        TLCaret* caret = op->m_pCaret;
        Remember(op->m_pDoc);
        if (caret->m_nState == CARET_SELECTION) {
            TLSelectedRange sel = GetOrderedSelection(caret);
            // The later end goes in as the current end and the earlier one as the anchor, so the
            // direction in which the user selected does not matter.
            m_Range.Set(sel.toLine, sel.toIndex, sel.fromLine, sel.fromIndex);
        } else {
            m_Range.SetFromCaret(caret);
        }
        // A plain caret is no match, so the next search begins right at it instead of one
        // character further on. When a pattern is already set, a selection changes neither the
        // pattern nor the found flag.
        if (m_Range.GetState() != RANGE_EXTENDED) {
            m_dwOptions &= ~DWORD(FIND_FOUND);
        } else if (m_nPatternLen == 0) {
            WORD codes[FIND_TEXT_LIMIT + 1];
            int n = m_Range.GetWordString(codes, FIND_TEXT_LIMIT + 1, 0, 0);
            if (n > 0) {
                // The copy runs to n inclusive to take the terminating zero along.
                for (int i = 0; i <= n; ++i) m_szPattern[i] = codes[i];
                m_nPatternLen = WORD(n);
                // A unit takes up to two bytes, and two more are left for the end: 129 units need
                // 260 bytes. The text is rebuilt from the units so that it matches the pattern;
                // the history is not touched.
                std::string bytes(2 * size_t(n) + 2, '\0');
                int length = KSTextToMultiByte(codes, bytes.data());
                std::u16string wide = Cp949ToWide(bytes.data(), size_t(length));
                m_strSearch = CString(reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()));
                m_dwOptions |= FIND_FOUND;
            }
        }
    } else {
        CTalDoc* doc = LiveDocument();
        if (!doc) doc = g_ShellServices.GetActiveDocument();
        Remember(doc);
        if (!doc || !m_Range.SetToStartOfDoc(doc)) m_Range.Clear();
    }
    m_Position = m_Range.m_Current;
}

int TLFindRepl::FindNext() {
    if (m_bBusy) return 0;
    CWaitCursor wait;
    // This must come before the busy flag is set, because SetRangeFromCaret does nothing while it
    // is on.
    if (!RangeIsLive()) SetRangeFromCaret(nullptr);
    if (m_nPatternLen == 0) return -1;
    if (!m_Range.IsValid()) return 0;
    // Messages dispatched by Pump can call back into the engine. The flag turns those calls away,
    // so they cannot move the range under the running search.
    m_bBusy = TRUE;
    int result = Search();
    m_bBusy = FALSE;
    m_Position = m_Range.m_Current;
    return result;
}

BOOL TLFindRepl::Pump(TLLine* scanLine) {
    HWND dialog = m_pDialog ? m_pDialog->GetSafeHwnd() : nullptr;
    if (dialog && !IsWindow(dialog)) dialog = nullptr;
    MSG msg;
    for (int i = 0; i < kPumpBatch; ++i) {
        // The first call is made only with a dialog: a null window would take the messages of
        // every window, keyboard and mouse input included.
        BOOL got = (dialog && PeekMessageW(&msg, dialog, 0, 0, PM_REMOVE)) ||
                   PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) ||
                   PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
        if (!got) break;
        if (msg.message == WM_QUIT) {
            // The program is ending: the request stays for the main loop and the search stops.
            PostQuitMessage(int(msg.wParam));
            m_dwOptions |= FIND_CANCEL;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // The dialog may have gone with the message.
        dialog = m_pDialog ? m_pDialog->GetSafeHwnd() : nullptr;
        if (dialog && !IsWindow(dialog)) dialog = nullptr;
    }
    // The flag stays set here; Search clears it when it stops, so that the next search is not
    // cancelled as well.
    if (m_dwOptions & FIND_CANCEL) return FALSE;
    CTalDoc* doc = LiveDocument();
    if (!doc) return FALSE;
    // The scan line has to be checked before RangeIsLive, which stores the new edit count and
    // would make this comparison find no change.
    if (doc->GetEditCount() != m_nEditCount && !LineInDocument(doc, scanLine)) return FALSE;
    return RangeIsLive();
}

int TLFindRepl::MatchForward(const WORD* pattern, int length, TLLine* line, int index,
                             TLPosition* end) const {
    const BOOL matchCase = (m_dwOptions & FIND_MATCH_CASE) != 0;
    TLLine* last = line;
    int lastIndex = index;
    for (int k = 0; k < length;) {
        if (!SettleForward(line, index)) return 0;
        const TLCharNode* node = line->GetNodeAt(index);
        // Frame anchors inside a match are passed over, so "ab" is found in a, anchor, b. The
        // first node gets no such leave: a match starts on a character.
        if (k > 0 && node->IsFrameAnchor()) {
            ++index;
            continue;
        }
        if (!CharMatches(node, pattern[k], matchCase)) return 0;
        // The end is taken from the last matched node. The line and index are copies, so a failed
        // match leaves the caller's scan where it was.
        last = line;
        lastIndex = index++;
        ++k;
    }
    *end = EndAfter(last, lastIndex);
    return 1;
}

int TLFindRepl::MatchBackward(const WORD* pattern, int length, TLLine* line, int index, TLPosition* start,
                              TLPosition* end) const {
    const BOOL matchCase = (m_dwOptions & FIND_MATCH_CASE) != 0;
    *end = EndAfter(line, index);
    for (int k = length - 1; k >= 0;) {
        if (!SettleBackward(line, index)) return 0;
        const TLCharNode* node = line->GetNodeAt(index);
        if (k < length - 1 && node->IsFrameAnchor()) {
            --index;
            continue;
        }
        if (!CharMatches(node, pattern[k], matchCase)) return 0;
        // The start moves back with each matched unit and is meaningful only when the whole
        // pattern has matched.
        start->Set(line, WORD(index--));
        --k;
    }
    return 1;
}

BOOL TLFindRepl::PassesWordAndAttribute(const TLPosition& start, const TLPosition& end) {
    if (m_dwOptions & FIND_WHOLE_WORD) {
        TLLine* line = start.m_pLine;
        int index = start.m_nIndex - 1;
        // The start or end of the flow counts as a word boundary. "cat" in "concat" fails here,
        // because the node before it is an "n".
        if (SettleBackward(line, index) && !TLCharNodeArray::IsBreakNode(line->GetNodeAt(index), FALSE))
            return FALSE;
        line = end.m_pLine;
        index = end.m_nIndex;
        if (SettleForward(line, index) && !TLCharNodeArray::IsBreakNode(line->GetNodeAt(index), FALSE))
            return FALSE;
    }
    if (!(m_dwOptions & FIND_ATTRIBUTES)) return TRUE;
    TLTalOp* op = ContextOf(LiveDocument());
    if (!op || !op->m_pCaret) return FALSE;
    // The attributes are read through the context's caret, so the caret is moved onto each
    // candidate, including those then rejected.
    TLRange(end, start).ApplyToCaret(op->m_pCaret);
    const DWORD wanted = m_FindAtt.m_dwMask & TAM_ALL;
    if (!wanted) return TRUE;
    TLTextAttChange found{};
    found.m_dwMask = m_FindAtt.m_dwMask;
    op->GetCurCharAtt(&found, TRUE);
    DWORD mask = found.m_dwMask;
    TLTextAtt::ResetMixedState();
    TLTextAtt::ReduceMask(&found.m_att, &m_FindAtt.m_att, &mask);
    // Every attribute asked for, each the same over the whole match: "bold and 10 pt" is not met by
    // text that is only bold.
    return (mask & wanted) == wanted;
}

int TLFindRepl::Search() {
    const BOOL backward = (m_dwOptions & FIND_DIRECTION) == FIND_BACKWARD;
    const BOOL current = (m_dwOptions & FIND_FOUND) != 0;
    // The flag is cleared first, so every exit without a match leaves ReplaceCurrent nothing to
    // replace.
    m_dwOptions &= ~DWORD(FIND_FOUND);
    if (m_dwOptions & FIND_CANCEL) {
        m_dwOptions &= ~DWORD(FIND_CANCEL);
        return 0;
    }
    const BOOL matchCase = (m_dwOptions & FIND_MATCH_CASE) != 0;
    TLLine* line;
    int index;
    if (!backward) {
        // After a match the scan resumes one character past its start, so overlapping matches are
        // found: "aa" in "aaa" matches at 0, then at 1. After a replacement the flag is off and
        // the scan starts behind the new text, which is not searched again.
        const TLPosition& from = current ? m_Range.m_Anchor : m_Range.m_Current;
        line = from.m_pLine;
        index = from.m_nIndex;
        // Settling comes before the step. From index 10 of a 10-node line, stepping first would
        // give 11, which settles on index 0 of the next line and finds the same match again.
        if (current && SettleForward(line, index)) ++index;
    } else {
        const TLPosition& from = current ? m_Range.m_Current : m_Range.m_Anchor;
        line = from.m_pLine;
        index = from.m_nIndex - 1;
        if (current && SettleBackward(line, index)) --index;
    }
    // The dialog may set new texts while the search pumps: it goes on with the ones it started with.
    WORD pattern[FIND_UNIT_BUFFER];
    const int length = m_nPatternLen;
    for (int i = 0; i < length; ++i) pattern[i] = m_szPattern[i];
    // One unit is compared before the full match is tried: the last one backwards, since
    // MatchBackward works from the end. FindNext has ruled out an empty pattern.
    const WORD first = backward ? pattern[length - 1] : pattern[0];
    TLPosition start, end;
    for (int scanned = 0;; ++scanned) {
        if (scanned >= s_nPumpInterval && s_nPumpInterval > 0) {
            scanned = 0;
            if (!Pump(line)) {
                m_dwOptions &= ~DWORD(FIND_CANCEL);
                return 0;
            }
        }
        // The search ends with the flow and does not wrap around; the range keeps its place.
        if (backward ? !SettleBackward(line, index) : !SettleForward(line, index)) return 0;
        if (CharMatches(line->GetNodeAt(index), first, matchCase)) {
            const int matched = backward ? MatchBackward(pattern, length, line, index, &start, &end)
                                         : MatchForward(pattern, length, line, index, &end);
            if (!backward) start.Set(line, WORD(index));
            if (matched && PassesWordAndAttribute(start, end)) {
                // The end is the current position and the start the anchor in both directions, as
                // the next search and ReplaceCurrent expect.
                m_Range.SetPositions(end, start);
                m_dwOptions |= FIND_FOUND;
                return 1;
            }
        }
        index += backward ? -1 : 1;
    }
}

void TLFindRepl::SelectFound(TLTalOp* op) {
    // The document or its lines may have gone since the search, so the range is checked before its
    // pointers reach the caret.
    if (!op || !op->m_pCaret || !RangeIsLive()) return;
    m_Range.ApplyToCaret(op->m_pCaret);
    op->ScrollToCaret(m_Range.m_Current.m_pLine, m_Range.m_Current.m_nIndex, 0);
}
