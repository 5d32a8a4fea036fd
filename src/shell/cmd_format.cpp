// Character and paragraph formatting: styles, scripts, spacing, the font and paragraph dialogs, bullets.
#include <iterator>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_char_spacing.h"
#include "ui/dlg_line_spacing.h"

BEGIN_MESSAGE_MAP_PART(CTalView, FormatCommandMap, CTalView::PageSetupCommandMap)
ON_COMMAND(ID_FONT, &CTalView::OnFont)
ON_COMMAND(ID_PARAGRAPH, &CTalView::OnParagraph)
ON_COMMAND_RANGE(ID_STYLE_PLAIN, ID_STYLE_OUTLINE, &CTalView::OnCharStyle)
ON_UPDATE_COMMAND_UI_RANGE(ID_STYLE_PLAIN, ID_STYLE_OUTLINE, &CTalView::OnUpdateCharStyle)
ON_COMMAND_RANGE(ID_SCRIPT_NORMAL, ID_SCRIPT_SUB, &CTalView::OnScript)
ON_UPDATE_COMMAND_UI_RANGE(ID_SCRIPT_NORMAL, ID_SCRIPT_SUB, &CTalView::OnUpdateScript)
ON_COMMAND_RANGE(ID_CHAR_SPACING_FIRST, ID_CHAR_SPACING_DIALOG - 1, &CTalView::OnCharSpacingPreset)
ON_UPDATE_COMMAND_UI_RANGE(ID_CHAR_SPACING_FIRST, ID_CHAR_SPACING_DIALOG - 1,
                           &CTalView::OnUpdateCharSpacingPreset)
ON_COMMAND(ID_CHAR_SPACING_DIALOG, &CTalView::OnCharSpacingDialog)
ON_UPDATE_COMMAND_UI(ID_CHAR_SPACING_DIALOG, &CTalView::OnUpdateIfWritable)
ON_COMMAND_RANGE(ID_LINE_SPACING_FIRST, ID_LINE_SPACING_DIALOG - 1, &CTalView::OnLineSpacingPreset)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_SPACING_FIRST, ID_LINE_SPACING_DIALOG - 1,
                           &CTalView::OnUpdateLineSpacingPreset)
ON_COMMAND(ID_LINE_SPACING_DIALOG, &CTalView::OnLineSpacingDialog)
ON_UPDATE_COMMAND_UI(ID_LINE_SPACING_DIALOG, &CTalView::OnUpdateIfWritable)
ON_COMMAND_RANGE(ID_VALIGN_TOP, ID_VALIGN_BOTTOM, &CTalView::OnVerticalAlign)
ON_UPDATE_COMMAND_UI_RANGE(ID_VALIGN_TOP, ID_VALIGN_BOTTOM, &CTalView::OnUpdateVerticalAlign)
ON_COMMAND(ID_BULLET_INSERT, &CTalView::OnBulletInsert)
ON_COMMAND(ID_BULLET_DELETE, &CTalView::OnBulletDelete)
ON_UPDATE_COMMAND_UI_RANGE(ID_BULLET_INSERT, ID_BULLET_DELETE, &CTalView::OnUpdateBullet)
END_MESSAGE_MAP()

namespace {

// The style bit of each of 4202-4207; 4201 (plain) has none.
constexpr WORD kCmdFormatStyleBits[] = {0, 0x8000, 0x4000, 0x2000, 0x1000, 0x0040, 0x0080};
// The low bits that ask ToggleCharStyle to clear the bit rather than set it.
constexpr WORD kClearBits = 0x3;
// Style bits whose absence makes the text plain.
constexpr WORD kCmdFormatStyleMask = 0xFFC0;

// The presets in 1/20 point, indexed from the first preset id.
constexpr short kCharSpacings[] = {0, 20, 40, 60, 80, 100, 120, 200, 240};
constexpr short kLineSpacings[] = {0, 20, 60, 100, 120, 160, 200, 240, 320, 480};
// The handlers index both tables by id without a range check. These asserts stop the build when a
// preset id is added or removed without its value.
static_assert(std::size(kCharSpacings) == ID_CHAR_SPACING_DIALOG - ID_CHAR_SPACING_FIRST);
static_assert(std::size(kLineSpacings) == ID_LINE_SPACING_DIALOG - ID_LINE_SPACING_FIRST);

// What GetCharSpacing and GetLineSpacing answer for a target that mixes values.
constexpr int kCmdFormatMixedSpacing = -100;

// The value a spacing dialog starts from: a mixed target shows 0 rather than the mark, which the
// dialog would show (and OK would apply) as a spacing of -5 points.
int DialogStart(int spacing) {
    // A target set to exactly -100 throughout cannot be told from a mixed one and starts at 0 as
    // well.
    return spacing == kCmdFormatMixedSpacing ? 0 : spacing;
}

// A missing operation or caret counts as CARET_OFF, so callers need no null test of their own.
BYTE CaretState(const TLTalOp* op) {
    return op && op->m_pCaret ? op->m_pCaret->m_nState : BYTE(CARET_OFF);
}

}  // namespace

