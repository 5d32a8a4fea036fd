/*
 * Gives the shared open and import flags their storage, all clear at start.
 */
#include "model/base/open_flags.h"

BOOL g_bImporting = FALSE;
BOOL g_bOpening = FALSE;
BOOL g_bImportingTables = FALSE;
BOOL g_bNoUndo = FALSE;
