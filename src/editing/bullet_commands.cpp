// The bullet commands: a symbol bullet or a numbering given to the paragraphs at the caret or in the
// selection, and taken off again. The bullet text goes in without undo and the history is cleared.
#include "editing/bullet_commands.h"

#include "editing/caret_steps.h"
#include "layout/text_metrics.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/bullet.h"
#include "model/settings/app_env.h"
#include "platform/win/scoped_override.h"
#include "undo/undo_manager.h"

namespace {

// A level past the last item, or one whose item is null, falls back to item 0, so a set with fewer
// levels than the paragraph uses still gives values.
const TLBulletItem* LevelItem(const TLBullet* bullet, int level) {
    if (!bullet || level < 0 || bullet->GetLevelCount() == 0) return nullptr;
    const TLBulletItem* item = level < bullet->GetLevelCount() ? bullet->GetItem(level) : nullptr;
    return item ? item : bullet->GetItem(0);
}

// The paragraph has text a bullet can stand before; an empty one holds only its line feed.
bool HasTextNode(const TLLine* line, bool allowEmpty) {
    const TLCharNode* plain = line->GetFirstPlainNode();
    if (!plain || !TLCharNodeArray::IsPlainNode(plain)) return false;
    // A paragraph with just its line end passes only with allowEmpty: a lone caret may start a
    // bullet there, while a selection skips its blank paragraphs.
    return allowEmpty || CaretSteps::IsBulletText(plain) || plain->GetCode() != CODE_LINEEND;
}

}  // namespace

// Walks forward from a, to the end of the flow if b stands before it. A null b gives a.
TLLine* LaterLine(TLLine* a, TLLine* b) {
    for (TLLine* l = a; l; l = l->NextInFlow())
        if (l == b) return b;
    return a;
}

void SelectedParagraphSpan(TLCaret* caret, TLLine** first, TLLine** end) {
    TLLine* a = caret->m_pAnchorLine ? caret->m_pAnchorLine : caret->m_pLine;
    WORD ai = caret->m_nAnchorIndex;
    TLLine* b = caret->m_pLine;
    WORD bi = caret->m_nIndex;
    // The caret stands before the anchor when the selection was made backwards, so the two are put
    // in text order first. end is the line of the later position and need not be its paragraph's
    // last line; callers extend it where they need to.
    TE::OrderLinePositions(a, ai, b, bi);
    *first = TLLine::GetParaFirstLine(a);
    *end = b;
}

BOOL CaretParagraphSpan(TLTalOp* op, TLLine** first, TLLine** end) {
    TLCaret* caret = op->m_pCaret;
    if (!op->m_pDoc || !caret || !caret->m_pLine) return FALSE;
    const BYTE state = caret->m_nState;
    if (state != CARET_SHOWN && state != CARET_SELECTION) return FALSE;
    *first = *end = TLLine::GetParaFirstLine(caret->m_pLine);
    if (state == CARET_SELECTION) SelectedParagraphSpan(caret, first, end);
    return TRUE;
}

// Takes ownership of record: it goes to the undo manager or, without one, is deleted here. The
// caller must not use it afterwards.
void FinishBulletEdit(TLTalOp* op, TLLine* first, TLLine* last, int code, TLUndoRecord* record) {
    {
        // The override lasts for this block only, so the bulk flag is back at its old value before
        // the history is touched.
        const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
        TLTalOp::ReformatAndRedraw(op->m_pDoc, first, last, TLTalOp::RR_POSTPONE | TLTalOp::RR_MOVED,
                                   op->m_pView);
    }
    TLUndoManager* manager = op->m_pDoc->m_pUndoManager.get();
    if (manager)
        manager->AddUndoOrReset(code, record);
    else
        delete record;
}

int BulletSeparatorFlag(const TLBullet* bullet, int level) {
    const TLBulletItem* item = LevelItem(bullet, level);
    return item ? item->m_bySeparator : 0;
}

int BulletTextPos(const TLBullet* bullet, int level) {
    const TLBulletItem* item = LevelItem(bullet, level);
    return item ? item->m_nTextIndent : 0;
}

int BulletPos(const TLBullet* bullet, int level) {
    const TLBulletItem* item = LevelItem(bullet, level);
    return item ? item->m_nNumberPosition : 0;
}