void CTalView::OnCharStyle(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    // The message map sends only ids from ID_STYLE_PLAIN to ID_STYLE_OUTLINE here, which keeps the
    // index inside the table.
    const WORD bit = kCmdFormatStyleBits[nID - ID_STYLE_PLAIN];
    if (!bit) {
        op->ToggleCharStyle(0);
        return;
    }
    // With 0x4000 already in the state, 0x4003 is passed to clear it; otherwise 0x4000 alone sets
    // it. The two low bits are free for this because the lowest style bit in the table is 0x0040.
    op->ToggleCharStyle((op->GetCharStyleState() & bit) ? WORD(bit | kClearBits) : bit);
}

void CTalView::OnUpdateCharStyle(CCmdUI* pCmdUI) {
    // Unlike most update handlers here, a guarded view disables the item instead of leaving its
    // state alone.
    if (IsUpdateGuarded(this) || IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    const WORD state = GetTalOp()->GetCharStyleState();
    const WORD bit = kCmdFormatStyleBits[pCmdUI->m_nID - ID_STYLE_PLAIN];
    // Plain is checked when no bit of the mask is set. A state of 0x8000 unchecks it and checks
    // the first style after it, while bits below 0x0040 do not count.
    pCmdUI->SetCheck(bit ? (state & bit) != 0 : (state & kCmdFormatStyleMask) == 0);
}

void CTalView::OnScript(UINT nID) {
    // The offset from the first id is the script value itself, and the update handler compares it
    // with the current state, so the order of the ids matters.
    if (TLTalOp* op = GetTalOp()) op->SetSuperSubscript(WORD(nID - ID_SCRIPT_NORMAL));
}

void CTalView::OnUpdateScript(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(GetTalOp()->GetSuperSubscriptState() == int(pCmdUI->m_nID - ID_SCRIPT_NORMAL));
}

void CTalView::OnCharSpacingPreset(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    // Carries out pending painting before the text changes.
    UpdateWindow();
    // The third preset, offset 2, passes 40, which is 2 points.
    op->SetCharSpacing(kCharSpacings[nID - ID_CHAR_SPACING_FIRST], 0);
}

void CTalView::OnUpdateCharSpacingPreset(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(TRUE);
    // A mixed target answers -100, which is no preset value, so no item is checked.
    pCmdUI->SetCheck(GetTalOp()->GetCharSpacing() == kCharSpacings[pCmdUI->m_nID - ID_CHAR_SPACING_FIRST]);
}

void CTalView::OnCharSpacingDialog() {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    TLDlgCharSpacing dlg(this);
    dlg.m_nValue = DialogStart(op->GetCharSpacing());
    if (dlg.DoModal() != IDOK) return;
    // The area the closed dialog uncovered is repainted before the new spacing is applied.
    UpdateWindow();
    op->SetCharSpacing(short(dlg.m_nValue), 0);
}

void CTalView::OnLineSpacingPreset(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    UpdateWindow();
    op->SetLineSpacing(kLineSpacings[nID - ID_LINE_SPACING_FIRST], 0);
}

void CTalView::OnUpdateLineSpacingPreset(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(TRUE);
    // As with character spacing, the mark for mixed values equals none of the presets and leaves
    // them all unchecked.
    pCmdUI->SetCheck(GetTalOp()->GetLineSpacing() == kLineSpacings[pCmdUI->m_nID - ID_LINE_SPACING_FIRST]);
}

void CTalView::OnLineSpacingDialog() {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    TLDlgLineSpacing dlg(this);
    // The dialog's value is in the presets' unit, 1/20 point, and goes back to SetLineSpacing
    // unconverted.
    dlg.m_nValue = DialogStart(op->GetLineSpacing());
    if (dlg.DoModal() != IDOK) return;
    UpdateWindow();
    op->SetLineSpacing(short(dlg.m_nValue), 0);
}

void CTalView::OnVerticalAlign(UINT nID) {
    // The whole command id is passed here, not an offset as for scripts, whereas GetVerticalAlign
    // is compared with the offset from ID_VALIGN_TOP.
    if (TLTalOp* op = GetTalOp()) op->SetVerticalAlign(nID);
}

void CTalView::OnUpdateVerticalAlign(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (IsUpdateGuarded(this)) return;
    TLTalOp* op = GetTalOp();
    BOOL enable = TRUE;
    // Select mode needs at least one selected frame and text mode a caret that is not off. In
    // other modes the command stays enabled.
    if (op->m_nMode == MODE_SELECT)
        enable = op->m_pSelection && op->m_pSelection->GetCount() > 0;
    else if (op->m_nMode == MODE_TEXT)
        enable = CaretState(op) != CARET_OFF;
    pCmdUI->Enable(enable);
    // The alignment is queried only when there is a target for it.
    if (enable) pCmdUI->SetCheck(op->GetVerticalAlign() == int(pCmdUI->m_nID - ID_VALIGN_TOP));
}

void CTalView::OnBulletInsert() {
    if (TLTalOp* op = GetTalOp()) op->InsertBullet(0, FALSE);
}

void CTalView::OnBulletDelete() {
    if (TLTalOp* op = GetTalOp()) op->DeleteBullet();
}

void CTalView::OnUpdateBullet(CCmdUI* pCmdUI) {
    // Bullets need a caret in text, shown or with a selection; its other states disable both
    // commands. Reading the state before testing the operation works because CaretState accepts
    // null.
    const BYTE state = CaretState(GetTalOp());
    pCmdUI->Enable(GetTalOp() && !IsReadOnly(GetDocument()) &&
                   (state == CARET_SHOWN || state == CARET_SELECTION));
}
