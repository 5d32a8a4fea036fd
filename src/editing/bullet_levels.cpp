// A bulleted paragraph's hanging indent, and its level one deeper or one up: a numbering is written
// again at the new level, anything else moves by an indent step.
#include <memory>

#include "editing/bullet_commands.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/bullet.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "platform/win/msgbox.h"
#include "undo/att_undo.h"
#include "undo/undo_manager.h"

namespace {

// The attribute index and the level given to every line of the paragraph from line on.
void GiveParagraph(TLLine* line, WORD attIndex, int level) {
    // Each line holds its own copy of these values, so the whole paragraph has to be written or
    // its lines would disagree. The dirty flag marks them for layout.
    for (TLLine* l = line; l; l = l->NextInFlow()) {
        l->m_nParaAtt = attIndex;
        SetLineBulletLevel(l, level);
        l->SetFlag(LF_DIRTY, 1);
        if (l->IsParaEnd()) break;
    }
}

// The set reference and number given to every line of the paragraph from line on.
void GiveReference(TLLine* line, WORD ref, WORD number) {
    // No line is marked dirty here; the callers follow up with GiveParagraph, which does that.
    for (TLLine* l = line; l; l = l->NextInFlow()) {
        SetLineBulletRef(l, ref);
        SetLineBulletNumber(l, number);
        if (l->IsParaEnd()) break;
    }
}

// How far text may run in the frame across its lines.
int TextExtent(const TLFrame* frame) {
    if (frame->m_bVertical)
        return frame->m_rect.bottom - frame->m_rect.top - frame->m_rcInset.top - frame->m_rcInset.bottom;
    return frame->m_rect.right - frame->m_rect.left - frame->m_rcInset.left - frame->m_rcInset.right;
}

// One paragraph an indent step further (direction 1) or back (-1); whether it changed.
bool StepIndent(TLTalOp* op, TLLine* first, int direction, BOOL bIndentOnly) {
    CTalDoc* doc = op->m_pDoc;
    TLFrame* frame = first->GetFrame();
    if (!frame || !doc->m_pParaAttArray) return false;
    // Works on a copy: other paragraphs may share the stored entry, so the changed one is looked
    // up or added as a whole at the end.
    TLParaAtt att = doc->m_pParaAttArray->GetAtOrDefault(first->m_nParaAtt);
    // The text position of level 0 serves as the step at each depth, so one step back undoes one
    // step further. Without a usable position, or with bIndentOnly, the paragraph's tab step is
    // taken.
    const int textPos = BulletTextPos(GetLineBulletOrUser(doc, first), 0);
    int step = textPos >= 1 && !bIndentOnly ? textPos : att.m_wTabStep;
    int level = LineBulletLevel(first);
    int left = att.m_nLeft;
    if (direction > 0) {
        // Refuses to go deeper than level 8 or to push the start of the first line to the frame's
        // far edge. Nothing has been changed at this point.
        if (level >= BULLET_MAX_LEVEL || left + att.m_nIndent + step >= TextExtent(frame)) return false;
        ++level;
        left += step;
    } else {
        // At level 0 the whole left indent goes at once. At level 2 with left 30, indent -20 and
        // step 20, the level becomes 1 and left 10; the indent is then cut to -10 so that the
        // first line does not start before the frame's edge.
        if (level == 0) step = left;
        if (step <= 0) return false;
        if (level > 0) --level;
        left = left > step ? left - step : 0;
        if (left + att.m_nIndent < 0) att.m_nIndent = short(-left);
    }
    att.m_nLeft = short(left);
    // With a real bullet the first tab follows the left indent, where the paragraph's further
    // lines start.
    if (GetLineBullet(doc, first)) att.SetFirstTab(WORD(left));
    GiveParagraph(first, doc->m_pParaAttArray->FindOrAdd(&att), level);
    return true;
}

// Whether the paragraph differs from the first of the selection in level, attribute and set alike.
bool DiffersEntirely(const TLLine* a, const TLLine* b) {
    // One value in common is enough to count as alike, so paragraphs that differ only in level
    // still move together.
    return LineBulletLevel(a) != LineBulletLevel(b) && a->m_nParaAtt != b->m_nParaAtt &&
           LineBulletRef(a) != LineBulletRef(b);
}

int ChangeLevel(TLTalOp* op, int direction, BOOL bIndentOnly) {
    TLLine* first = nullptr;
    TLLine* end = nullptr;
    if (!CaretParagraphSpan(op, &first, &end)) return 0;
    TLCaret* caret = op->m_pCaret;
    const BYTE state = caret->m_nState;
    auto paragraphs = [&](auto visit) {
        for (TLLine* l = first; l; l = l->NextInFlow()) {
            if (l->IsParaStart()) visit(l);
            if (l == end) break;
        }
    };

    int level = 0;
    TLBullet* bullet = bIndentOnly ? nullptr : op->GetCaretBullet(&level);
    // Only a numbering is written again at its new level. Symbol bullets, plain paragraphs and
    // calls with bIndentOnly go on to the indent step below.
    if (bullet && !bullet->IsSimpleBullet()) {
        if (state == CARET_SHOWN) {
            const int to = level + direction;
            // A level that would leave 0 to 8 falls through to the indent step, so going back from
            // level 0 can still take away the left indent.
            if (to >= 0 && to <= BULLET_MAX_LEVEL) {
                // The level is stored in the lines first because SetParagraphBullet has no
                // parameter for it.
                for (TLLine* l = first; l; l = l->NextInFlow()) {
                    SetLineBulletLevel(l, to);
                    if (l->IsParaEnd()) break;
                }
                return op->SetParagraphBullet(bullet, 0, FALSE);
            }
        } else {
            bool uniform = true;
            paragraphs([&](TLLine* l) { uniform = uniform && !DiffersEntirely(first, l); });
            if (uniform) {
                paragraphs([&](TLLine* l) {
                    const int to = LineBulletLevel(l) + direction;
                    // A paragraph already at the limit keeps its level while the others move; the
                    // call after the loop still writes its bullet again.
                    if (to < 0 || to > BULLET_MAX_LEVEL) return;
                    for (TLLine* p = l; p; p = p->NextInFlow()) {
                        SetLineBulletLevel(p, to);
                        if (p->IsParaEnd()) break;
                    }
                });
                return op->SetParagraphBullet(bullet, 0, FALSE);
            }
        }
    }

    // An indent step changes the paragraphs' attributes and levels alone: one recorded step.
    TLLine* last = TLLine::GetParaLastLine(end);
    TLUndoManager* manager = op->m_pDoc->m_pUndoManager.get();
    // The record is made before the first change, while the paragraphs still hold their old
    // attributes and levels. If nothing changes it is freed here, and otherwise FinishBulletEdit
    // takes it over.
    std::unique_ptr<TLUndoParaAtt> record(manager && manager->IsRecording(TRUE)
                                              ? TLUndoManager::MakeParaLevelRecord(op->m_pDoc, first, last)
                                              : nullptr);
    bool changed = false;
    if (state == CARET_SHOWN) caret->Hide();
    // StepIndent stands on the left of the || so that it runs for each paragraph; the other way
    // round, the first success would stop the rest from moving.
    paragraphs([&](TLLine* l) { changed = StepIndent(op, l, direction, bIndentOnly) || changed; });
    if (changed) FinishBulletEdit(op, first, last, UNDO_PARA_ATT, record.release());
    if (state == CARET_SHOWN) caret->Show();
    if (changed) return 1;
    if (direction < 0) MessageBeep(0);
    return 0;
}

}  // namespace