TLBullet* GetLineBullet(CTalDoc* doc, TLLine* line) {
    if (!doc || !line || !doc->m_pBulletArray) return nullptr;
    // References are stored as 1 + index, so 3 means entry 2 of the table and 0 means no set.
    const WORD ref = LineBulletRef(line);
    TLBullet* bullet = ref ? doc->m_pBulletArray->GetBullet(ref - 1) : nullptr;
    // A reference alone is not enough: once the bullet text behind the leading marks is gone, the
    // paragraph counts as having no bullet.
    if (!bullet || !CaretSteps::IsBulletText(line->GetNodeAt(line->GetBulletNodeCount()))) return nullptr;
    return bullet;
}

// Unlike GetLineBullet this does not ask for bullet text, so a paragraph that merely keeps a
// reference still gives its set. The result is null when the user has no bullet sets either.
TLBullet* GetLineBulletOrUser(CTalDoc* doc, TLLine* line) {
    const WORD ref = line ? LineBulletRef(line) : 0;
    if (doc && doc->m_pBulletArray && ref)
        if (TLBullet* bullet = doc->m_pBulletArray->GetBullet(ref - 1)) return bullet;
    return g_AppEnv.m_pBullets ? g_AppEnv.m_pBullets->GetCurrentNumbering() : nullptr;
}

BOOL RangeHasBulletText(TLLine* line, TLLine* endLine, WORD index, WORD endIndex) {
    for (TLLine* l = line; l; l = l->NextInFlow()) {
        // endIndex is exclusive: from 2 to 5 within one line, nodes 2, 3 and 4 are tested. Lines
        // between the two ends are tested whole.
        const int from = l == line ? index : 0;
        const int to = l == endLine ? endIndex : l->GetCharCount();
        for (int i = from; i < to; ++i)
            if (CaretSteps::IsBulletText(l->GetNodeAt(i))) return TRUE;
        if (l == endLine) break;
    }
    return FALSE;
}

TLBullet* TLTalOp::GetCaretBullet(int* level) {
    if (!m_pCaret || !m_pCaret->m_pLine) return nullptr;
    TLLine* first = TLLine::GetParaFirstLine(m_pCaret->m_pLine);
    TLLine* last = first;
    if (m_pCaret->m_nState == CARET_SELECTION)
        SelectedParagraphSpan(m_pCaret, &first, &last);
    else if (m_pCaret->m_nState != CARET_SHOWN)
        return nullptr;
    // The first bulleted paragraph in the span decides and later ones are not looked at. level is
    // written only when a bullet is found, so the caller has to preset it.
    for (TLLine* l = first; l; l = l->NextInFlow()) {
        if (l->IsParaStart())
            if (TLBullet* bullet = GetLineBullet(m_pDoc, l)) {
                if (level) *level = LineBulletLevel(l);
                return bullet;
            }
        if (l == last) break;
    }
    return nullptr;
}

int TLTalOp::InsertBullet(int kind, BOOL bAbsolute) {
    TLBulletArray* user = g_AppEnv.m_pBullets.get();
    if (!user) return 0;
    // Kinds 1 to 6 select sets 0 to 5, so kind 3 takes set 2; another kind repeats the set used
    // last. The choice is stored below for the next such call.
    int index = kind >= 1 && kind <= 6 ? kind - 1 : user->m_nLastUsedBullet;
    if (index < 0 || index > 5) index = 0;
    user->m_nLastUsedBullet = index;
    return ApplySymbolBullet(user->GetBullet(index), bAbsolute, FALSE);
}

