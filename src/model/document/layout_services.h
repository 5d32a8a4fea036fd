// Laying text out again after the model changed it: the typesetter (layout/typesetter.h) and the
// editing engine's relayout after an edit (editing/relayout_frame.h), and telling the views that a
// frame changed (layout/invalidate.h), for the code below them.
#pragma once

#include "model/base/service.h"

class CTalDoc;
class CTalView;
class TLFrame;
class TLLine;

struct TLLayoutServices {
    TLService<void(CTalDoc*, TLLine*, TLLine*, int, int, CTalView*)> RelayoutFrame{"RelayoutFrame"};
    TLService<TLLine*(CTalDoc*, TLLine*)> ReformatFrom{"TE::ReformatFrom"};
    TLService<TLLine*(TLFrame*)> FindFirstUnformattedLine{"TE::FindFirstUnformattedLine"};
    TLService<void(CTalDoc*, TLFrame*)> InvalidateFrame{"TLLayout::InvalidateFrame"};
};

extern TLLayoutServices g_LayoutServices;
