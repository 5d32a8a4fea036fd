// The text-flow fields the frame dialogs share with the selection.
#include "shell/flow_anchoring.h"

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "shell/cmd_rules.h"
#include "ui/text_flow_fields.h"

void LoadFlowFields(TLTalOp* op, TLTextFlowFields* flow) {
    TLTextFlowSetting setting{};
    op->GetTextFlowSetting(&setting);
    flow->LoadSetting(setting);
    TLSelectionSet* sel = op->m_pSelection;
    if (!sel || sel->GetCount() != 1) return;
    flow->m_bAnchorShown = 1;
    flow->m_bAnchored = (sel->GetFirstFrame()->m_dwFlags & FF_ANCHORED) ? 1 : 0;
}

bool StoreFlowFields(TLTalOp* op, const TLTextFlowFields& flow) {
    if (IsEditingMasters(op->m_pDoc)) return false;
    TLTextFlowSetting before{};
    op->GetTextFlowSetting(&before);
    TLTextFlowSetting setting{};
    flow.StoreSetting(&setting);
    // Fields left as they were shown change nothing: the frames keep their own settings, also
    // where they differ from the first frame's that the fields show.
    const bool changed = before.flowMode != setting.flowMode || before.layout != setting.layout ||
                         before.marginLeft != setting.marginLeft || before.marginTop != setting.marginTop ||
                         before.marginRight != setting.marginRight ||
                         before.marginBottom != setting.marginBottom;
    if (changed) op->SetTextFlowSetting(&setting);
    return changed;
}

void StoreAnchoringBox(TLTalOp* op, const TLTextFlowFields& flow) {
    if (IsEditingMasters(op->m_pDoc)) return;
    TLSelectionSet* sel = op->m_pSelection;
    if (!sel || sel->GetCount() != 1 || !flow.m_bAnchorShown) return;
    const bool anchored = (sel->GetFirstFrame()->m_dwFlags & FF_ANCHORED) != 0;
    if (anchored != (flow.m_bAnchored != 0)) op->ToggleInlineAnchor(true);
}
