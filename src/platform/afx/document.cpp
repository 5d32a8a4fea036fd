#include "platform/afx/document.h"

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    (void)pSender;
    (void)lHint;
    (void)pHint;
}
