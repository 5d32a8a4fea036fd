#include "hwp/hwp_objects.h"

#include "hwp/hwp_importer.h"
#include "hwp/hwp_shapes.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/byte_order.h"

namespace {

// The picture information behind the item head, by generation.
DWORD HwpPictureInfoBytes(int version) {
    return version >= HWP_V300 ? 348 : version == HWP_V210 ? 156 : 124;
}

const DWORD kHwpItemHead = 8;
// Picture information fields.
const DWORD kPicAnchor = 8;
const DWORD kPicFlow = 9;
const DWORD kPicX = 10;
const DWORD kPicY = 12;
const DWORD kPicWidth = 42;
const DWORD kPicHeight = 44;
const DWORD kPicCaption = 46;  // three 16-bit fields
const DWORD kPicKind = 74;
const BYTE kPicKindDrawing = 3;
// Line item fields (from the item's start).
const DWORD kLineFlowMargins = 70;  // two 16-bit margins
const DWORD kLineWidth = 78;
const DWORD kLineShade = 80;
const DWORD kLineColor = 82;
const DWORD kLineItemSize = 92;
// The drawing head and the object heads: a length counting what follows its own field beyond the
// fixed part.
const DWORD kDrawingHead = 28;
const DWORD kDrawingHeadFixed = 24;
const DWORD kObjectHead = 92;
const DWORD kObjectHeadFixed = 88;
const DWORD kGroupData = 8;
// Object head fields.
const DWORD kObjKind = 4;
const DWORD kObjLinks = 6;
const DWORD kObjWidth = 16;
const DWORD kObjHeight = 20;
const DWORD kObjX = 24;
const DWORD kObjY = 28;
const DWORD kObjLineStyle = 48;
const DWORD kObjLineColor = 60;
const DWORD kObjLineWidth = 64;
const DWORD kObjFillColor = 68;
const DWORD kObjFillPattern = 72;
const DWORD kObjTextFlags = 88;
const DWORD kHwpNoColorBit = 0x10000000;
const DWORD kTextBoxAlignBit = 0x10;
// Link flags: another object follows at this level, the object holds objects.
const WORD kLinkSibling = 1;
const WORD kLinkChild = 2;

enum HwpDrawingKind {
    HWP_DRAW_GROUP = 0,
    HWP_DRAW_LINE = 1,
    HWP_DRAW_RECT = 2,
    HWP_DRAW_ELLIPSE = 3,
    HWP_DRAW_ARC = 4,
    HWP_DRAW_POLYGON = 5,
    HWP_DRAW_TEXTBOX = 6,
    HWP_DRAW_CURVE = 7,
};

bool HwpFitsIn(DWORD end, DWORD at, unsigned long long n) {
    return at <= end && n <= end - at;
}

// A length-prefixed block at *at: its data and length, *at behind it; false when it runs out.
bool HwpTakeBlock(const BYTE* data, DWORD* at, DWORD end, DWORD* blockAt, DWORD* length) {
    if (!HwpFitsIn(end, *at, 4)) return false;
    *length = GetDw(data + *at);
    *blockAt = *at + 4;
    if (!HwpFitsIn(end, *blockAt, *length)) return false;
    *at = *blockAt + *length;
    return true;
}

// The brush pattern of a fill pattern index.
int HwpBrushPattern(DWORD index) {
    static const int kPatterns[6] = {1, 8, 13, 12, 14, 20};
    return index < 6 ? kPatterns[index] : 0;
}

HwpFrameGraphics HwpObjectGraphics(const BYTE* head) {
    HwpFrameGraphics g;
    const DWORD line = GetDw(head + kObjLineColor);
    const DWORD fill = GetDw(head + kObjFillColor);
    if (line & kHwpNoColorBit) {
        g.penStyle = 0;
        g.penPaint = 0;
    } else {
        g.penStyle = GetW(head + kObjLineStyle) + 1;
        g.penPaint = 2;
        g.penColor = int(line & 0xFFFFFF);
        const DWORD width = GetDw(head + kObjLineWidth);
        g.penWidth = int(width > 0xFFFF ? 0xFFFF : width);
    }
    if (fill & kHwpNoColorBit) {
        g.brushKind = 0;
    } else {
        g.brushKind = 1;
        g.fillColor = int(fill & 0xFFFFFF);
        g.pattern = HwpBrushPattern(GetDw(head + kObjFillPattern));
    }
    return g;
}

}  // namespace

