/*
 * Defines the one shared position of a drag's source.
 */
#include "model/drag_source.h"

TLPosition g_DragSourcePos;
