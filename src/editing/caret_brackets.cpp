// Bracket pairs put around the selection or typed at the caret, and the full-width forms smart
// punctuation gives typed brackets and quotes.
#include <utility>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/settings/app_env.h"
#include "platform/win/scoped_override.h"

namespace {

// Places brackets through direct node insertion and picks quote forms by reading the text already
// there. InsertBracketPair works from the caret's state: a plain caret gets an empty pair, while a
// selection is trimmed of blanks, enclosed and then selected again inside the pair.
// MapTypedPunctuation changes nothing and only translates a code, using the caret's line and index
// as the limit of its search.
constexpr WORD kOpenSingle = 0xA1AE;
constexpr WORD kCloseSingle = 0xA1AF;
constexpr WORD kOpenDouble = 0xA1B0;
constexpr WORD kCloseDouble = 0xA1B1;

bool IsBreakNode(const TLCharNode* node) {
    if (!node || node->kind != NODE_CHAR) return false;
    const WORD code = WORD(node->value);
    return code == CODE_SPACE || code == CODE_TAB || code == CODE_LINEEND;
}

bool CaretBracketsIsCode(const TLCharNode* node, WORD code) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == code;
}

}  // namespace

int TLCaret::InsertBracketPair(WORD open, WORD close) {
    if (!m_pLine || !m_pOp || !m_pOp->m_pDoc) return 0;
    CTalDoc* doc = m_pOp->m_pDoc;
    // The overwrite mode off while the pair goes in.
    const ScopedOverride insertMode(g_bOverwrite, FALSE);
    if (m_nState == CARET_SHOWN) {
        const TLCharNode* node = TLCharNodeArray::MakeTempNode(close, GetCurrentAttIndex(), NODE_CHAR, 0);
        // The closing bracket goes in first, so the opening one typed at the same index lands
        // before it.
        if (!TLTalOp::InsertChars(doc, m_pLine, m_nIndex, node, TRUE)) return 0;
        InsertChar(open, NODE_CHAR, 0, TRUE);
        return 1;
    }
    if (m_nState != CARET_SELECTION || !m_pAnchorLine) return 0;
    UpdateMS();
    TLLine* fromLine = m_pAnchorLine;
    int from = m_nAnchorIndex;
    TLLine* toLine = m_pLine;
    int to = m_nIndex;
    if (fromLine == toLine && from > to) std::swap(from, to);
    // The blanks at both ends stay outside the pair.
    while (to > 0 && (toLine != fromLine || to > from) && IsBreakNode(toLine->GetNodeAt(to - 1))) --to;
    // With two blanks, "ab" and one blank selected on one line, to drops from 5 to 4 and from
    // rises from 0 to 2. If all of it is blank, to has already met from and the pair goes in empty
    // there.
    while (from < fromLine->GetCharCount() && (toLine != fromLine || from < to) &&
           IsBreakNode(fromLine->GetNodeAt(from)))
        ++from;
    const WORD att = GetCurrentAttIndex();
    // Inserted from the back, because an opening bracket put in first would shift to on a shared
    // line.
    TLTalOp::InsertChars(doc, toLine, WORD(to), TLCharNodeArray::MakeTempNode(close, att, NODE_CHAR, 0),
                         TRUE);
    TLTalOp::InsertChars(doc, fromLine, WORD(from), TLCharNodeArray::MakeTempNode(open, att, NODE_CHAR, 0),
                         TRUE);
    ++from;
    // The closing bracket moves only when the opening one went into its own line. In the example
    // above the selection becomes 3 to 5, again just "ab".
    if (fromLine == toLine) ++to;
    TLTalOp::ReformatAndRedraw(doc, fromLine, toLine, 3, 0);
    SetAnchor(fromLine, WORD(from));
    SetPosition(toLine, WORD(to), CARET_SELECTION, FALSE, FALSE);
    UpdateMS();
    return 1;
}

// Returns the code unchanged when the setting is off or the character has no mapped form.
WORD TLCaret::MapTypedPunctuation(WORD code) {
    if (!g_AppEnv.GetByte(ENV_SMART_PUNCT)) return code;
    switch (code) {
        case '[':
            return 0xA1B8;
        case ']':
            return 0xA1B9;
        case '{':
            return 0xA1BA;
        case '}':
            return 0xA1BB;
        case '"':
        case '\'':
            break;
        default:
            return code;
    }
    const WORD opening = code == '"' ? kOpenDouble : kOpenSingle;
    const WORD closing = code == '"' ? kCloseDouble : kCloseSingle;
    // The last quote of this kind in the paragraph before the caret decides.
    bool lastOpens = false;
    // Single and double quotes are tracked apart, and only the mapped forms count, not plain typed
    // quotes. After an opening and a closing quote the next one opens again; with no line or no
    // earlier quote it opens too.
    if (m_pLine) {
        for (TLLine* line = TLLine::GetParaFirstLine(m_pLine); line; line = line->NextInFlow()) {
            // On the caret's own line, nodes from the caret onwards have no say.
            const int end = line == m_pLine ? m_nIndex : line->GetCharCount();
            for (int i = 0; i < end; ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (CaretBracketsIsCode(node, opening)) lastOpens = true;
                if (CaretBracketsIsCode(node, closing)) lastOpens = false;
            }
            if (line == m_pLine) break;
        }
    }
    return lastOpens ? closing : opening;
}
