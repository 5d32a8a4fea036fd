#include "hwp/hwp_drawing.h"

#include "hwp/hwp_format.h"
#include "model/base/byte_order.h"

namespace {

// The drawing head and the object heads: a length counting what follows its own field beyond the
// fixed part.
const DWORD kDrawingHead = 28;
const DWORD kDrawingHeadFixed = 24;
const DWORD kObjectHead = 92;
const DWORD kObjectHeadFixed = 88;
const DWORD kGroupData = 8;
// Link flags: another object follows at this level, the object holds objects.
const WORD kLinkSibling = 1;
const WORD kLinkChild = 2;

// A length-prefixed block at *at: its data and length, *at behind it; false when it runs out.
bool HwpTakeBlock(const BYTE* data, DWORD* at, DWORD end, DWORD* blockAt, DWORD* length) {
    if (!HwpFits(end, *at, 4)) return false;
    *length = GetDw(data + *at);
    *blockAt = *at + 4;
    if (!HwpFits(end, *blockAt, *length)) return false;
    *at = *blockAt + *length;
    return true;
}

// One object at *at, *at moved behind it; false when it runs outside end.
bool HwpReadDrawingObject(const BYTE* data, DWORD* at, DWORD end, HwpDrawingObject* object) {
    if (!HwpFits(end, *at, kObjectHead)) return false;
    object->head = data + *at;
    object->kind = GetW(object->head + kHwpObjKind);
    const DWORD headLength = GetDw(object->head);
    *at += kObjectHead;
    if (headLength > kObjectHeadFixed) {
        if (!HwpFits(end, *at, headLength - kObjectHeadFixed)) return false;
        *at += headLength - kObjectHeadFixed;
    }
    if (object->kind == HWP_DRAW_GROUP) {
        if (!HwpFits(end, *at, kGroupData)) return false;
        *at += kGroupData;
        return true;
    }
    if (!HwpTakeBlock(data, at, end, &object->first, &object->firstLength)) return false;
    if (object->kind == HWP_DRAW_TEXTBOX)
        return HwpTakeBlock(data, at, end, &object->list, &object->listLength);
    return HwpTakeBlock(data, at, end, &object->second, &object->secondLength);
}

}  // namespace

BOOL HwpReadDrawing(const BYTE* data, DWORD offset, DWORD end, std::vector<HwpDrawingObject>* objects) {
    objects->clear();
    if (!HwpFits(end, offset, kDrawingHead)) return FALSE;
    const DWORD headLength = GetDw(data + offset);
    DWORD at = offset + kDrawingHead;
    if (headLength > kDrawingHeadFixed) {
        if (!HwpFits(end, at, headLength - kDrawingHeadFixed)) return FALSE;
        at += headLength - kDrawingHeadFixed;
    }
    // The objects form a tree: one is open at first, each object closes one and opens one for its
    // next sibling and one for its first child. The drawing's data end the walk whatever the flags.
    long long open = 1;
    while (open > 0 && at < end) {
        HwpDrawingObject object;
        if (!HwpReadDrawingObject(data, &at, end, &object)) return FALSE;
        const WORD links = GetW(object.head + kHwpObjLinks);
        objects->push_back(object);
        --open;
        if (links & kLinkSibling) ++open;
        if (links & kLinkChild) ++open;
    }
    return TRUE;
}

BOOL HwpPolygonPoints(const BYTE* data, const HwpDrawingObject& object, DWORD* points, DWORD* count) {
    if (object.firstLength < 4) return FALSE;
    *count = GetDw(data + object.first);
    const unsigned long long bytes = 8ull * *count;
    if (bytes <= object.firstLength - 4) {
        *points = object.first + 4;
        return TRUE;
    }
    if (bytes <= object.secondLength) {
        *points = object.second;
        return TRUE;
    }
    return FALSE;
}
