// Tab and Backspace on a bulleted paragraph: with the option on, they change the bullet's level
// instead of typing a tab or deleting.
#include "editing/bullet_commands.h"
#include "editing/caret_steps.h"
#include "layout/view_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/settings/app_env.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"

namespace {

constexpr BYTE kFrameHeader = 19;
constexpr BYTE kFrameFooter = 20;
// The option's value that asks the bullet commands for their alternative level rule.
constexpr BYTE kAlternativeRule = 2;

BYTE TabOption() {
    return g_AppEnv.GetByte(ENV_TYPING_OPTION);
}

// The caret at index 0 of a paragraph's first line, or within the line's bullet prefix.
bool InBulletPrefix(const TLLine* line, WORD index) {
    return line && line->IsParaStart() && (index == 0 || index <= CaretSteps::BulletEnd(line));
}

}  // namespace

BOOL TLCaret::TabChangesBulletLevel(BOOL bTab) {
    if (!g_bKeyInput || !TabOption() || !m_pLine) return FALSE;
    const TLFrame* frame = m_pLine->GetFrame();
    if (frame && (frame->m_nKind == kFrameHeader || frame->m_nKind == kFrameFooter)) return FALSE;
    if (bTab) {
        if (m_nState == CARET_SELECTION && m_pAnchorLine && m_pAnchorLine != m_pLine) return TRUE;
        if (m_nState == CARET_SELECTION) return InBulletPrefix(m_pAnchorLine, m_nAnchorIndex);
        return m_nState == CARET_SHOWN && InBulletPrefix(m_pLine, m_nIndex);
    }
    return m_nState == CARET_SHOWN && m_pLine->IsParaStart() && LineBulletLevel(m_pLine) != 0 &&
           m_nIndex <= m_pLine->GetBulletNodeCount();
}

BOOL TLCaret::ChangeBulletLevelByKey(BOOL bTab) {
    if (!m_pOp) return FALSE;
    const BOOL alternative = TabOption() == kAlternativeRule;
    if (!bTab || (GetKeyState(VK_SHIFT) & 0x8000)) return m_pOp->DecreaseBulletLevel(alternative);
    return m_pOp->IncreaseBulletLevel(alternative);
}
