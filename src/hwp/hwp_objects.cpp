/*
 * Builds the frames for pictures, lines and drawings of an HWP document, through frame steps that
 * mostly act on the current selection. An object starts by noting the caret and working out its
 * anchor; its frames are then made on the page, given their attributes, and either left floating
 * or attached in the text at the noted place. The noted caret and the placement are shared between
 * the methods, so BeginObject has to run first and the placement has to be set before
 * PlaceDrawing. Caption text follows once the caret is back in the text.
 */
#include "hwp/hwp_objects.h"

#include "hwp/hwp_drawing.h"
#include "hwp/hwp_format.h"
#include "hwp/hwp_importer.h"
#include "hwp/hwp_shapes.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/byte_order.h"

namespace {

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
// Set in a colour value it means no line or no fill; it lies above the 24 bits kept as the colour.
const DWORD kHwpNoColorBit = 0x10000000;
const DWORD kTextBoxAlignBit = 0x10;

// The brush pattern of a fill pattern index.
int HwpBrushPattern(DWORD index) {
    // Indexed by the file's pattern number: 1 gives 8, for instance. The index is unsigned, so one
    // check covers the range, and 6 or more falls back to 0, no pattern.
    static const int kPatterns[6] = {1, 8, 13, 12, 14, 20};
    return index < 6 ? kPatterns[index] : 0;
}

// Fields not set here stay -1, so the frame keeps its own value for them, such as its margins and
// shade.
HwpFrameGraphics HwpObjectGraphics(const BYTE* head) {
    HwpFrameGraphics g;
    const DWORD line = GetDw(head + kHwpObjLineColor);
    const DWORD fill = GetDw(head + kHwpObjFillColor);
    if (line & kHwpNoColorBit) {
        g.penStyle = 0;
        g.penPaint = 0;
    } else {
        // The file counts line styles from 0, while 0 means no line in the frame's attributes:
        // style 0 becomes 1, solid.
        g.penStyle = GetW(head + kHwpObjLineStyle) + 1;
        g.penPaint = 2;
        g.penColor = int(line & 0xFFFFFF);
        const DWORD width = GetDw(head + kHwpObjLineWidth);
        // Capped while still unsigned; a huge width cast to int could turn negative, and -1 would
        // read as "keep the width".
        g.penWidth = int(width > 0xFFFF ? 0xFFFF : width);
    }
    if (fill & kHwpNoColorBit) {
        g.brushKind = 0;
    } else {
        g.brushKind = 1;
        g.fillColor = int(fill & 0xFFFFFF);
        g.pattern = HwpBrushPattern(GetDw(head + kHwpObjFillPattern));
    }
    return g;
}

}  // namespace

// The import goes on after this: the flag only makes the importer tell the user at the end that
// something is missing. The caret returns to the noted place so that what follows lands where the
// object stood.
void HwpObjectImporter::LeaveOut() {
    m_importer.m_bLeftOut = TRUE;
    HwpSetCaretPlace(m_noted);
}

// The fields are a picture's information or a line item from its start; both hold anchor, x and y
// at the same offsets. The caret must be placed before it is noted.
HwpAnchor HwpObjectImporter::BeginObject(const BYTE* fields) {
    m_importer.EnsureCaret();
    HwpGetCaretPlace(&m_noted);
    HwpAnchor anchor;
    anchor.kind = m_importer.AnchorKind(fields[kPicAnchor]);
    // Positions are signed 16-bit values: 0xFFF0 is -16, not 65520.
    anchor.x = short(GetW(fields + kPicX));
    anchor.y = short(GetW(fields + kPicY));
    anchor.SetDocOrigin(m_importer.m_info);
    // Taken now, while the caret still stands in the object's paragraph; making frames later may
    // move it.
    if (anchor.kind == 1) anchor.TakeParagraphOrigin();
    return anchor;
}

