/*
 * Fills the global service tables through which code reaches the shell, the objects, the layout,
 * table undo, the dialogs and the file importers without including their headers. InstallServices
 * is the single entry: it hands over the host factory, passes three tables to the helpers above it
 * and fills the others itself. The entries are plain functions or small lambdas that capture
 * nothing, so the state they work on comes from their arguments or from the functions they call.
 * Installation has to come before the first call through a table.
 */
#include "shell/services.h"

#include "drawing/separator_line.h"
#include "editing/dialog_services.h"
#include "editing/find_repl.h"
#include "editing/relayout_frame.h"
#include "files/file_services.h"
#include "hwp/hwp_import.h"
#include "layout/frame_flow.h"
#include "layout/gdi_helpers.h"
#include "layout/invalidate.h"
#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/table_split.h"
#include "layout/text_metrics.h"
#include "layout/typesetter.h"
#include "model/base/object_services.h"
#include "model/context/tal_op.h"
#include "model/document/layout_services.h"
#include "model/document/shell_services.h"
#include "platform/host/default_host.h"
#include "shell/active_doc.h"
#include "shell/import_text_file.h"
#include "shell/prompt_file_name.h"
#include "shell/tal_view.h"
#include "tables/content_copy.h"
#include "tables/table_cells.h"
#include "tables/table_dialogs.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"
#include "ui/dlg_cell_attr.h"
#include "ui/dlg_cell_ins_del.h"
#include "ui/dlg_cell_size.h"
#include "ui/dlg_find.h"
#include "ui/dlg_hanja.h"
#include "ui/dlg_page_setup.h"
#include "ui/dlg_table_grid.h"
#include "ui/register_controls.h"
#include "ui/ruler.h"
#include "undo/table_cell_undo.h"
#include "undo/table_structure_undo.h"
#include "undo/undo_manager.h"

namespace {

// Gives null both for a null window and for a window of another class. The runtime class test is
// what makes the static_cast valid, so the lambdas below go through here whenever they are handed
// a plain CWnd.
CTalView* AsView(CWnd* wnd) {
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CTalView)) ? static_cast<CTalView*>(wnd) : nullptr;
}

void InstallShellServices(TLShellServices& s) {
    s.GetActiveDocument = GetActiveDocument;
    s.GetActiveView = GetActiveView;
    s.GetActiveTalOp = GetActiveTalOp;
    s.ForgetActiveView = ForgetActiveView;
    // An operation without a view is an accepted case and gives a null handle, so callers have to
    // be ready for one.
    s.GetViewWindow = [](const TLTalOp* op) -> HWND {
        return op && op->m_pView ? op->m_pView->GetSafeHwnd() : nullptr;
    };
    // The caller needs to know only CWnd. A window that is not a CTalView is passed over without
    // any sign to the caller, here and in AttachView.
    s.DetachView = [](CWnd* wnd) {
        if (CTalView* view = AsView(wnd)) view->DetachContents();
    };
    s.AttachView = [](CWnd* wnd) {
        if (CTalView* view = AsView(wnd)) view->AttachContents();
    };
    s.GetViewTalOp = [](CWnd* wnd) -> TLTalOp* {
        CTalView* view = AsView(wnd);
        return view ? view->GetTalOp() : nullptr;
    };
    // The view is used without a test, so the caller must pass a real one; the same holds for
    // ApplyFitZoom below.
    s.DrawPageRectNow = [](CTalView* view, TLPage* page, const RECT* rcPage) {
        view->DrawPageRectNow(page, rcPage);
    };
    s.ResetViewDrawState = CTalView::ResetDrawState;
    s.ApplyFitZoom = [](CTalView* view) { view->ApplyFitZoom(); };
    s.LayoutRulers = [](CWnd* wnd) {
        if (CTalView* view = AsView(wnd)) view->LayoutRulers();
    };
    s.MoveRulerCaretMarks = [](CTalView* view, int x, int y) {
        CTalRuler* horz = view ? view->GetHorzRuler() : nullptr;
        CTalRuler* vert = view ? view->GetVertRuler() : nullptr;
        // The marks move together or not at all: if one ruler is absent or not visible, the other
        // keeps its mark where it was. A null view ends here too, since both rulers are then null.
        if (!horz || !vert || !horz->IsWindowVisible() || !vert->IsWindowVisible()) return;
        horz->MoveCaretMark(x, y);
        vert->MoveCaretMark(x, y);
    };
    s.RegisterControls = RegisterTalControls;
}

