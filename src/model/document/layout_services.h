// Laying text out again after the model changed it: the typesetter (layout/typesetter.h) and the
// editing engine's relayout after an edit (editing/relayout_frame.h), and telling the views that a
// frame changed (layout/invalidate.h), for the code below them.
#pragma once

#include "model/base/service.h"
#include "platform/win/types.h"

class CTalDoc;
class CTalView;
class TLCaret;
class TLFrame;
class TLLine;
class TLPage;

struct TLLayoutServices {
    TLService<void(CTalDoc*, TLLine*, TLLine*, int, int, CTalView*)> RelayoutFrame{"RelayoutFrame"};
    TLService<TLLine*(CTalDoc*, TLLine*)> ReformatFrom{"TE::ReformatFrom"};
    TLService<TLLine*(TLFrame*)> FindFirstUnformattedLine{"TE::FindFirstUnformattedLine"};
    TLService<void(CTalDoc*, TLFrame*)> InvalidateFrame{"TLLayout::InvalidateFrame"};
    // What the table layout measures and splits (layout/typesetter.h, line_extents.h, frame_flow.h,
    // table_split.h).
    TLService<TLLine*(CTalDoc*, TLLine*, TLLine*)> Reformat{"TE::Reformat"};
    TLService<int(CTalDoc*, TLFrame*)> GetTextHeight{"TE::GetTextHeight"};
    TLService<int(CTalDoc*, TLFrame*)> GetTextBottom{"TE::GetTextBottom"};
    TLService<TLLine*(TLLine*, int, TLLine*, TLCaret*)> SplitLine{"TE::SplitLine"};
    TLService<int(CTalDoc*, TLLine*, int)> IsBetweenLinkedTables{"TE::IsBetweenLinkedTables"};
    // The text around the anchor of a frame placed in the text flowed again (layout/line_segments.h).
    TLService<void(CTalDoc*, TLFrame*)> ReflowAroundInlineFrame{"TE::ReflowAroundInlineFrame"};
    // A line's start and room in its frame, and how far a body column reaches into the note area
    // below it: the room a table anchored in the text may take (layout/line_extents.h,
    // line_segments.h).
    TLService<int(CTalDoc*, TLFrame*, TLLine*, int*, int*, int)> GetLineAvailWidth{"TE::GetLineAvailWidth"};
    TLService<int(TLPage*, TLFrame*)> GetBodyOverflow{"TE::GetBodyOverflow"};
    // The distance from a line to the next (layout/text_metrics.h).
    TLService<int(CTalDoc*, TLLine*, bool)> GetLineSpacing{"TE::GetLineSpacing"};
    // A device rectangle filled with a pattern of the fill table (layout/gdi_helpers.h).
    TLService<void(HDC, int, int, int, int, signed char, COLORREF)> FillRectPattern{"FillRectPattern"};
};

extern TLLayoutServices g_LayoutServices;