void HwpObjectImporter::ConvertPicture(const BYTE* data, DWORD size, DWORD offset, int depth) {
    const int version = m_importer.m_nVersion;
    const DWORD infoAt = offset + kHwpItemHead;
    // The item was measured whole: its information, further data and caption list are there.
    const BYTE* info = data + infoAt;
    // Only 3.00 has further data. For older versions the length is 0 and the caption list starts
    // right behind the information.
    const DWORD further = version >= HWP_V300 ? GetDw(info) : 0;
    const DWORD furtherAt = infoAt + HwpPictureInfoSize(version);
    const DWORD captionAt = furtherAt + further;

    const HwpAnchor anchor = BeginObject(info);

    if (version >= HWP_V300 && info[kPicKind] == kPicKindDrawing) {
        // A drawing whose objects cannot be read is left out; its caption still comes in.
        std::vector<HwpDrawingObject> objects;
        if (HwpReadDrawing(data, furtherAt, captionAt, &objects))
            ConvertDrawing(data, objects, anchor, depth);
        else
            LeaveOut();
    } else {
        int left = 0;
        int top = 0;
        m_nPlacement = anchor.Place(&left, &top);
        const RECT rect = HwpAnchor::Rect(left, top, GetW(info + kPicWidth), GetW(info + kPicHeight));
        const int id = HwpCreateRect(rect.left, rect.top, rect.right, rect.bottom);
        if (id > 0) {
            HwpSelectFrame(id, HWP_SELECT_ONLY);
            // With no width or height the frame keeps the rectangle it was created with.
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
    // Comes last, because the caption is converted at the caret, which by now is back in the text.
    ConvertCaption(data, size, captionAt, info, depth);
}

void HwpObjectImporter::ConvertCaption(const BYTE* data, DWORD size, DWORD offset, const BYTE* info,
                                       int depth) {
    // One non-zero field of the three is enough for a caption to count as present.
    const BOOL present = GetW(info + kPicCaption) != 0 || GetW(info + kPicCaption + 2) != 0 ||
                         GetW(info + kPicCaption + 4) != 0;
    if (present) {
        m_importer.ConvertCaption(data, size, offset, depth);
    } else if (m_importer.m_nVersion == HWP_V200) {
        // In 2.00 the list is converted even without a caption, and the last pending character,
        // its closing paragraph end, is dropped so that no empty line is left.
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
    // Colour and width go to the selected frames, so the line has to be selected first.
    HwpSetSelectedPenColor(HwpTint(HwpColor(GetW(item + kLineColor)), GetW(item + kLineShade)));
    HwpSetSelectedPenWidth(GetW(item + kLineWidth));
    if (m_nPlacement == HWP_FLOATING) {
        HwpSetCaretPlace(m_noted);
        return;
    }
    // A margin beyond the paper's side (a line of a header whose field reads 0xFEFF) would put the
    // line, and the text around it, off the page: that margin stays as the frame has it.
    int paperWidth = 0;
    int paperHeight = 0;
    HwpGetPaperSize(&paperWidth, &paperHeight);
    // For example, 0xFEFF is 65279 twips, wider than a paper of 12000, so -1 is passed and the
    // margin is kept. Without a page both sizes stay 0 and only a margin of 0 is applied.
    const int marginLeft = GetW(item + kLineFlowMargins);
    const int marginTop = GetW(item + kLineFlowMargins + 2);
    HwpSetTextFlowSetting(marginLeft <= paperWidth ? marginLeft : -1,
                          marginTop <= paperHeight ? marginTop : -1, 0, 0);
    PlaceDrawing({id});
}

void HwpObjectImporter::ConvertDrawing(const BYTE* data, const std::vector<HwpDrawingObject>& objects,
                                       const HwpAnchor& anchor, int depth) {
    int left = 0;
    int top = 0;
    m_nPlacement = anchor.Place(&left, &top);
    BOOL group = FALSE;
    std::vector<int> frames;
    for (const HwpDrawingObject& object : objects) {
        // A group entry makes no frame itself. It only asks for the frames to be grouped, and
        // nested groups end up as one flat group.
        if (object.kind == HWP_DRAW_GROUP) {
            group = TRUE;
            continue;
        }
        const int id = MakeDrawingFrame(data, object, anchor, depth);
        // Reading has ended for the whole import, so the frames made so far stay on the page
        // without being grouped or placed.
        if (m_importer.m_bDamaged) return;
        if (id > 0) frames.push_back(id);
    }
    if (group && frames.size() >= 2) {
        HwpSelectFrame(frames[0], HWP_SELECT_ONLY);
        for (size_t i = 1; i < frames.size(); ++i) HwpSelectFrame(frames[i], HWP_SELECT_ADD);
        const int id = HwpGroupSelected();
        // The group stands in for its members from here on. If grouping fails, the members are
        // placed one by one.
        if (id > 0) frames.assign(1, id);
    }
    if (m_nPlacement == HWP_FLOATING) {
        for (int id : frames) {
            HwpSelectFrame(id, HWP_SELECT_ONLY);
            HwpSendSelectedToBack();
        }
    }
    PlaceDrawing(frames);
}

int HwpObjectImporter::MakeDrawingFrame(const BYTE* data, const HwpDrawingObject& object,
                                        const HwpAnchor& anchor, int depth) {
    const BYTE* head = object.head;
    // The object's offset within the drawing is added to a copy before the origin is applied, so
    // the other objects still start from the drawing's own anchor.
    HwpAnchor place = anchor;
    place.x += int(GetDw(head + kHwpObjX));
    place.y += int(GetDw(head + kHwpObjY));
    int left = 0;
    int top = 0;
    place.Place(&left, &top);
    const RECT rect =
        HwpAnchor::Rect(left, top, int(GetDw(head + kHwpObjWidth)), int(GetDw(head + kHwpObjHeight)));
    int id = 0;
    switch (object.kind) {
        case HWP_DRAW_TEXTBOX:
            return MakeDrawingTextBox(data, object, rect, depth);
        case HWP_DRAW_LINE: {
            // A block shorter than 4 bytes holds no flips, and the line runs from top left to
            // bottom right. With flips 1 it runs from bottom left to top right, with 3 from bottom
            // right to top left.
            const DWORD flips = object.firstLength >= 4 ? GetDw(data + object.first) : 0;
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
            DWORD points = 0;
            DWORD count = 0;
            if (!HwpPolygonPoints(data, object, &points, &count)) {
                // Points that no block holds: this object is left out, the drawing's others stay.
                LeaveOut();
                return 0;
            }
            HwpBeginPolygon();
            for (DWORD i = 0; i < count; ++i) {
                const BYTE* p = data + points + 8 * i;
                // Points are 8 bytes each, x then y, relative to the object's top left corner.
                // They are clamped before the corner is added, to keep the sum from overflowing.
                HwpAddPolygonPoint(HwpClampedTwips(int(GetDw(p))) + rect.left,
                                   HwpClampedTwips(int(GetDw(p + 4))) + rect.top);
            }
            id = HwpCreatePolygon();
            break;
        }
        default:
            // An unknown kind makes no frame.
            return 0;
    }
    if (id <= 0) return 0;
    HwpSelectFrame(id, HWP_SELECT_ONLY);
    HwpSetFrameGraphics(id, HwpObjectGraphics(head));
    return id;
}

int HwpObjectImporter::MakeDrawingTextBox(const BYTE* data, const HwpDrawingObject& object, const RECT& rect,
                                          int depth) {
    if (object.listLength == 0) return 0;
    // The list is read within its stated length; one that cannot be read leaves the box out.
    const DWORD end = object.list + object.listLength;
    // Measured before the box is made, so an unreadable list leaves no empty frame behind.
    if (HwpMeasureLists(data, end, object.list, m_importer.m_nVersion, depth + 1, 1) == 0) {
        LeaveOut();
        return 0;
    }
    const int id = HwpCreateTextBox(FALSE, rect.left, rect.top, rect.right, rect.bottom, FALSE, FALSE);
    if (id <= 0) {
        HwpSetCaretPlace(m_noted);
        return 0;
    }
    if (GetDw(object.head + kHwpObjTextFlags) & kTextBoxAlignBit) {
        HwpSelectFrame(id, HWP_SELECT_ONLY);
        HwpSetVerticalAlign(1);
        HwpSelectFrame(0, HWP_SELECT_NONE);
        // Text is inserted at the caret, so after the selection is cleared the caret has to go
        // back into the box.
        HwpCaretToFrameEdge(id, 0);
    }
    // The text goes into the box.
    m_importer.ConvertParagraphList(data, end, object.list, FALSE, depth + 1);
    if (m_importer.m_bDamaged) return 0;
    m_importer.DropLastPendingChar();
    // The pending text must be inserted before the caret leaves the box, or it would end up in the
    // body.
    m_importer.FlushText();
    HwpSetCaretPlace(m_noted);
    HwpSelectFrame(id, HWP_SELECT_ONLY);
    HwpSetFrameGraphics(id, HwpObjectGraphics(object.head));
    return id;
}

// Needs the placement set by the caller. With no frames it only puts the caret back.
void HwpObjectImporter::PlaceDrawing(const std::vector<int>& frames) {
    if (m_nPlacement == HWP_FLOATING) {
        HwpSetCaretPlace(m_noted);
        return;
    }
    // In the text at the noted place, the caret behind each.
    for (int id : frames) {
        HwpSetCaretPlace(m_noted);
        HwpCaretPlace here;
        // Line and column are read afresh for each frame, since an earlier frame may have reflowed
        // the text.
        HwpGetCaretPlace(&here);
        HwpSelectFrame(id, HWP_SELECT_ONLY);
        if (HwpAttachSelectedInline(here.frameId, here.line, here.column, TRUE, TRUE)) {
            // Moving the noted place behind the attached frame keeps the order: frames A and B
            // stand as A, B. If attaching fails, the next frame goes to the same place.
            HwpGetCaretPlace(&m_noted);
        }
    }
    HwpSetCaretPlace(m_noted);
}
