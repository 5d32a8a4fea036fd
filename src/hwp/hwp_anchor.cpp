#include "hwp/hwp_anchor.h"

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
