/*
 * Holds the one definition of the drag position the header declares.
 */
#include "model/context/drag_source.h"

TLPosition g_DragSourcePos;
