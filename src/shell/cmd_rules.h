// The tests that the view's update handlers share: a read-only document, master-page editing, and
// the guard under which an update handler leaves its item alone.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class CTalView;

BOOL IsReadOnly(const CTalDoc* doc);
BOOL IsEditingMasters(const CTalDoc* doc);
// No context, or printing, the print preview drawing or a key being dispatched: the item keeps its
// state.
BOOL IsUpdateGuarded(const CTalView* view);
