// The text of a bullet at the start of a paragraph: the set's characters, or the paragraph's number
// counted back through the text, as bullet-text nodes followed by a tab or a space.
#include "editing/bullet_commands.h"
#include "editing/caret_steps.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/bullet.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/text_convert.h"

namespace {

// The style's numbering-continuation value that lets a count go on across another set.
constexpr WORD kContinuesAcrossSets = 2;

// A line that carries on a paragraph is never numbered, and a simple bullet does not count either,
// so NextNumber and RenumberFollowing pass over both.
bool IsNumbered(CTalDoc* doc, TLLine* line) {
    if (!line->IsParaStart()) return false;
    const TLBullet* bullet = GetLineBullet(doc, line);
    return bullet && !bullet->IsSimpleBullet();
}

// The attribute the bullet text takes over: that of the paragraph's first own character.
const TLCharNode* FirstTextNode(const TLLine* line) {
    const TLCharNode* fallback = nullptr;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (!TLCharNodeArray::IsPlainNode(node)) continue;
        if (!CaretSteps::IsBulletText(node)) return node;
        if (!fallback) fallback = node;
    }
    return fallback;
}

// A caret or anchor index on the line behind index moves on by count.
void ShiftIndex(TLLine* at, WORD& index, const TLLine* line, WORD from, int count) {
    if (at == line && index >= from) index = WORD(index + count);
}

// Whether the line's bullet text is the count codes and one separator.
bool HasBulletText(const TLLine* line, const WORD* codes, int count) {
    const int at = line->GetBulletNodeCount();
    if (count == 0 || CaretSteps::BulletEnd(line) != at + count + 1) return false;
    for (int i = 0; i < count; ++i)
        if (line->GetNodeAt(at + i)->GetCode() != codes[i]) return false;
    return true;
}

}  // namespace

// Removes the nodes between the bullet's marker nodes and BulletEnd, and returns how many went, 0
// when there were none or the deletion failed.
int TLTalOp::RemoveBulletText(TLLine* line) {
    if (!m_pDoc || !line) return 0;
    const WORD start = WORD(line->GetBulletNodeCount());
    const WORD end = CaretSteps::BulletEnd(line);
    if (end <= start) return 0;
    const WORD count = WORD(end - start);
    if (!DeleteChars(m_pDoc, line, start, count, 1, FALSE)) return 0;
    if (TLCaret* caret = m_pCaret) {
        // Keeps caret and anchor on the same characters. With start 1 and end 4, index 6 becomes
        // 3, while index 2, inside the removed text, falls back to 1.
        auto follow = [&](TLLine* at, WORD& index) {
            if (at != line || index <= start) return;
            index = index >= end ? WORD(index - count) : start;
        };
        follow(caret->m_pLine, caret->m_nIndex);
        follow(caret->m_pAnchorLine, caret->m_nAnchorIndex);
    }
    return count;
}

// Finds one level's counter by walking back to the nearest numbered paragraph at that level.
// Deeper paragraphs are skipped and a shallower one restarts the count at 1. After paragraphs
// numbered 2 at level 0 and 1 at level 1, a new level 1 paragraph gets 2 for its own level and 2
// for level 0.
WORD TLTalOp::NextNumber(TLLine* line, int level, int ownLevel) {
    const WORD ref = LineBulletRef(line);
    for (TLLine* l = line->PrevInFlow(); l; l = l->PrevInFlow()) {
        if (!IsNumbered(m_pDoc, l)) continue;
        if (LineBulletRef(l) != ref) {
            const TLStyleAtt* style =
                m_pDoc->m_pStyleAttArray ? m_pDoc->m_pStyleAttArray->FindById(l->m_nStyleId) : nullptr;
            if (!style || style->m_wStyleRes != kContinuesAcrossSets) return 1;
        }
        const int at = LineBulletLevel(l);
        if (at < level) return 1;
        // Only the paragraph's own level counts up; an outer level repeats the number of the
        // paragraph it stands under.
        if (at == level) return level == ownLevel ? WORD(LineBulletNumber(l) + 1) : LineBulletNumber(l);
    }
    return 1;
}

// Fills codes and returns their count, 0 for no text. A givenNumber of 0 means counting back
// through NextNumber; any other value replaces the own level's counter only.
int TLTalOp::MakeBulletText(TLLine* line, TLBullet* bullet, WORD givenNumber, WORD* codes, BOOL prefix,
                            BOOL suffix) {
    codes[0] = 0;
    if (!line || !bullet) return 0;
    const int level = LineBulletLevel(line);
    int counters[BULLET_MAX_LEVELS];
    for (int& c : counters) c = 1;
    for (int l = bullet->GetChainStartLevel(level); l <= level; ++l)
        counters[l] = l == level && givenNumber ? givenNumber : NextNumber(line, l, level);
    // Stored even when the caller only compares the text, because NextNumber reads it for the
    // paragraphs that follow. Renumbering therefore has to run from front to back.
    SetLineBulletNumber(line, WORD(counters[level]));
    char text[BULLET_TEXT_SIZE];
    const int n = bullet->MakeItemString(text, sizeof text, level, counters, prefix, suffix);
    // A count that goes past 65535 wraps to 0 in NextNumber and gives no text.
    if (counters[level] == 0 || n == 0) return 0;
    return MultiByteToKSText(codes, text);
}