namespace {

// What ApplySymbolBullet and SetParagraphBullet share: the set written into the caret's paragraph
// or into every non-empty paragraph of the selection.
int ApplyBullet(TLTalOp* op, TLBullet* bullet, BOOL symbol, WORD number, BOOL bAbsolute, BOOL bKeep) {
    TLCaret* caret = op->m_pCaret;
    CTalDoc* doc = op->m_pDoc;
    if (!doc || !caret || !caret->m_pLine || !bullet || bullet->GetLevelCount() == 0) return 0;
    if (caret->m_nState == CARET_SHOWN) {
        TLLine* first = TLLine::GetParaFirstLine(caret->m_pLine);
        // Tested before the caret is hidden, so this early return leaves it shown.
        if (!first || !HasTextNode(first, true)) return 0;
        caret->Hide();
        op->WriteParagraphBullet(first, bullet, symbol ? 1 : number, bKeep, bAbsolute);
        // A paragraph split off a numbered one moves the later numbers on too.
        TLLine* last = LaterLine(TLLine::GetParaLastLine(first), op->RenumberFollowing(first));
        FinishBulletEdit(op, first, last);
        caret->Show();
    } else if (caret->m_nState == CARET_SELECTION) {
        TLLine *first, *end;
        SelectedParagraphSpan(caret, &first, &end);
        caret->UpdateMS();
        // Only the first paragraph written gets the start number; a start of 5 over three
        // paragraphs passes 5, 0, 0. Blank paragraphs are skipped before the reset and do not use
        // the number up. bKeep has no effect on a selection.
        WORD given = symbol ? 1 : number;
        for (TLLine* l = first; l; l = l->NextInFlow()) {
            if (l->IsParaStart() && HasTextNode(l, false)) {
                op->WriteParagraphBullet(l, bullet, given, FALSE, bAbsolute);
                if (!symbol) given = 0;
            }
            if (l == end) break;
        }
        // Renumbering can change paragraphs behind the selection, so the layout range runs to
        // whichever line is later, the end of the last paragraph or the last one renumbered.
        TLLine* last = LaterLine(TLLine::GetParaLastLine(end), op->RenumberFollowing(end));
        FinishBulletEdit(op, first, last);
        caret->UpdateMS();
    } else {
        return 0;
    }
    return 1;
}

// What DeleteBullet and DeleteNumbering share: the bullets of one kind taken off the paragraphs.
int RemoveBullets(TLTalOp* op, BOOL symbol) {
    TLLine* first = nullptr;
    TLLine* end = nullptr;
    if (!CaretParagraphSpan(op, &first, &end)) return 0;
    TLCaret* caret = op->m_pCaret;
    CTalDoc* doc = op->m_pDoc;
    const BYTE state = caret->m_nState;
    // Continuation lines never match, so a bullet is counted once per paragraph. Both sides are
    // brought to 0 or 1 because a BOOL may hold other nonzero values.
    auto ofKind = [&](TLLine* l) {
        TLBullet* bullet = l->IsParaStart() ? GetLineBullet(doc, l) : nullptr;
        return bullet && (bullet->IsSimpleBullet() ? 1 : 0) == (symbol ? 1 : 0);
    };
    bool any = false;
    // A search without changes comes first: when nothing matches, the caret, the layout and above
    // all the undo history stay untouched.
    for (TLLine* l = first; l && !any; l = l == end ? nullptr : l->NextInFlow()) any = ofKind(l);
    if (!any) return 0;

    if (state == CARET_SHOWN)
        caret->Hide();
    else
        caret->UpdateMS();
    for (TLLine* l = first; l; l = l->NextInFlow()) {
        if (ofKind(l)) {
            // The match needs both the text and the reference, so it is tested once before either
            // is removed. The paragraph keeps its level, as the same value is handed back in.
            op->RemoveBulletText(l);
            op->RemoveLineBullet(l, LineBulletLevel(l));
        }
        if (l == end) break;
    }
    TLLine* last = TLLine::GetParaLastLine(end);
    // Taking a numbered paragraph away shifts the numbers that follow; symbol bullets have none to
    // shift.
    if (!symbol) last = LaterLine(last, op->RenumberFollowing(end));
    FinishBulletEdit(op, first, last);
    if (state == CARET_SHOWN)
        caret->Show();
    else
        caret->UpdateMS();
    return 1;
}

}  // namespace

int TLTalOp::ApplySymbolBullet(TLBullet* bullet, BOOL bAbsolute, BOOL bKeep) {
    return ApplyBullet(this, bullet, TRUE, 1, bAbsolute, bKeep);
}

// The indents always come from the set itself here, since bAbsolute is fixed to TRUE. ChangeLevel
// passes 0 as the start number when it writes a numbering again.
int TLTalOp::SetParagraphBullet(TLBullet* bullet, WORD startNumber, BOOL bKeep) {
    return ApplyBullet(this, bullet, FALSE, startNumber, TRUE, bKeep);
}

int TLTalOp::DeleteBullet() {
    return RemoveBullets(this, TRUE);
}

int TLTalOp::DeleteNumbering() {
    return RemoveBullets(this, FALSE);
}