void HwpObjectImporter::MarkDamaged() {
    m_importer.m_bDamaged = TRUE;
}

HwpAnchor HwpObjectImporter::BeginObject(const BYTE* fields) {
    m_importer.EnsureCaret();
    HwpGetCaretPlace(&m_noted);
    HwpAnchor anchor;
    anchor.kind = fields[kPicAnchor];
    anchor.x = short(GetW(fields + kPicX));
    anchor.y = short(GetW(fields + kPicY));
    anchor.SetDocOrigin(m_importer.m_info);
    if (anchor.kind == 1) anchor.TakeParagraphOrigin();
    return anchor;
}

void HwpObjectImporter::ConvertPicture(const BYTE* data, DWORD size, DWORD offset, int depth) {
    const int version = m_importer.m_nVersion;
    const DWORD infoAt = offset + kHwpItemHead;
    const DWORD infoBytes = HwpPictureInfoBytes(version);
    if (!HwpFitsIn(size, infoAt, infoBytes)) return MarkDamaged();
    const BYTE* info = data + infoAt;
    const DWORD further = version >= HWP_V300 ? GetDw(info) : 0;
    const DWORD furtherAt = infoAt + infoBytes;
    if (!HwpFitsIn(size, furtherAt, further)) return MarkDamaged();
    const DWORD captionAt = furtherAt + further;

    const HwpAnchor anchor = BeginObject(info);

    if (version >= HWP_V300 && info[kPicKind] == kPicKindDrawing) {
        if (!ConvertDrawing(data, furtherAt, captionAt, anchor, depth)) return MarkDamaged();
    } else {
        int left = 0;
        int top = 0;
        m_nPlacement = anchor.Place(&left, &top);
        const RECT rect = HwpAnchor::Rect(left, top, GetW(info + kPicWidth), GetW(info + kPicHeight));
        const int id = HwpCreateRect(rect.left, rect.top, rect.right, rect.bottom);
        if (id > 0) {
            HwpSelectFrame(id, HWP_SELECT_ONLY);
            if (rect.right > rect.left && rect.bottom > rect.top)
                HwpSetSelectedFramesRect(rect.left, rect.top, rect.right, rect.bottom);
            if (m_nPlacement == HWP_FLOATING) {
                HwpSetTextFlowMode(HwpFlowMode(info[kPicFlow]));
                HwpSelectFrame(id, HWP_SELECT_ONLY);
                HwpSendSelectedToBack();
            }
            PlaceDrawing({id});
        } else {
            HwpSetCaretPlace(m_noted);
        }
    }
    ConvertCaption(data, size, captionAt, info, depth);
}

void HwpObjectImporter::ConvertCaption(const BYTE* data, DWORD size, DWORD offset, const BYTE* info,
                                       int depth) {
    const BOOL present = GetW(info + kPicCaption) != 0 || GetW(info + kPicCaption + 2) != 0 ||
                         GetW(info + kPicCaption + 4) != 0;
    if (present) {
        m_importer.ConvertParagraphList(data, size, offset, FALSE, depth + 1);
        if (m_importer.m_bDamaged) return;
        m_importer.FlushText();
        HwpBackspace();
    } else if (m_importer.m_nVersion == HWP_V200) {
        m_importer.ConvertParagraphList(data, size, offset, FALSE, depth + 1);
        m_importer.DropLastPendingChar();
    }
    // 2.10 and 3.00: the empty list is stepped over with the item.
}