int TLTalOp::SetLineBullet(TLLine* line, TLBullet* bullet, int level, BOOL bAbsolute) {
    if (!line || !bullet || level < 0 || level > BULLET_MAX_LEVEL || !line->GetFrame()) return 0;
    if (!m_pDoc || !m_pDoc->m_pParaAttArray || !m_pBullets) return 0;
    const WORD ref = WORD(1 + m_pBullets->FindOrAdd(bullet));
    // The number already stored in the line is kept; only the set changes.
    GiveReference(line, ref, LineBulletNumber(line));
    TLParaAtt att = m_pDoc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    const int a = BulletPos(bullet, level);
    const int b = BulletTextPos(bullet, level);
    int left = att.m_nLeft;
    int first = att.m_nIndent;
    // Absolute, with bullet position 10 and text position 30: left becomes 30 and the indent -20,
    // so the bullet stands at 10. Relative, with left 15, indent 5 and the same set: the first
    // line still starts at 20, and left becomes 40 with indent -20.
    if (bAbsolute) {
        left = b;
        first = a - b;
    } else {
        const int d = b - a;
        // Equal positions leave no room to hang the text, so the attribute stays and only the
        // level is stored.
        if (d == 0) {
            GiveParagraph(line, line->m_nParaAtt, level);
            return att.m_nLeft;
        }
        const int start = left + first;
        left = d > 0 ? start + d : start;
        first = d > 0 ? -d : d;
    }
    if (left < 0) left = 0;
    if (left + first < 0) first = -left;
    att.m_nLeft = short(left);
    att.m_nIndent = short(first);
    att.SetFirstTab(WORD(left));
    GiveParagraph(line, m_pDoc->m_pParaAttArray->FindOrAdd(&att), level);
    return left;
}

void TLTalOp::RemoveLineBullet(TLLine* line, int level) {
    if (!line || !m_pDoc || !m_pDoc->m_pParaAttArray) return;
    TLParaAtt att = m_pDoc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    int left = att.m_nLeft;
    // Moves the text back to where the bullet stood: left 40 with indent -20 becomes left 20 with
    // indent 0. A positive indent is dropped without moving left.
    if (att.m_nIndent < 1) left += att.m_nIndent;
    GiveReference(line, 0, 0);
    att.m_nLeft = short(left < 0 ? 0 : left);
    att.m_nIndent = 0;
    GiveParagraph(line, m_pDoc->m_pParaAttArray->FindOrAdd(&att), level);
}

int TLTalOp::IncreaseBulletLevel(BOOL bIndentOnly) {
    return ChangeLevel(this, 1, bIndentOnly);
}

int TLTalOp::DecreaseBulletLevel(BOOL bIndentOnly) {
    return ChangeLevel(this, -1, bIndentOnly);
}