// Returns the number of nodes inserted, separator included, 0 when the bullet yields no text, or
// -1 when something needed is missing. With bKeep set, neither the old bullet text is removed nor
// SetLineBullet called.
int TLTalOp::WriteParagraphBullet(TLLine* line, TLBullet* bullet, WORD number, BOOL bKeep, BOOL bAbsolute) {
    CTalDoc* doc = m_pDoc;
    const TLCharNode* plain = line ? FirstTextNode(line) : nullptr;
    if (!doc || !bullet || !plain || !doc->m_pTextAttArray || !doc->m_pParaAttArray) return -1;

    // Read before RemoveBulletText, which may delete the very node plain points to.
    TLTextAtt att = doc->m_pTextAttArray->GetAtOrDefault(plain->attr);
    bullet->ApplyToTextAtt(doc->m_pFontArray.get(), &att);
    const WORD attIndex = doc->m_pTextAttArray->FindOrAdd(&att);

    bool space = BulletSeparatorFlag(bullet, 0) != 0;
    if (!bKeep) {
        RemoveBulletText(line);
        // The call stands left of the || so that it runs even when space is already true.
        space = SetLineBullet(line, bullet, LineBulletLevel(line), bAbsolute) <= 0 || space;
    } else {
        // The paragraph was split off a bulleted one; its first line names the set for the count.
        if (!LineBulletRef(line) && m_pBullets)
            SetLineBulletRef(line, WORD(1 + m_pBullets->FindOrAdd(bullet)));
        space = doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt).m_nLeft < 1 || space;
    }

    WORD codes[BULLET_TEXT_SIZE + 1];
    int count = 0;
    if (bullet->IsSimpleBullet()) {
        char text[BULLET_TEXT_SIZE];
        if (bullet->GetItem(0)->MakeLevelString(text, sizeof text, 1, TRUE, TRUE) > 0)
            count = MultiByteToKSText(codes, text);
        SetLineBulletNumber(line, 1);
    } else {
        count = MakeBulletText(line, bullet, number, codes, TRUE, TRUE);
    }
    if (count > BULLET_TEXT_SIZE) count = BULLET_TEXT_SIZE;
    // By now the old text is gone unless bKeep is set, so the paragraph stays without bullet text.
    if (count == 0) return 0;

    const WORD at = WORD(line->GetBulletNodeCount());
    // Each position follows from what really went in, so a failed insertion leaves no gap in the
    // indices.
    int inserted = 0;
    for (int i = 0; i < count; ++i)
        inserted += InsertChars(
            doc, line, WORD(at + inserted),
            TLCharNodeArray::MakeTempNode(codes[i], attIndex, NODE_CHAR, NODE_BULLET_CHAR), FALSE);
    inserted += InsertChars(
        doc, line, WORD(at + inserted),
        TLCharNodeArray::MakeTempNode(space ? CODE_SPACE : CODE_TAB, 0, NODE_CHAR, NODE_BULLET_CHAR), FALSE);
    if (TLCaret* caret = m_pCaret) {
        // Inserting at the index itself puts the text before the caret.
        ShiftIndex(caret->m_pLine, caret->m_nIndex, line, at, inserted);
        ShiftIndex(caret->m_pAnchorLine, caret->m_nAnchorIndex, line, at, inserted);
    }
    if (space) AlignTextAfterBullet(line, WORD(at + inserted));
    return inserted;
}

// Returns the last line of the last paragraph rewritten, or that of the given paragraph when none
// was, which tells the caller how far the change reaches.
TLLine* TLTalOp::RenumberFollowing(TLLine* line) {
    TLLine* handled = line ? TLLine::GetParaLastLine(line) : nullptr;
    if (!m_pDoc || !handled) return handled;
    for (TLLine* l = handled->NextInFlow(); l; l = l->NextInFlow()) {
        if (!l->IsParaStart()) continue;
        const TLCharNode* plain = l->GetFirstPlainNode();
        if (!plain || !TLCharNodeArray::IsPlainNode(plain)) break;
        if (!IsNumbered(m_pDoc, l)) continue;
        // A paragraph whose number text stays as it is is left alone, and is not laid out again.
        TLBullet* bullet = GetLineBullet(m_pDoc, l);
        WORD codes[BULLET_TEXT_SIZE + 1];
        // The comparison comes after MakeBulletText has filled codes and stored the new number, so
        // a skipped paragraph still passes the right count on.
        if (HasBulletText(l, codes, MakeBulletText(l, bullet, 0, codes, TRUE, TRUE))) continue;
        WriteParagraphBullet(l, bullet, 0, FALSE, TRUE);
        handled = TLLine::GetParaLastLine(l);
    }
    return handled;
}

// Gives the paragraph a hanging indent, so that its further lines start where the text after the
// bullet does. It needs a line that has been laid out; an m_nY of -1 returns 0.
int TLTalOp::AlignTextAfterBullet(TLLine* line, WORD index) {
    CTalDoc* doc = m_pDoc;
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!doc || !frame || !doc->m_pParaAttArray || line->m_nY == -1) return 0;
    int x = TLLine::GetCharX(doc, line, index);
    if (frame->m_nKind == FRAME_TEXTBOX || frame->m_nKind == FRAME_CELL) x -= frame->m_rcInset.left;
    TLParaAtt att = doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    // Left margin plus indent stays the same, so the first line does not move. With margin 0,
    // indent 0 and x 300, the indent becomes -300 and the margin 300. The indent must be worked
    // out before m_nLeft is overwritten.
    att.m_nIndent = short(att.m_nLeft - x + att.m_nIndent);
    att.m_nLeft = short(x);
    const WORD attIndex = doc->m_pParaAttArray->FindOrAdd(&att);
    // The new attribute goes to each line up to the paragraph's end, since each line holds its own
    // index.
    for (TLLine* l = line; l; l = l->NextInFlow()) {
        l->m_nParaAtt = attIndex;
        l->SetFlag(LF_DIRTY, 1);
        if (l->IsParaEnd()) break;
    }
    return 1;
}
