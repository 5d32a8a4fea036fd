// Command 4200: the font dialog on the current target's character attribute.
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/format/font_array.h"
#include "model/format/text_att_array.h"
#include "shell/tal_view.h"
#include "ui/dlg_font.h"

namespace {

// The face of the table the index names; FALSE (and the mask bit cleared) for an index outside it.
BOOL ShowFace(const TLFontArray* fonts, WORD index, TLFontEntry* face, DWORD* mask, DWORD bit) {
    if (fonts && index < fonts->GetSize()) {
        *face = fonts->GetAt(index);
        return TRUE;
    }
    *mask &= ~bit;
    return FALSE;
}

}  // namespace

void CTalView::OnFont() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    if (!doc || !op || !op->m_pTextAtts) return;
    // Every field the target does not share loses its mask bit and shows undecided.
    TLTextAttChange change;
    change.m_att = op->m_pTextAtts->DefaultAtt();
    change.m_dwMask = FONTDLG_MASK_ALL;
    op->GetCurCharAtt(&change, TRUE);

    TLFontArray* fonts = doc->m_pFontArray.get();
    TLDlgFont dlg(this);
    ShowFace(fonts, change.m_att.m_wHanFace, &dlg.m_hangulFace, &change.m_dwMask, FONTDLG_MASK_HANGUL_FACE);
    ShowFace(fonts, change.m_att.m_wLatFace, &dlg.m_latinFace, &change.m_dwMask, FONTDLG_MASK_LATIN_FACE);
    dlg.m_att = change.m_att;
    dlg.m_dwMask = change.m_dwMask;
    if (dlg.DoModal() != IDOK) return;

    UpdateWindow();
    change.m_att = dlg.m_att;
    change.m_dwMask = dlg.m_dwMask;
    // A face the document does not use yet joins its table once; the next choice of it finds it.
    if (fonts && (change.m_dwMask & FONTDLG_MASK_HANGUL_FACE))
        change.m_att.m_wHanFace = fonts->FindOrAdd(&dlg.m_hangulFace);
    if (fonts && (change.m_dwMask & FONTDLG_MASK_LATIN_FACE))
        change.m_att.m_wLatFace = fonts->FindOrAdd(&dlg.m_latinFace);
    op->ApplyCharAtt(&change, FALSE, 0);
}
