#include "model/context/range.h"

#include <string>
#include <vector>

#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/char_node_array.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/settings/text_convert.h"
#include "platform/win/codepage.h"

// Walks over a stretch end after this many steps even when damaged anchors form a circle.
#define MAX_RANGE_STEPS (1 << 24)

void TLRange::Clear() {
    m_Anchor.Clear();
    m_Current.Clear();
}

int TLRange::GetState() const {
    if (!IsValid()) return RANGE_INVALID;
    return m_Anchor.IsSame(m_Current) ? RANGE_COLLAPSED : RANGE_EXTENDED;
}

CTalDoc* TLRange::GetDocument() const {
    if (!IsValid()) return nullptr;
    if (CTalDoc* doc = m_Current.GetDocument()) return doc;
    return m_Anchor.GetDocument();
}

void TLRange::Set(TLLine* cur, WORD curIndex, TLLine* anchor, WORD anchorIndex) {
    if (!cur) {
        Clear();
        return;
    }
    m_Current.Set(cur, curIndex);
    if (anchor)
        m_Anchor.Set(anchor, anchorIndex);
    else
        m_Anchor = m_Current;
}

void TLRange::SetPositions(const TLPosition& cur, const TLPosition& anchor) {
    m_Current = cur;
    m_Anchor = anchor;
}

int TLRange::SetToStartOfDoc(CTalDoc* doc) {
    TLPosition start;
    if (!start.SetPositionToStartOfDoc(doc)) return 0;
    m_Current = m_Anchor = start;
    return 1;
}

int TLRange::SelectWholeDocument(CTalDoc* doc) {
    TLPosition start, end;
    if (!start.SetPositionToStartOfDoc(doc) || !end.SetPositionToEndOfDoc(doc)) return 0;
    m_Anchor = start;
    m_Current = end;
    return 1;
}

int TLRange::SelectFrame(TLFrame* frame) {
    if (!frame && !IsValid()) return 0;
    TLPosition start(m_Anchor), end(m_Current);
    if (!start.MoveToStartOfFrame(frame) || !end.MoveToEndOfFrame(frame)) return 0;
    m_Anchor = start;
    m_Current = end;
    return 1;
}

int TLRange::SelectParagraph() {
    TLPosition start(m_Anchor), end(m_Current);
    if (!start.MoveToStartOfPara() || !end.MoveToEndOfPara()) return 0;
    m_Anchor = start;
    m_Current = end;
    return 1;
}

int TLRange::MoveNextChar(BYTE which, BYTE enter) {
    TLPosition& moved = which ? m_Current : m_Anchor;
    int r = moved.MoveToNextCharacter(enter);
    if (which == 2 && r) m_Anchor = m_Current;
    return r;
}

int TLRange::MovePrevChar(BYTE which, BYTE enter) {
    if (which == 1) {
        if (!m_Current.IsSame(m_Anchor)) return m_Current.MoveToPrevCharacter(enter);
        return m_Anchor.MoveToPrevCharacter(enter);
    }
    int r = m_Anchor.MoveToPrevCharacter(enter);
    if (which == 2 && r) m_Current = m_Anchor;
    return r;
}

int TLRange::CalcWordString(BOOL allNodes, BYTE enter) const {
    if (GetState() != RANGE_EXTENDED) return 0;
    TLPosition walk(m_Anchor);
    int count = 0;
    for (int steps = 0; !walk.IsSame(m_Current) && steps < MAX_RANGE_STEPS; ++steps) {
        const TLCharNode* node = walk.GetAdjacentNode(0);
        if (node && (allNodes || TLCharNodeArray::IsPlainNode(node)) && ++count > MAX_WORD_STRING) return 0;
        if (!walk.MoveToNextCharacter(enter)) break;
    }
    return count;
}