void HwpObjectImporter::ConvertLine(const BYTE* data, DWORD offset) {
    const BYTE* item = data + offset;
    const HwpAnchor anchor = BeginObject(item);
    int left = 0;
    int top = 0;
    m_nPlacement = anchor.Place(&left, &top);
    const RECT rect = HwpAnchor::Rect(left, top, GetW(item + kPicWidth), GetW(item + kPicHeight));
    const int id = HwpCreateLine(rect.left, rect.top, rect.right, rect.bottom);
    if (id <= 0) {
        HwpSetCaretPlace(m_noted);
        return;
    }
    HwpSelectFrame(id, HWP_SELECT_ONLY);
    HwpSetSelectedPenColor(HwpTint(HwpColor(GetW(item + kLineColor)), GetW(item + kLineShade)));
    HwpSetSelectedPenWidth(GetW(item + kLineWidth));
    if (m_nPlacement == HWP_FLOATING) {
        HwpSetCaretPlace(m_noted);
        return;
    }
    HwpSetTextFlowSetting(GetW(item + kLineFlowMargins), GetW(item + kLineFlowMargins + 2), 0, 0);
    PlaceDrawing({id});
}

BOOL HwpObjectImporter::ConvertDrawing(const BYTE* data, DWORD offset, DWORD end, const HwpAnchor& anchor,
                                       int depth) {
    if (!HwpFitsIn(end, offset, kDrawingHead)) return FALSE;
    const DWORD headLength = GetDw(data + offset);
    DWORD at = offset + kDrawingHead;
    if (headLength > kDrawingHeadFixed) {
        if (!HwpFitsIn(end, at, headLength - kDrawingHeadFixed)) return FALSE;
        at += headLength - kDrawingHeadFixed;
    }
    int left = 0;
    int top = 0;
    m_nPlacement = anchor.Place(&left, &top);
    m_bGroup = FALSE;
    std::vector<int> frames;
    // The objects form a tree: one is open at first, each object closes one and opens one for its
    // next sibling and one for its first child. The drawing's data end the walk whatever the flags.
    long long open = 1;
    while (open > 0 && at < end) {
        const DWORD head = at;
        int id = 0;
        if (!ConvertDrawingObject(data, &at, end, anchor, depth, &id)) return FALSE;
        if (id > 0) frames.push_back(id);
        const WORD links = GetW(data + head + kObjLinks);
        --open;
        if (links & kLinkSibling) ++open;
        if (links & kLinkChild) ++open;
    }
    if (m_bGroup && frames.size() >= 2) {
        HwpSelectFrame(frames[0], HWP_SELECT_ONLY);
        for (size_t i = 1; i < frames.size(); ++i) HwpSelectFrame(frames[i], HWP_SELECT_ADD);
        const int group = HwpGroupSelected();
        if (group > 0) frames.assign(1, group);
    }
    if (m_nPlacement == HWP_FLOATING) {
        for (int id : frames) {
            HwpSelectFrame(id, HWP_SELECT_ONLY);
            HwpSendSelectedToBack();
        }
    }
    PlaceDrawing(frames);
    return TRUE;
}

