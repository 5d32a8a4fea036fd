/*
 * Answers from the document's flag bits and the global print and key-input states; a null document
 * passes as writable, a null view as guarded.
 */
#include "shell/cmd_rules.h"

#include "layout/view_flags.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "shell/tal_view.h"

BOOL IsReadOnly(const CTalDoc* doc) {
    return doc && (doc->m_dwFlags & DOC_READ_ONLY) != 0;
}

BOOL IsEditingMasters(const CTalDoc* doc) {
    return doc && (doc->m_dwFlags & DOC_EDIT_MASTER) != 0;
}

BOOL IsUpdateGuarded(const CTalView* view) {
    return !view || !view->GetTalOp() || g_bPrinting || g_bPrintPreviewDraw || g_bKeyInput;
}