// The separator line, the table operation and the undo manager each have a New and a Delete entry.
// Replace such entries as a pair, so that an object is released by the partner of the function
// that made it.
void InstallObjectServices(TLObjectServices& s) {
    s.NewSeparatorLine = NewSeparatorLine;
    s.DeleteSeparatorLine = DeleteSeparatorLine;
    s.SerializeSeparatorLine = SerializeSeparatorLine;
    s.GetSeparatorLineSize = GetSeparatorLineSize;
    s.CopySeparatorLine = CopySeparatorLine;
    s.CopyDrawingContent = CopyDrawingContent;
    s.CopyShapeObject = CopyShapeObject;
    s.NewTableOp = NewTableOp;
    s.DeleteTableOp = DeleteTableOp;
    s.GetCellTextFrame = GetCellTextFrame;
    s.GetNextCellTextFrame = GetNextCellTextFrame;
    s.GetPrevCellTextFrame = GetPrevCellTextFrame;
    s.GetCellTableFrame = GetCellTableFrame;
    s.GetCellTextFrames = GetCellTextFrames;
    s.GetTableRowCount = GetTableRowCount;
    s.OffsetTableCells = OffsetTableCells;
    s.CopyTableContent = CopyTableContent;
    s.SetTableOpOwner = SetTableOpOwner;
    s.NewUndoManager = NewUndoManager;
    s.ResetUndoHistory = ResetUndoHistory;
    s.DeleteUndoManager = DeleteUndoManager;
    s.DeleteFindRepl = DeleteFindRepl;
}

// The Make entries are static members of TLUndoManager, so they need no manager to be called on.
// The last three are free functions that deal with held cell frames and with adding or dropping
// the step.
void InstallTableUndoServices(TLTableUndoServices& s) {
    using M = TLUndoManager;
    s.MakeMergeRecord = M::MakeMergeRecord;
    s.MakeUnmergeRecord = M::MakeUnmergeRecord;
    s.MakeDiagonalRecord = M::MakeDiagonalRecord;
    s.MakeCellLinesRecord = M::MakeCellLinesRecord;
    s.MakeCellContentRecord = M::MakeCellContentRecord;
    s.MakeCellSizeRecord = M::MakeCellSizeRecord;
    s.MakeBorderDragRecord = M::MakeBorderDragRecord;
    s.MakeLockRowsRecord = M::MakeLockRowsRecord;
    s.MakeLockTableRecord = M::MakeLockTableRecord;
    s.MakeTitleRowRecord = M::MakeTitleRowRecord;
    s.MakeInsertCellsRecord = M::MakeInsertCellsRecord;
    s.MakeDeleteCellsRecord = M::MakeDeleteCellsRecord;
    s.MakeAppendRowRecord = M::MakeAppendRowRecord;
    s.MakeMoveBlockRecord = M::MakeMoveBlockRecord;
    s.MakeTableInsertRecord = M::MakeTableInsertRecord;
    s.MakeSplitCellsRecord = M::MakeSplitCellsRecord;
    s.MakeCellAttachRecord = M::MakeCellAttachRecord;
    s.HoldCellFrames = HoldCellFrames;
    s.AddTableUndo = AddTableUndo;
    s.DropTableUndo = DropTableUndo;
}

}  // namespace

void InstallServices() {
    // The factory is passed, not called. It must be in place before g_ScreenInfo.Init, which
    // InitInstance runs after this function.
    HostSetDefaultFactory(HostCreateDefault);
    InstallShellServices(g_ShellServices);
    InstallObjectServices(g_ObjectServices);
    // These are the same functions the shell calls directly: both paste routes into text use
    // RelayoutFrame by name, so a different function set here would not reach them.
    g_LayoutServices.RelayoutFrame = RelayoutFrame;
    g_LayoutServices.ReformatFrom = TE::ReformatFrom;
    g_LayoutServices.FindFirstUnformattedLine = TE::FindFirstUnformattedLine;
    g_LayoutServices.InvalidateFrame = TLLayout::InvalidateFrame;
    g_LayoutServices.Reformat = TE::Reformat;
    g_LayoutServices.GetTextHeight = TE::GetTextHeight;
    g_LayoutServices.GetTextBottom = TE::GetTextBottom;
    g_LayoutServices.SplitLine = TE::SplitLine;
    g_LayoutServices.IsBetweenLinkedTables = TE::IsBetweenLinkedTables;
    g_LayoutServices.ReflowAroundInlineFrame = TE::ReflowAroundInlineFrame;
    g_LayoutServices.FillRectPattern = FillRectPattern;
    g_LayoutServices.GetLineAvailWidth = TE::GetLineAvailWidth;
    g_LayoutServices.GetBodyOverflow = TE::GetBodyOverflow;
    g_LayoutServices.GetLineSpacing = TE::GetLineSpacing;
    g_DialogServices.CreateFindDialog = CreateFindDialog;
    g_DialogServices.RunHanjaDialog = RunHanjaDialog;
    // AskNewDocumentSetup calls this same sheet directly and goes on only when the answer is IDOK.
    g_DialogServices.RunPageSetupSheet = RunPageSetupSheet;
    InstallTableUndoServices(g_TableUndoServices);
    g_TableDialogServices.RunCellInsDelDialog = RunCellInsDelDialog;
    g_TableDialogServices.RunSplitDialog = RunSplitDialog;
    g_TableDialogServices.RunCellSizeDialog = RunCellSizeDialog;
    g_TableDialogServices.RunCellAttrDialog = RunCellAttrDialog;
    // The two importers report differently: ImportHwp returns a code that OpenDocumentByFormat
    // compares with HWP_IMPORT_DONE and HWP_IMPORT_REFUSED, while ImportTextFile is simply tested
    // for nonzero.
    g_FileServices.ImportHwp = ImportHwp;
    g_FileServices.ImportTextFile = ImportTextFile;
    g_FileServices.PromptFileName = PromptFileName;
}
