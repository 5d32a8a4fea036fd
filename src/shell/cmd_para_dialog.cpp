// Command 4321: the paragraph dialog on the current target's paragraph attribute.
#include "model/context/tal_op.h"
#include "model/format/para_att.h"
#include "shell/tal_view.h"
#include "ui/dlg_para_format.h"

void CTalView::OnParagraph() {
    TLTalOp* op = GetTalOp();
    if (!GetDocument() || !op) return;
    // Fields that differ within the target lose their mask bit and are left alone on OK.
    TLParaAttChange change{};
    change.m_dwMask = PAM_ALL;
    op->GetCurrentParaAtt(&change, TRUE);

    // The dialog shows points; a length the user leaves as shown comes back in its own twips.
    TLDlgParaFormat dlg(this);
    dlg.SetFromTwips(change);
    if (dlg.DoModal() != IDOK) return;
    UpdateWindow();
    dlg.GetTwips(&change);
    op->ApplyParaAtt(&change, FALSE, 0);
}