namespace {

// The codes of the stretch from anchor to current, at most limit of them.
std::vector<WORD> CollectCodes(const TLPosition& anchor, const TLPosition& current, DWORD limit,
                               WORD placeholder, BYTE enter) {
    std::vector<WORD> codes;
    TLPosition walk(anchor);
    for (int steps = 0; codes.size() < limit && !walk.IsSame(current) && steps < MAX_RANGE_STEPS; ++steps) {
        const TLCharNode* node = walk.GetAdjacentNode(0);
        if (node) {
            if (TLCharNodeArray::IsPlainNode(node))
                codes.push_back(node->GetCode());
            else if (placeholder)
                codes.push_back(placeholder);
        }
        if (!walk.MoveToNextCharacter(enter)) break;
    }
    return codes;
}

void SetNodeCode(TLCharNode& node, WORD code) {
    if (node.kind == NODE_EXTCHAR)
        node.value = (node.value & 0xFFFF) | DWORD(code) << 16;
    else
        node.value = code;
}

// Where rest old characters start after pos (every node counts when allNodes): pos moves off a line
// end to the next line of the flow. The nodes of the run, those passed between the characters and
// the paragraph ends included, are copied to out. FALSE when the flow ends first.
BOOL CopyOldRun(TLPosition* pos, int rest, BOOL allNodes, TLCharNodeArray* out) {
    TLLine* line = pos->m_pLine;
    int index = pos->m_nIndex;
    while (rest > 0 && index >= line->GetCharCount()) {
        line = line->NextInFlow();
        if (!line) return FALSE;
        index = 0;
    }
    pos->Set(line, WORD(index));
    while (rest > 0) {
        if (index >= line->GetCharCount()) {
            line = line->NextInFlow();
            if (!line) return FALSE;
            index = 0;
            continue;
        }
        const TLCharNode* node = line->GetNodeAt(index++);
        if (allNodes || TLCharNodeArray::IsPlainNode(node)) --rest;
        out->Add(*node);
    }
    return TRUE;
}

// The run of old nodes with its characters replaced by the codes in order: each code takes the
// attribute of the character it replaces, codes beyond the old characters that of the last one
// (templ before any), old characters beyond the codes go, other nodes stay where they were.
void ReplaceCodes(const TLCharNodeArray& old, const WORD* text, int count, TLCharNode templ,
                  TLCharNodeArray* out) {
    int next = 0;
    for (int i = 0; i < old.GetSize(); ++i) {
        const TLCharNode& node = old.GetAt(i);
        if (!TLCharNodeArray::IsPlainNode(&node)) {
            out->Add(node);
            continue;
        }
        if (next >= count) continue;
        templ = node;
        SetNodeCode(templ, text[next++]);
        out->Add(templ);
    }
    for (; next < count; ++next) {
        SetNodeCode(templ, text[next]);
        out->Add(templ);
    }
}

}  // namespace

int TLRange::GetWordString(WORD* buf, DWORD max, WORD placeholder, BYTE enter) const {
    if (!buf || max < 1) return 0;
    buf[0] = 0;
    if (GetState() != RANGE_EXTENDED) return 0;
    std::vector<WORD> codes = CollectCodes(m_Anchor, m_Current, max - 1, placeholder, enter);
    for (size_t i = 0; i < codes.size(); ++i) buf[i] = codes[i];
    buf[codes.size()] = 0;
    return int(codes.size());
}

int TLRange::GetWordString(CString& out, DWORD max, WORD placeholder, BYTE enter) const {
    if (GetState() != RANGE_EXTENDED || max < 1) return 0;
    std::vector<WORD> codes = CollectCodes(m_Anchor, m_Current, max - 1, placeholder, enter);
    codes.push_back(0);
    std::string bytes(2 * codes.size() + 1, '\0');
    int n = KSTextToMultiByte(codes.data(), bytes.data());
    std::u16string wide = Cp949ToWide(bytes.data(), size_t(n));
    out = CString(reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()));
    return n;
}

