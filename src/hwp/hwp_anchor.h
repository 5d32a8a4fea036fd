// Where an HWP object stands: its anchor kind and offsets, turned into the top-left corner of its
// frame in twips and the frame's placement, in the text line (inline) or floating on the page.
#pragma once

#include "platform/win/types.h"

// Placements of an anchored object.
enum HwpPlacement {
    HWP_FLOATING = 0,
    HWP_INLINE = 1,
};

// Twips beyond which an object's corner or size is taken no further: a damaged file's sums stay
// inside the integers the frames are made with.
const int kHwpMaxTwips = 1 << 26;

// Room an object keeps free around it on the paper (HWP units).
struct HwpOuterMargins {
    long long left = 0;
    long long right = 0;
    long long top = 0;
    long long bottom = 0;
};

class HwpAnchor {
  public:
    virtual ~HwpAnchor() = default;

    // The document's origin of page-anchored objects from the document information block: the
    // left margin, and the top margin plus the header length.
    void SetDocOrigin(const BYTE* info);
    // The caret paragraph's origin (HwpGetParagraphOrigin), for kind 1.
    void TakeParagraphOrigin();

    // The top-left corner of the object (twips) and its placement. Kinds above 3 are placed as
    // kind 0.
    int Place(int* left, int* top) const;
    // The object's rectangle from its corner and its size (HWP units).
    static RECT Rect(int left, int top, long long width, long long height);
    // A paper-anchored object (kind 3) whose offset on an axis is -1, -2 or -3 stands at the paper's
    // start (left or top), its end (right or bottom) or its centre on that axis, its outer margins
    // kept from the edges: the corner Place gave is moved there. Other offsets and kinds keep it.
    void AlignOnPaper(int* left, int* top, long long width, long long height,
                      const HwpOuterMargins& margins) const;

    BYTE kind = 0;
    // The object's offsets (HWP units); a drawing's objects add their own offsets to the picture's.
    long long x = 0;
    long long y = 0;
    int leftOrigin = 0;  // HWP units
    int topOrigin = 0;
    int paraX = 0;  // twips
    int paraY = 0;
};

// Twips of an HWP length held to the range frames are made in.
int HwpClampedTwips(long long value);
// The text-flow mode of the page around a floating object for the file's text-flow kind:
// 0 -> 2, 1 -> 0, 2 -> 1 (others 0).
BYTE HwpFlowMode(int kind);
