#include "hwp/hwp_import.h"

#include <memory>
#include <new>

#include "editing/quiet_drawing.h"
#include "files/doc_template.h"
#include "files/file_services.h"
#include "hwp/hwp_importer.h"
#include "hwp/hwp_view_ops.h"
#include "layout/typesetter.h"
#include "model/document/document.h"
#include "platform/win/scoped_override.h"

namespace {

// A failed import leaves nothing half-built: the document is made new and empty again.
void HwpMakeDocumentEmptyAgain() {
    CTalDoc* doc = HwpActiveDoc();
    CDocTemplate* base = doc ? doc->GetDocTemplate() : nullptr;
    if (!base || !base->IsKindOf(RUNTIME_CLASS(TLDocTemplate))) return;
    doc->SetModifiedFlag(FALSE);
    static_cast<TLDocTemplate*>(base)->OpenDocumentFileImpl(nullptr, TRUE);
}

}  // namespace

int ImportHwp(LPCWSTR path) {
    std::unique_ptr<HwpImporter> importer(new (std::nothrow) HwpImporter);
    if (!importer) return HWP_IMPORT_FAILED;
    int result = HWP_IMPORT_FAILED;
    BOOL touched = FALSE;
    {
        const HwpActiveOpScope active;
        // The document draws nothing while it is built: its views are drawn once, when it is done.
        const QuietDrawing quiet(HwpActiveOp(), true);
        {
            // The body text goes in before the endnotes: they are laid out once, behind all of it.
            const ScopedOverride hold(g_bHoldEndnotes, BYTE(1));
            result = importer->Import(path);
        }
        if (result != HWP_IMPORT_FAILED) HwpLayOutEndnotes();
        touched = importer->HasBuilt();
        importer.reset();
    }
    if (result == HWP_IMPORT_FAILED && touched) HwpMakeDocumentEmptyAgain();
    return result;
}