int TLRange::InsertWordString(const WORD* text, int skip, int end, int count, BOOL allNodes, BYTE enter) {
    CTalDoc* doc = m_Anchor.GetDocument();
    if (!m_Anchor.IsValid() || !doc || (count > 0 && !text)) return 0;
    TLTextPos saved;
    saved.SetFrom(doc, m_Anchor.GetFrame(), m_Anchor.m_pLine, m_Anchor.m_nIndex);

    auto counts = [allNodes](const TLCharNode* node) {
        return node && (allNodes || TLCharNodeArray::IsPlainNode(node));
    };
    TLPosition walk(m_Anchor);
    for (int skipped = 0; skipped < skip;) {
        if (walk.IsSame(m_Current)) return 0;
        if (counts(walk.GetAdjacentNode(0))) ++skipped;
        if (!walk.MoveToNextCharacter(enter)) return 0;
    }
    const TLCharNode* first = walk.GetAdjacentNode(0);
    if (!first) first = walk.GetAdjacentNode(1);
    if (!first) return 0;

    // The whole stretch, paragraph ends included, is replaced by one primitive: one record gives it
    // back, the paragraphs it joined with their own fields. A stretch the primitive refuses (one
    // that would join the body to a note, or take the flow's last paragraph end) stays as it is.
    TLPosition start(walk);
    TLCharNodeArray old;
    TLCharNodeArray fresh;
    if (!CopyOldRun(&start, end - skip, allNodes, &old) || old.GetSize() > 0xFFFF) return 0;
    ReplaceCodes(old, text, count, *first, &fresh);
    if ((old.GetSize() || fresh.GetSize()) &&
        !TLTalOp::ReplaceCharsWithNodes(doc, start.m_pLine, start.m_nIndex, WORD(old.GetSize()), &fresh, TRUE,
                                        FALSE))
        return 0;
    // Laid out again from the anchor, which ends on its saved place with the range collapsed there.
    g_LayoutServices.ReformatFrom(doc, m_Anchor.m_pLine);
    if (saved.m_nFrameKind && saved.m_nPage && saved.m_nFrameId) saved.Resolve(doc, &m_Anchor, 1);
    m_Current = m_Anchor;
    return 1;
}

int TLRange::InsertWordString(const CString& text, int skip, int end, BOOL allNodes, BYTE enter) {
    std::string bytes = WideToCp949(std::u16string_view(text, size_t(text.GetLength())));
    std::vector<WORD> codes(bytes.size() + 1, 0);
    int n = MultiByteToKSText(codes.data(), bytes.c_str());
    return InsertWordString(codes.data(), skip, end, n, allNodes, enter);
}

int TLRange::ReplaceWordString(const WORD* text, int count, BOOL allNodes, BYTE enter) {
    return InsertWordString(text, 0, CalcWordString(allNodes, enter), count, allNodes, enter);
}

int TLRange::ApplyToCaret(TLCaret* caret) const {
    if (!caret) return 0;
    caret->m_bColumnSel = FALSE;
    int state = GetState();
    if (state == RANGE_INVALID) return 0;
    caret->SetPosition(m_Current.m_pLine, m_Current.m_nIndex, 255, FALSE, TRUE);
    if (state == RANGE_EXTENDED) caret->SetAnchor(m_Anchor.m_pLine, m_Anchor.m_nIndex);
    caret->m_nState = BYTE(state);
    return state;
}

void TLRange::SetFromCaret(TLCaret* caret) {
    if (!caret) {
        Clear();
        return;
    }
    switch (caret->m_nState) {
        case CARET_SHOWN:
            m_Current.Set(caret->m_pLine, caret->m_nIndex);
            m_Anchor = m_Current;
            break;
        case CARET_SELECTION:
            m_Current.Set(caret->m_pLine, caret->m_nIndex);
            m_Anchor.Set(caret->m_pAnchorLine, caret->m_nAnchorIndex);
            break;
        default:
            Clear();
            break;
    }
}

void TLRange::CommitToCaret(TLTalOp* op) {
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    if (!caret) {
        g_ErrorReporter.ShowUnexpectedError(kErrRangeWithoutCaret);
        return;
    }
    ApplyToCaret(caret);
    g_LayoutServices.RelayoutFrame(GetDocument(), m_Anchor.m_pLine, m_Anchor.m_pLine, 0, 0, nullptr);
    SetFromCaret(caret);
    caret->UpdateMS();
    caret->m_nState = CARET_SHOWN;
}

int TLRange::DrawHighlight(TLTalOp* op) const {
    if (!op || !IsValid()) return 0;
    HDC hdc = op->GetDC();
    if (!hdc) return 0;
    op->InvertTextRange(hdc, m_Anchor.m_pLine, m_Current.m_pLine, m_Anchor.m_nIndex, m_Current.m_nIndex);
    op->ReleaseDC(hdc);
    return 1;
}