BOOL HwpObjectImporter::ConvertDrawingObject(const BYTE* data, DWORD* at, DWORD end, const HwpAnchor& anchor,
                                             int depth, int* frameId) {
    if (!HwpFitsIn(end, *at, kObjectHead)) return FALSE;
    const BYTE* head = data + *at;
    const DWORD headLength = GetDw(head);
    *at += kObjectHead;
    if (headLength > kObjectHeadFixed) {
        if (!HwpFitsIn(end, *at, headLength - kObjectHeadFixed)) return FALSE;
        *at += headLength - kObjectHeadFixed;
    }
    const WORD kind = GetW(head + kObjKind);
    HwpAnchor place = anchor;
    place.x += int(GetDw(head + kObjX));
    place.y += int(GetDw(head + kObjY));
    int left = 0;
    int top = 0;
    place.Place(&left, &top);
    const RECT rect = HwpAnchor::Rect(left, top, int(GetDw(head + kObjWidth)), int(GetDw(head + kObjHeight)));

    if (kind == HWP_DRAW_GROUP) {
        if (!HwpFitsIn(end, *at, kGroupData)) return FALSE;
        *at += kGroupData;
        m_bGroup = TRUE;
        return TRUE;
    }
    DWORD first = 0;
    DWORD firstLength = 0;
    if (!HwpTakeBlock(data, at, end, &first, &firstLength)) return FALSE;
    int id = 0;
    if (kind == HWP_DRAW_TEXTBOX) {
        if (!HwpFitsIn(end, *at, 4)) return FALSE;
        const DWORD listLength = GetDw(data + *at);
        *at += 4;
        if (!HwpFitsIn(end, *at, listLength)) return FALSE;
        const DWORD listAt = *at;
        *at += listLength;
        if (listLength == 0) return TRUE;
        id = HwpCreateTextBox(FALSE, rect.left, rect.top, rect.right, rect.bottom, FALSE, FALSE);
        if (id <= 0) {
            HwpSetCaretPlace(m_noted);
            return TRUE;
        }
        if (GetDw(head + kObjTextFlags) & kTextBoxAlignBit) {
            HwpSelectFrame(id, HWP_SELECT_ONLY);
            HwpSetVerticalAlign(1);
            HwpSelectFrame(0, HWP_SELECT_NONE);
            HwpCaretToFrameEdge(id, 0);
        }
        // The list is read within its stated length; the text goes into the box.
        m_importer.ConvertParagraphList(data, listAt + listLength, listAt, FALSE, depth + 1);
        if (m_importer.m_bDamaged) return FALSE;
        m_importer.DropLastPendingChar();
        m_importer.FlushText();
        HwpSetCaretPlace(m_noted);
    } else {
        DWORD second = 0;
        DWORD secondLength = 0;
        if (!HwpTakeBlock(data, at, end, &second, &secondLength)) return FALSE;
        switch (kind) {
            case HWP_DRAW_LINE: {
                const DWORD flips = firstLength >= 4 ? GetDw(data + first) : 0;
                // Bit 0 runs the line from the bottom edge up, bit 1 from the right edge leftward.
                const LONG y1 = (flips & 1) ? rect.bottom : rect.top;
                const LONG y2 = (flips & 1) ? rect.top : rect.bottom;
                const LONG x1 = (flips & 2) ? rect.right : rect.left;
                const LONG x2 = (flips & 2) ? rect.left : rect.right;
                id = HwpCreateLine(x1, y1, x2, y2);
                break;
            }
            case HWP_DRAW_RECT:
                id = HwpCreateRect(rect.left, rect.top, rect.right, rect.bottom);
                break;
            case HWP_DRAW_ELLIPSE:
                id = HwpCreateEllipse(rect.left, rect.top, rect.right, rect.bottom);
                break;
            case HWP_DRAW_ARC:
                id = HwpCreateArc(rect.left, rect.top, rect.right, rect.bottom);
                break;
            case HWP_DRAW_POLYGON:
            case HWP_DRAW_CURVE: {
                if (firstLength < 4) return FALSE;
                const DWORD count = GetDw(data + first);
                if (8ull * count + 4 > firstLength) return FALSE;
                HwpBeginPolygon();
                for (DWORD i = 0; i < count; ++i) {
                    const BYTE* p = data + first + 4 + 8 * i;
                    HwpAddPolygonPoint(HwpClampedTwips(int(GetDw(p))) + rect.left,
                                       HwpClampedTwips(int(GetDw(p + 4))) + rect.top);
                }
                id = HwpCreatePolygon();
                break;
            }
            default:
                // An unknown kind: its two blocks are stepped over.
                return TRUE;
        }
    }
    if (id <= 0) return TRUE;
    HwpSelectFrame(id, HWP_SELECT_ONLY);
    HwpSetFrameGraphics(id, HwpObjectGraphics(head));
    *frameId = id;
    return TRUE;
}

void HwpObjectImporter::PlaceDrawing(const std::vector<int>& frames) {
    if (m_nPlacement == HWP_FLOATING) {
        HwpSetCaretPlace(m_noted);
        return;
    }
    // In the text at the noted place, the caret behind each.
    for (int id : frames) {
        HwpSetCaretPlace(m_noted);
        HwpCaretPlace here;
        HwpGetCaretPlace(&here);
        HwpSelectFrame(id, HWP_SELECT_ONLY);
        if (HwpAttachSelectedInline(here.frameId, here.line, here.column, TRUE, TRUE)) {
            HwpGetCaretPlace(&m_noted);
        }
    }
    HwpSetCaretPlace(m_noted);
}
