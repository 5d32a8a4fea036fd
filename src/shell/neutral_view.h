// A context set to draw nothing in particular: one page at 100 %, unscrolled, its corner at the
// origin. The document's own context is set so before it reads positions for a clone or a drag.
#pragma once

class TLTalOp;

void SetNeutralView(TLTalOp* op);
