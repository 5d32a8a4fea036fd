// The single-field character commands (face, style toggles, super- and subscript) and the style and
// colour states that menus and dialogs show.
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/font_array.h"
#include "model/format/text_att_array.h"

namespace {

// The style bits that toggle alone, with their mask bits.
struct ToggleBit {
    WORD bit;
    DWORD mask;
};
// ToggleCharStyle looks a request up here by its exact bit; whatever is not listed goes down its
// shadow path.
constexpr ToggleBit kToggleBits[] = {
    {TS_BOLD, TAM_BOLD},           {TS_ITALIC, TAM_ITALIC},   {TS_UNDERLINE, TAM_UNDERLINE},
    {TS_STRIKEOUT, TAM_STRIKEOUT}, {TS_REVERSE, TAM_REVERSE}, {TS_OUTLINE, TAM_OUTLINE},
};

// The first selected frame that holds text, or nullptr.
TLFrame* FirstSelectedFrameWithLines(const TLSelectionSet* set) {
    for (TLSelectionNode* node = set->GetFirst(); node; node = set->GetNext(node))
        if (node->m_pFrame && node->m_pFrame->GetLineList()) return node->m_pFrame;
    return nullptr;
}

// The attribute of the target as it stands, with no field to change yet.
TLTextAttChange CurrentChange(TLTalOp* op) {
    // The mask starts empty, so a caller that adds bits to it changes only the fields it names.
    TLTextAttChange change;
    TLTextAtt::SetDefault(&change.m_att);
    change.m_dwMask = 0;
    op->GetCurCharAtt(&change, FALSE);
    return change;
}

}  // namespace

// A value of 1 for which sets the Han face alone, 2 the Latin face alone, and other values set
// both. Without a font or a font array nothing changes.
void TLTalOp::SetFontByName(const TLFontEntry* font, int which) {
    if (!font || !m_pDoc || !m_pDoc->m_pFontArray) return;
    TLTextAttChange change = CurrentChange(this);
    const WORD face = m_pDoc->m_pFontArray->FindOrAddFace(font);
    if (which != 2) {
        change.m_att.m_wHanFace = face;
        change.m_dwMask |= TAM_HANFACE;
    }
    if (which != 1) {
        change.m_att.m_wLatFace = face;
        change.m_dwMask |= TAM_LATFACE;
    }
    ApplyCharAtt(&change, FALSE, 0);
}

// The low two bits of the argument ask for clearing, and the rest name the style. With nothing set
// in 0xFFC0 the text goes back to plain, keeping only its super- or subscript.
void TLTalOp::ToggleCharStyle(WORD bits) {
    TLTextAttChange change = CurrentChange(this);
    WORD style = change.m_att.m_wStyle;
    const bool clear = (bits & 0x3) != 0;
    const WORD bit = WORD(bits & ~0x3);
    if (!(bits & 0xFFC0)) {
        style &= TS_SCRIPT;
        change.m_dwMask = TAM_NORMAL;
    } else {
        // Shadow is assumed until the table matches. Two toggles combined match no entry and would
        // be handled as shadow, so pass one at a time.
        change.m_dwMask = TAM_SHADOW | TAM_SHADOWDARK | TAM_SHADOWOFFSET;
        for (const ToggleBit& t : kToggleBits) {
            if (bit == t.bit) change.m_dwMask = t.mask;
        }
        // Clearing a shadow drops all of 0x0F00, while setting one replaces 0x0700 and keeps
        // 0x0800: a style of 0x0900 given 0x0200 becomes 0x0A00.
        if (change.m_dwMask & TAM_SHADOW)
            style = clear ? WORD(style & 0xF0FF) : WORD((style & 0xF8FF) | bits);
        else
            style = clear ? WORD(style & ~bit) : WORD(style | bit);
    }
    change.m_att.m_wStyle = style;
    ApplyCharAtt(&change, FALSE, 0);
}

void TLTalOp::SetSuperSubscript(WORD value) {
    TLTextAttChange change = CurrentChange(this);
    // This overwrites the whole style word, toggles included, so the mask has to name the script
    // field alone.
    change.m_att.m_wStyle = value;
    change.m_dwMask = TAM_SCRIPT;
    ApplyCharAtt(&change, FALSE, 0);
}

WORD TLTalOp::GetCharStyleState() {
    if (!m_pCaret || !m_pSelection) return 0;
    // Selected frames win over the caret, and the first one with text answers for all of them.
    if (TLFrame* frame = FirstSelectedFrameWithLines(m_pSelection)) return GetFrameCharStyle(frame);
    return GetCaretCharStyle();
}

WORD TLTalOp::GetCaretCharStyle() {
    if (!m_pCaret || !m_pTextAtts) return 0;
    if (m_pCaret->m_nState == CARET_SHOWN) return m_pCaret->m_CurrentAtt.m_wStyle;
    if (m_pCaret->m_nState == CARET_SELECTION && m_pCaret->m_pLine) {
        TLFormatStateCache& kept = ValidFormatStates();
        // The test is for presence, so a stored style of 0 is reused too.
        if (!kept.m_selectionStyle) {
            // The character before the caret decides: index 5 reads node 4, and index 0 stays at
            // node 0.
            const int index = m_pCaret->m_nIndex > 0 ? m_pCaret->m_nIndex - 1 : 0;
            const TLCharNode* node = m_pCaret->m_pLine->GetNodeAt(index);
            kept.m_selectionStyle =
                node ? m_pTextAtts->GetAtOrDefault(node->attr).m_wStyle : m_pTextAtts->DefaultAtt().m_wStyle;
        }
        return *kept.m_selectionStyle;
    }
    return m_pTextAtts->DefaultAtt().m_wStyle;
}

WORD TLTalOp::GetFrameCharStyle(TLFrame* frame) {
    if (!m_pTextAtts) return 0;
    TLLine* line = frame ? frame->GetFirstLine() : nullptr;
    if (!line) return m_pTextAtts->DefaultAtt().m_wStyle;
    const TLCharNode* node = line->GetNodeAt(0);
    // A line without nodes gives 0, whereas a frame without lines gives the default style.
    return node ? m_pTextAtts->GetAtOrDefault(node->attr).m_wStyle : 0;
}

int TLTalOp::GetSuperSubscriptState() {
    const int script = GetCharStyleState() & TS_SCRIPT;
    // With every script bit set there is no single state to show, hence -1.
    return script == TS_SCRIPT ? -1 : script;
}

// Only the low two bits of flags are rewritten; the caller's other bits survive.
int TLTalOp::GetCharColorState(DWORD* text, DWORD* background, DWORD* flags) {
    *flags &= ~DWORD(0x3);
    *text = 0;
    *background = DWORD(-1);
    TLTextAttChange change;
    if (m_pTextAtts)
        change.m_att = m_pTextAtts->DefaultAtt();
    else
        TLTextAtt::SetDefault(&change.m_att);
    change.m_dwMask = TAM_TEXTCOLOR | TAM_BACKCOLOR | TAM_BACKON;
    GetCurCharAtt(&change, TRUE);
    *text = change.m_att.m_crText;
    if (change.m_dwMask & TAM_TEXTCOLOR) *flags |= 0x1;
    // With the background off, the colour stays at -1 and flag 0x2 stays clear, whatever the mask
    // holds.
    if (change.m_att.m_byBackOn) {
        *background = change.m_att.m_crBack;
        if (change.m_dwMask & (TAM_BACKCOLOR | TAM_BACKON)) *flags |= 0x2;
    }
    return 1;
}
