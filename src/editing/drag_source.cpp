/*
 * Holds the shared drag source; its line is null without a text drag.
 */
#include "editing/drag_source.h"

TLPosition g_DragSourcePos;
