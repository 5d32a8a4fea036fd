#include "hwp/hwp_anchor.h"

#include <algorithm>

#include "hwp/hwp_frame_ops.h"
#include "hwp/hwp_shapes.h"
#include "model/base/byte_order.h"

namespace {

// Document information: the fields the page origin is made of.
const DWORD kInfoTopMargin = 10;
const DWORD kInfoLeftMargin = 14;
const DWORD kInfoHeaderLength = 18;

long long HwpClampUnits(long long value) {
    // Whole HWP units whose twips stay within kHwpMaxTwips.
    const long long limit = 10LL * kHwpMaxTwips / 8;
    return value < -limit ? -limit : value > limit ? limit : value;
}

// Offsets that align a paper-anchored object rather than place it.
const long long kHwpAlignStart = -1;
const long long kHwpAlignEnd = -2;
const long long kHwpAlignCentre = -3;

// The corner on one axis (twips) of an object of that extent aligned on paper of that extent, the
// margins before and after it kept; the corner as placed for an offset that does not align.
int HwpAlignedCorner(long long offset, int placed, int paper, int extent, int before, int after) {
    switch (offset) {
        case kHwpAlignStart:
            return before;
        case kHwpAlignEnd:
            return std::clamp(paper - after - extent, -kHwpMaxTwips, kHwpMaxTwips);
        case kHwpAlignCentre:
            return std::clamp((paper - before - extent - after) / 2 + before, -kHwpMaxTwips, kHwpMaxTwips);
        default:
            return placed;
    }
}

}  // namespace

int HwpClampedTwips(long long value) {
    return HwpToTwips(int(HwpClampUnits(value)));
}

BYTE HwpFlowMode(int kind) {
    switch (kind) {
        case 0:
            return 2;
        case 2:
            return 1;
        default:
            return 0;
    }
}

void HwpAnchor::SetDocOrigin(const BYTE* info) {
    leftOrigin = short(GetW(info + kInfoLeftMargin));
    topOrigin = short(GetW(info + kInfoTopMargin)) + short(GetW(info + kInfoHeaderLength));
}

void HwpAnchor::TakeParagraphOrigin() {
    HwpGetParagraphOrigin(&paraX, &paraY);
}

int HwpAnchor::Place(int* left, int* top) const {
    switch (kind) {
        case 1:
            *left = HwpClampedTwips(x) + paraX;
            *top = HwpClampedTwips(y) + paraY;
            return HWP_FLOATING;
        case 2:
            *left = HwpClampedTwips(leftOrigin + x);
            *top = HwpClampedTwips(topOrigin + y);
            return HWP_FLOATING;
        case 3:
            *left = HwpClampedTwips(x);
            *top = HwpClampedTwips(y);
            return HWP_FLOATING;
        default:
            *left = HwpClampedTwips(leftOrigin + x);
            *top = HwpClampedTwips(topOrigin + y);
            return HWP_INLINE;
    }
}

RECT HwpAnchor::Rect(int left, int top, long long width, long long height) {
    return {left, top, left + HwpClampedTwips(width), top + HwpClampedTwips(height)};
}

void HwpAnchor::AlignOnPaper(int* left, int* top, long long width, long long height,
                             const HwpOuterMargins& margins) const {
    const auto aligns = [](long long offset) {
        return offset >= kHwpAlignCentre && offset <= kHwpAlignStart;
    };
    if (kind != 3 || (!aligns(x) && !aligns(y))) return;
    int paperWidth = 0;
    int paperHeight = 0;
    if (!HwpGetPaperSize(&paperWidth, &paperHeight)) return;
    *left = HwpAlignedCorner(x, *left, paperWidth, HwpClampedTwips(width), HwpClampedTwips(margins.left),
                             HwpClampedTwips(margins.right));
    *top = HwpAlignedCorner(y, *top, paperHeight, HwpClampedTwips(height), HwpClampedTwips(margins.top),
                            HwpClampedTwips(margins.bottom));
}
