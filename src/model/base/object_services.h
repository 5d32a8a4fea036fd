// The objects above the model that a document holds: drawing objects (the separator lines of note
// and header/footer settings, drawing and shape contents of frames), tables (the table engine, the
// cells of a table frame, table contents), the undo manager and the find engine. The model reaches
// them through these services; the drawing, table, undo and editing code provide them.
#pragma once

#include <vector>

#include "model/base/separator_line.h"
#include "model/base/service.h"
#include "platform/win/types.h"

class CArchive;
class CObject;
class CTalDoc;
class TLClipData;
class TLFindRepl;
class TLFrame;
class TLTableOP;
class TLTalOp;
class TLTemplate;
class TLUndoManager;

struct TLObjectServices {
    // Drawing objects (drawing/separator_line.h, tables/content_copy.h).
    TLService<TLSeparatorLine()> NewSeparatorLine{"NewSeparatorLine"};
    TLService<void(TLDrawLine*)> DeleteSeparatorLine{"DeleteSeparatorLine"};
    TLService<void(TLDrawLine&, CArchive&)> SerializeSeparatorLine{"SerializeSeparatorLine"};
    TLService<int(const TLDrawLine&)> GetSeparatorLineSize{"GetSeparatorLineSize"};
    TLService<TLSeparatorLine(const TLDrawLine&)> CopySeparatorLine{"CopySeparatorLine"};
    TLService<void(TLFrame*, TLFrame*, BOOL)> CopyDrawingContent{"CopyDrawingContent"};
    TLService<TLTemplate*(const TLTemplate*)> CopyShapeObject{"CopyShapeObject"};

    // Tables (tables/table_op.h, tables/table_cells.h, tables/content_copy.h).
    TLService<TLTableOP*()> NewTableOp{"NewTableOp"};
    TLService<void(TLTableOP*)> DeleteTableOp{"DeleteTableOp"};
    TLService<TLFrame*(TLFrame*, int, int)> GetCellTextFrame{"GetCellTextFrame"};
    TLService<TLFrame*(TLFrame*)> GetNextCellTextFrame{"GetNextCellTextFrame"};
    TLService<TLFrame*(TLFrame*)> GetPrevCellTextFrame{"GetPrevCellTextFrame"};
    TLService<TLFrame*(TLFrame*)> GetCellTableFrame{"GetCellTableFrame"};
    TLService<std::vector<TLFrame*>(TLFrame*)> GetCellTextFrames{"GetCellTextFrames"};
    TLService<int(TLFrame*)> GetTableRowCount{"GetTableRowCount"};
    TLService<void(TLFrame*, const POINT*)> OffsetTableCells{"OffsetTableCells"};
    TLService<CObject*(CTalDoc*, TLFrame*, TLFrame*, TLClipData*)> CopyTableContent{"CopyTableContent"};
    // The context through which the table engine calls back.
    TLService<void(TLTableOP*, TLTalOp*)> SetTableOpOwner{"SetTableOpOwner"};

    // The undo manager (undo/undo_manager.h) and the find engine (editing/find_repl.h).
    TLService<TLUndoManager*()> NewUndoManager{"NewUndoManager"};
    TLService<void(TLUndoManager*)> DeleteUndoManager{"DeleteUndoManager"};
    // Clears the history after a change made without recording.
    TLService<void(TLUndoManager*)> ResetUndoHistory{"ResetUndoHistory"};
    TLService<void(TLFindRepl*)> DeleteFindRepl{"DeleteFindRepl"};
};

extern TLObjectServices g_ObjectServices;
