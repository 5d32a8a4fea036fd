// Process-wide flags of a file being opened or imported, shared by the document template, the
// importers and the editing engine. They are set only for the duration of an open or import.
#pragma once

#include "platform/win/types.h"

// A file is being opened or imported: the read-only refusals and the views' scroll bars wait.
extern BOOL g_bImporting;
// A document is being opened through the document template.
extern BOOL g_bOpening;
// Tables are being imported: the table engine does not lay them out after every change.
extern BOOL g_bImportingTables;
// Set while files are opened or imported, and around the clearing of a block of table cells: no
// change is recorded for undo.
extern BOOL g_bNoUndo;
