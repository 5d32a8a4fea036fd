// The draw scale an operation context hands to the drawing code.
#include "model/context/tal_op.h"
#include "model/settings/draw_scale.h"

void TLTalOp::GetDrawContext(TLDrawScale* out) const {
    out->m_nDpiX = int(m_nDpiX);
    out->m_nDpiY = int(m_nDpiY);
    out->m_nZoom = m_nZoom;
    out->m_nOriginX = out->m_nOriginY = 0;
    out->m_pDoc = m_pDoc;
    out->m_ViewOption = m_ViewOption;
}
