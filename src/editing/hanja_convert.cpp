// The Hanja command: the Hangul syllable before the caret, or each one of the selection, replaced by
// the Hanja the user chooses for it, one undo step per syllable.
#include "editing/hanja_convert.h"

#include <string>
#include <string_view>

#include "editing/dialog_services.h"
#include "editing/hanja_table.h"
#include "layout/text_metrics.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/codepage.h"

namespace {

constexpr BYTE kConvertibleExtFlags = 0x02;

// The syllable's node becomes a plain character node with the Hanja code and the same attribute;
// its line is laid out again.
bool ReplaceWithHanja(TLTalOp* op, TLLine* line, WORD index, WORD hanja) {
    const TLCharNode* old = line->GetNodeAt(index);
    if (!old) return false;
    TLCharNodeArray nodes;
    nodes.Add(TLCharNode{NODE_CHAR, 0, old->attr, hanja});
    if (!TLTalOp::ReplaceCharsWithNodes(op->m_pDoc, line, index, 1, &nodes, TRUE, FALSE)) return false;
    TLTalOp::ReformatAndRedraw(op->m_pDoc, line, line, 0, op->m_pView);
    return true;
}

// The caret shown where it stands, without a selection.
void ShowConversionCaret(TLTalOp* op) {
    TLCaret* caret = op->m_pCaret;
    caret->SetAnchor(nullptr, 0);
    caret->m_bColumnSel = FALSE;
    caret->SetPosition(caret->m_pLine, caret->m_nIndex, CARET_SHOWN, TRUE, FALSE);
    caret->Show();
    op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

// The syllable before the caret. The caret stays behind the converted character.
void ConvertBeforeCaret(TLTalOp* op) {
    TLCaret* caret = op->m_pCaret;
    TLLine* line = caret->m_pLine;
    const WORD index = caret->m_nIndex;
    if (!line || index == 0) return;
    WORD code = GetConvertibleCode(line->m_pNodes, index - 1);
    if (IsKsHanjaCode(code) || IsExtendedCode(code) || !IsKsHangulCode(code)) return;
    if (!op->ChooseHanja(code)) return;
    if (!ReplaceWithHanja(op, line, WORD(index - 1), code)) return;
    ShowConversionCaret(op);
}

// Nodes from (line, index) up to (to, toIndex) along the flow; 0 when the end comes first or is
// never reached.
int CountNodes(TLLine* line, int index, TLLine* to, int toIndex) {
    int count = 0;
    for (; line; line = line->NextInFlow(), index = 0) {
        if (line == to) return toIndex > index ? count + toIndex - index : 0;
        count += line->GetCharCount() - index;
    }
    return 0;
}

// Each syllable of the selection in turn, until the user cancels or a syllable has no Hanja. The
// selection goes; the caret stays at its end of it.
void ConvertSelection(TLTalOp* op) {
    TLCaret* caret = op->m_pCaret;
    TLLine* line = caret->m_pAnchorLine;
    WORD index = caret->m_nAnchorIndex;
    TLLine* to = caret->m_pLine;
    WORD toIndex = caret->m_nIndex;
    if (line && to) {
        TE::OrderLinePositions(line, index, to, toIndex);
        // A start at a line end begins on the next line, an end at a line start ends on the line before.
        if (index >= line->GetCharCount() && line->NextInFlow()) line = line->NextInFlow(), index = 0;
        if (toIndex == 0 && to->PrevInFlow()) to = to->PrevInFlow(), toIndex = WORD(to->GetCharCount());
    }
    int left = line && to ? CountNodes(line, index, to, toIndex) : 0;
    int at = index;
    while (left > 0 && line) {
        if (at >= line->GetCharCount()) {
            line = line->NextInFlow();
            at = 0;
            continue;
        }
        WORD code = GetConvertibleCode(line->m_pNodes, at);
        if (IsKsHangulCode(code)) {
            if (!op->ChooseHanja(code) || !ReplaceWithHanja(op, line, WORD(at), code)) break;
            // A wider character may have moved on to the next line.
            while (line && at >= line->GetCharCount()) {
                at -= line->GetCharCount();
                line = line->NextInFlow();
            }
        }
        ++at;
        --left;
    }
    caret->UpdateMS();
    ShowConversionCaret(op);
}

// The first units of the chooser's text as CP949; a KS Hanja code when they are exactly one.
WORD ChosenHanjaCode(const WCHAR* result) {
    std::u16string_view text(result, kHanjaResultLength);
    text = text.substr(0, text.find(u'\0'));
    const std::string bytes = WideToCp949(text);
    if (bytes.size() != 2) return 0;
    const WORD code = WORD((BYTE(bytes[0]) << 8) | BYTE(bytes[1]));
    return IsKsHanjaCode(code) ? code : 0;
}

}  // namespace

BOOL IsConvertibleNode(const TLCharNodeArray* nodes, int index) {
    if (!nodes || index < 0 || index >= nodes->GetSize()) return FALSE;
    const TLCharNode& node = nodes->GetAt(index);
    return node.kind == NODE_CHAR || (node.kind == NODE_EXTCHAR && node.flags == kConvertibleExtFlags);
}

WORD GetConvertibleCode(const TLCharNodeArray* nodes, int index) {
    if (!nodes || index < 0 || index >= nodes->GetSize()) return 0;
    return IsConvertibleNode(nodes, index) ? nodes->GetAt(index).GetCode() : WORD(CODE_SPACE);
}

void TLTalOp::ConvertHanjaCmd() {
    if (!m_pDoc || !m_pCaret) return;
    if (m_pCaret->m_nState != CARET_SHOWN && m_pCaret->m_nState != CARET_SELECTION) return;
    if (m_pDoc->m_dwFlags & DOC_READ_ONLY) return;
    ConvertHanja();
}

void TLTalOp::ConvertHanja() {
    if (m_pDoc && m_pCaret) {
        if (m_pCaret->m_nState == CARET_SHOWN)
            ConvertBeforeCaret(this);
        else if (m_pCaret->m_nState == CARET_SELECTION)
            ConvertSelection(this);
    }
    HideDropCaret();
}

int TLTalOp::ChooseHanja(WORD& code) {
    if (!IsKsHangulCode(code)) return 0;
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    WCHAR syllable[2] = {0, 0};
    if (MultiByteToWideChar(CP_ACP, 0, bytes, 2, syllable, 1) != 1) return 0;
    TLHanjaRow row;
    if (!TLHanjaTable::HasHanja(syllable) || !TLHanjaTable::GetReadingRow(syllable[0], &row)) {
        g_ErrorReporter.MessageBox(u"해당하는 한자가 없습니다.", MB_OK);
        return 0;
    }
    WCHAR result[kHanjaResultLength] = {};
    if (g_DialogServices.RunHanjaDialog(m_pView, syllable, TLHanjaTable::GetCandidates() + row.first,
                                        row.count, result) != IDOK)
        return 0;
    // Only one Hanja of the standard can stand in the node; any other answer counts as a cancel.
    const WORD hanja = ChosenHanjaCode(result);
    if (!hanja) return 0;
    code = hanja;
    return 1;
}
