/*
 * Rebuilds the frames and pages of the read tree in the record model. ConvertPageTo97 converts a
 * page's two frame lists, then builds a third from the column area and the merged header and
 * footer, which depend on the body frames made before. Frames pass through ConvertFrame97, which
 * fills the body block and shape, and ConvertContent, which adds what they hold; groups and table
 * cells lead back into ConvertFrame97. Later steps read kind, rectangle and direction back from
 * the body block, and whoever moves an edge has to renew the corners.
 */
#include "files/convert95_frames.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "files/convert95_draw.h"
#include "files/convert95_page.h"
#include "files/convert95_table.h"
#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_document.h"
#include "files/rec_page.h"
#include "files/rec_table.h"
#include "model/base/byte_order.h"
#include "platform/afx/exceptions.h"

namespace {

const DWORD kFrameBodySize = 124;
const DWORD kTextArtSize = 48;
const DWORD kTagFramed = 0x11010B01;
const DWORD kTagPlain = 0x11010B06;
// Written over the whole flags field of column areas, headers and footers, replacing what
// ConvertFrame97 put there.
const DWORD kAreaFlags = 0x21;
const int kMaxFrameNesting = 32;
// Frame body fields.
const DWORD kFrLinked = 8;
const DWORD kFrDirection = 13;
const DWORD kFrLeft = 24;
const DWORD kFrTop = 28;
const DWORD kFrRight = 32;
const DWORD kFrBottom = 36;
const DWORD kFrInsetLeft = 40;
const DWORD kFrInsetTop = 44;
const DWORD kFrInsetRight = 48;
const DWORD kFrInsetBottom = 52;
// Page body fields of the column block.
const DWORD kPgTop = 132;
const DWORD kPgBottom = 134;
const DWORD kPgRight = 138;
// First of six bytes, one per column group, each holding the number of columns in that group; a
// zero ends the list.
const DWORD kPgGroups = 140;

LONG Field(const TLRecBytes& b, DWORD at) {
    return LONG(b.Dword(at));
}

void SetField(TLRecBytes& b, DWORD at, LONG v) {
    b.SetDword(at, DWORD(v));
}

// Frame kinds 11, 13, 14 and 17 keep only their place: a rectangle of their size.
bool IsSubstitute95(BYTE kind) {
    return kind == kTL95Picture || kind == kTL95TextArtObject || kind == kTL95Embedded || kind == kTL95Chart;
}

// The kinds for which the text-art flag counts; ConvertFrame97 ignores it on others.
bool TakesTextArt95(BYTE kind) {
    return kind == kTL95ShapeText || kind == kTL95TextArtObject || kind == kTL95CellText;
}

// The 32-byte drawing attribute standing for a picture, object or chart: its size, a thin black
// pen and no fill.
std::array<BYTE, kTL95DrawAttSize> SubstituteAtt95(const TL95Frame& src) {
    std::array<BYTE, kTL95DrawAttSize> att{};
    // Left and top stay 0, so right and bottom are simply the width and height.
    PutDw(&att[8], DWORD(src.Right() - src.Left()));
    PutDw(&att[12], DWORD(src.Bottom() - src.Top()));
    const float width = 10.0f;
    DWORD bits;
    // The width is stored as the bit pattern of a float because ConvertDrawAttr95 reads it back as
    // one from offset 16.
    std::memcpy(&bits, &width, sizeof bits);
    PutDw(&att[16], bits);
    att[20] = 1;
    att[21] = 4;
    // This is pattern -1, which Fill95 turns into fill kind 0.
    att[22] = 0xFF;
    return att;
}

// Derives the four corner points at bytes 72 to 103 from the rectangle, clockwise from the upper
// left. They are a copy, so every change to an edge needs another call.
void SetCorners(TLRecBytes& b) {
    const LONG l = Field(b, kFrLeft), t = Field(b, kFrTop), r = Field(b, kFrRight), bo = Field(b, kFrBottom);
    const LONG xy[8] = {l, t, r, t, r, bo, l, bo};
    for (DWORD i = 0; i < 8; ++i) SetField(b, 72 + 4 * i, xy[i]);
}

// A one-line text holding a line end: the text of a converted text-art object.
std::unique_ptr<TLRecLineList> TextArtLine95() {
    auto list = std::make_unique<TLRecLineList>();
    TLRecLineList::Line line;
    line.line.Alloc(28);
    line.line.SetDword(0, 200);
    line.line.SetDword(4, 200);
    line.line.SetDword(12, 192);
    line.line.SetByte(24, 1);
    line.nodes.Alloc(8);
    // Value 10 is the line end, the same code that MergeHeaderFooter looks for in the last node of
    // a line.
    line.nodes.SetDword(4, 10);
    list->m_lines.push_back(std::move(line));
    return list;
}

// Counts the open ConvertFrame97 calls for as long as it lives, also when an exception unwinds
// them. The check comes before the increment: if the constructor throws, the destructor does not
// run and the count stays right. Copying is barred because a copy would count down twice.
struct NestingGuard {
    explicit NestingGuard(int& depth) : m_depth(depth) {
        if (m_depth >= kMaxFrameNesting) AfxThrowUserException();
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    int& m_depth;
};

}  // namespace

// The page form is fetched once here; column text frames, flags and page bodies all draw on it.
TL95Converter::TL95Converter(TL95Document& doc, TLRecDocument& rec)
    : m_doc(doc), m_rec(rec), m_form(PageForm95(doc)), m_anchored(doc) {}

// Fills the body block of dst, adds a shape for text and table frames, and leaves the contents to
// ConvertContent. It calls itself indirectly for group children and table cells, and more than 32
// levels throw.
void TL95Converter::ConvertFrame97(TLRecFrame& dst, TL95Frame& src, TL95Page* page) {
    NestingGuard guard(m_depth);
    const BYTE* r = src.raw.data();
    const BYTE kind95 = src.Kind();
    // A page given by the caller wins over the frame's own. If neither exists, the page index
    // stays 0.
    if (!page) page = src.page;
    // Byte 57 on a kind that takes no text-art record is ignored: the reader read none for it.
    const bool textArt = src.HasTextArtFlag() && TakesTextArt95(kind95);
    // The flag promises a record that is read from below, so its absence ends the conversion.
    if (textArt && !src.textArt) AfxThrowUserException();

    TLRecBytes& b = dst.m_body;
    b.Alloc(kFrameBodySize);
    const int pageIndex = page ? m_doc.PageIndex(*page) : 0;
    b.SetDword(0, DWORD(pageIndex));
    b.SetDword(4, src.serial);
    BYTE kind = kind95;
    if (IsSubstitute95(kind95)) kind = kTL95Rect;
    // Has to follow the substitute step, which has just made the same kind a rectangle. A text-art
    // object becomes shape text if it has its record and stays a rectangle otherwise.
    if (kind95 == kTL95TextArtObject && textArt) kind = kTL95ShapeText;
    // An arc whose end points share a coordinate is a line.
    const BYTE* att = src.drawAtt.data();
    if (kind95 == kTL95Arc && (LongAt(att) == LongAt(att + 8) || LongAt(att + 4) == LongAt(att + 12)))
        kind = kTL95Line;
    // ConvertContent picks the container from this byte, not from the source kind, so all changes
    // of kind must be done by now.
    b.SetByte(12, kind);
    b.SetByte(kFrDirection, r[29]);
    // Column text takes its rectangle from the paper size less the page margins when the form sets
    // the text area, and the stored edges are ignored.
    if (kind95 == kTL95ColumnText && m_form.SetsTextArea()) {
        SetField(b, kFrLeft, Mm95ToTwips(m_form.left));
        SetField(b, kFrTop, Mm95ToTwips(m_form.top));
        SetField(b, kFrRight, Mm95ToTwips(m_form.paperWidth - m_form.right));
        SetField(b, kFrBottom, Mm95ToTwips(m_form.paperHeight - m_form.bottom));
    } else {
        SetField(b, kFrLeft, Dots95ToTwips(src.Left()));
        SetField(b, kFrTop, Dots95ToTwips(src.Top()));
        SetField(b, kFrRight, Dots95ToTwips(src.Right()));
        SetField(b, kFrBottom, Dots95ToTwips(src.Bottom()));
    }
    // The source keeps top, bottom, left and right from byte 21 on, hence the crossed offsets.
    // Frames with text art get no insets.
    if (!textArt) {
        SetField(b, kFrInsetLeft, Mm95ToTwips(GetW(r + 25)));
        SetField(b, kFrInsetTop, Mm95ToTwips(GetW(r + 21)));
        SetField(b, kFrInsetRight, Mm95ToTwips(GetW(r + 27)));
        SetField(b, kFrInsetBottom, Mm95ToTwips(GetW(r + 23)));
    }
    int margin = Dots95ToTwips(r[48] * 4);
    if (margin > 0) --margin;
    for (DWORD at : {56u, 60u, 64u, 68u}) SetField(b, at, margin);
    SetCorners(b);

    // Packs small source fields side by side: byte 19 into bit 0, byte 46 into bits 2 and 3, byte
    // 20 into bits 4 and 5, byte 56 into bits 8 and 9. Values 1, 2, 1 and 0 give 1 + 8 + 16 = 25.
    DWORD flags = r[19] & 1u;
    flags |= DWORD(r[46] & 3) << 2;
    if (!textArt) flags |= DWORD(r[20] & 3) << 4;
    flags |= DWORD(r[56] & 3) << 8;
    // Bit 12 marks shape text without text art and without a shadow value in byte 49, except from
    // the second page on when the form is of kind 5.
    if (kind95 == kTL95ShapeText && !textArt && r[49] == 0 && !(m_form.kind == 5 && pageIndex >= 1))
        flags |= 1u << 12;
    b.SetDword(112, flags);

    const bool framed = kind95 == kTL95ShapeText || kind95 == kTL95Table || kind95 == kTL95CellText;
    // A text or table frame is tagged plain when it has neither a shadow value in byte 49 nor a
    // fill value below 0x80 in byte 32. It still gets a shape object, made from that tag.
    const DWORD tag = framed && !(r[49] == 0 && static_cast<signed char>(r[32]) < 0) ? kTagFramed : kTagPlain;
    b.SetDword(116, tag);
    if (framed) {
        dst.m_pShape = TLRecFrame::CreateShapeObject(tag);
        // The look is filled in only if the shape made for the tag is a template.
        if (auto* look = dynamic_cast<TLRecTemplate*>(dst.m_pShape.get())) ConvertTemplateLook95(*look, r);
    }

    if (textArt) {
        const BYTE* t = src.textArt->raw.data();
        TLRecBytes& ta = dst.m_textArt;
        ta.Alloc(kTextArtSize);
        ta.SetWord(0, WORD(kTextArtSize));
        for (DWORD i = 4; i <= 24; ++i) ta.SetByte(i, t[i]);
        ta.SetByte(25, 1);
        ta.SetByte(28, t[28]);
        ta.SetByte(29, t[29]);
        b.SetByte(121, 1);
        if (kind95 == kTL95TextArtObject) {
            // The object has no text of its own, so it gets a single empty line and skips
            // ConvertContent. Byte 122 is set wherever content is attached.
            dst.m_pContent = TextArtLine95();
            b.SetByte(122, 1);
            return;
        }
    }
    ConvertContent(dst, src, page);
}

// Creates the container that fits the kind in body byte 12 and fills it by the source kind. It
// needs the finished body block: the rectangle in it, in twips, also gives pies and polygons their
// size.
void TL95Converter::ConvertContent(TLRecFrame& dst, TL95Frame& src, TL95Page* page) {
    TLRecBytes& b = dst.m_body;
    const BYTE kind95 = src.Kind();
    // A table frame without its table has nothing to write.
    if (kind95 == kTL95Table && !src.table) return;
    dst.m_pContent = TLRecFrame::CreateContent(b.Byte(12));
    if (!dst.m_pContent) return;
    b.SetByte(122, 1);
    const RECT frame = {Field(b, kFrLeft), Field(b, kFrTop), Field(b, kFrRight), Field(b, kFrBottom)};
    const BYTE* att = src.drawAtt.data();
    auto* draw = dynamic_cast<TLRecDrawObj*>(dst.m_pContent.get());
    switch (kind95) {
        case kTL95Group: {
            auto& list = static_cast<TLRecFrameArray&>(*dst.m_pContent);
            for (auto& child : src.children) {
                list.m_frames.push_back(std::make_unique<TLRecFrame>());
                // The children inherit the group's page rather than looking up their own.
                ConvertFrame97(*list.m_frames.back(), *child, page);
            }
            break;
        }
        case kTL95ColumnText:
        case kTL95ShapeText:
        case kTL95CellText:
        case kTL95NoteArea:
        case kTL95Header:
        case kTL95Footer:
            ConvertLines(static_cast<TLRecLineList&>(*dst.m_pContent), src);
            break;
        case kTL95Line:
            // Attributes come before geometry in all the drawing cases, since the attribute step
            // first frees what the holder has.
            ConvertDrawAttrArrows95(*draw, att);
            ConvertLine95(*draw, att);
            break;
        case kTL95Rect:
        case kTL95RoundRect:
            ConvertDrawAttrArrows95(*draw, att);
            ConvertRect95(*draw, att);
            break;
        case kTL95Ellipse:
            ConvertDrawAttrArrows95(*draw, att);
            ConvertEllipse95(*draw, att);
            break;
        case kTL95Polygon: {
            static const std::array<BYTE, kTL95PolygonSize> kNone{};
            // A polygon without its record is written with the attributes of an all-zero record
            // and no points.
            const BYTE* poly = src.polygon ? src.polygon->raw.data() : kNone.data();
            ConvertPolygonAttr95(*draw, poly);
            const std::vector<POINT>* points = src.polygon ? &src.polygon->points : nullptr;
            ConvertPolygon95(*draw, poly, points ? points->data() : nullptr, points ? int(points->size()) : 0,
                             frame);
            break;
        }
        case kTL95Arc:
            ConvertDrawAttrArrows95(*draw, att);
            // ConvertFrame97 has already decided whether this arc is a line; the container was
            // created for that kind, so the choice is read back instead of being made again.
            if (b.Byte(12) == kTL95Line)
                ConvertLine95(*draw, att);
            else
                ConvertArc95(*draw, att);
            break;
        case kTL95Pie:
            ConvertDrawAttrArrows95(*draw, att);
            ConvertPie95(*draw, att, frame);
            break;
        case kTL95Table:
            ConvertTable95(
                static_cast<TLRecTable&>(*dst.m_pContent), *src.table, page,
                [this](TLRecFrame& cell, TL95Frame& text, TL95Page* on) { ConvertFrame97(cell, text, on); });
            break;
        default:
            // A text-art object arrives here only when it came without its text-art record.
            if (IsSubstitute95(kind95) && draw) {
                const std::array<BYTE, kTL95DrawAttSize> sub = SubstituteAtt95(src);
                ConvertDrawAttrArrows95(*draw, sub.data());
                ConvertRect95(*draw, sub.data());
            }
            break;
    }
}

void TL95Converter::ConvertFrameListTo97(TL95Page& page, TLRecFrameArray& dst,
                                         const std::vector<std::unique_ptr<TL95Frame>>& list) {
    dst.m_count.Alloc(4);
    for (const auto& frame : list) {
        // Headers and footers are left out because MergeHeaderFooter joins their parts into one
        // frame each.
        if (frame->Kind() == kTL95Header || frame->Kind() == kTL95Footer) continue;
        dst.m_frames.push_back(std::make_unique<TLRecFrame>());
        ConvertFrame97(*dst.m_frames.back(), *frame, &page);
    }
}

void TL95Converter::ConvertPageTo97(TL95Page& page, WORD number, TLRecPage& dst) {
    // The order matters: the later steps read the page size and column fields from the page body,
    // and the areas read the converted body frames. ConvertColumnArea also rewrites the bottom
    // margin that MergeHeaderFooter uses.
    ConvertPageBody95(page.raw.data(), number, m_form, dst);
    ConvertFrameListTo97(page, dst.m_frames[0], page.objects);
    ConvertFrameListTo97(page, dst.m_frames[1], page.body);
    TLRecFrameArray& areas = dst.m_frames[2];
    areas.m_count.Alloc(4);
    ConvertColumnArea(page, dst);
    for (bool footer : {false, true})
        if (auto merged = MergeHeaderFooter(page, dst, footer)) areas.m_frames.push_back(std::move(merged));
}

// Places the page's column area at the end of the body columns, which are stretched down to the
// bottom edge the area had. The area itself shrinks to zero height, or to zero width if the
// direction byte is not 0, and is linked with the last column.
void TL95Converter::ConvertColumnArea(TL95Page& page, TLRecPage& dst) {
    if (!page.columnArea) return;
    TLRecFrameArray& areas = dst.m_frames[2];
    TLRecFrameArray& body = dst.m_frames[1];
    areas.m_frames.push_back(std::make_unique<TLRecFrame>());
    TLRecFrame& area = *areas.m_frames.back();
    ConvertFrame97(area, *page.columnArea, &page);
    TLRecBytes& a = area.m_body;
    TLRecBytes& pg = dst.m_body;
    a.SetDword(112, kAreaFlags);
    const BYTE direction = body.m_frames.empty() ? 0 : body.m_frames[0]->m_body.Byte(kFrDirection);
    a.SetByte(kFrDirection, direction);
    for (DWORD at = kFrInsetLeft; at <= kFrInsetBottom; at += 4) a.SetDword(at, 0);

    // Counts the leading groups that have columns: bytes 2, 1, 0 give k = 2. If all six are
    // filled, k falls back to 0 and no column is moved.
    int k = 0;
    while (k < 6 && pg.Byte(kPgGroups + DWORD(k)) != 0) ++k;
    if (k == 6) k = 0;
    // Taken before the area is moved, since the columns are stretched to this original bottom
    // edge.
    const LONG m = Field(a, kFrBottom);
    const TLRecNoteSettings& note = m_rec.m_typeset.m_footnote;
    // The inset on the side of the text is the first footnote field, plus the separator's pen
    // width when byte 18 is set.
    LONG v = Field(note.m_body, 0);
    if (note.m_body.Byte(18)) v += Field(note.m_separator.m_pen, 0);
    // The body frame of a 1-based number, none outside the list.
    auto bodyFrame = [&body](int number) -> TLRecFrame* {
        return number >= 1 && size_t(number) <= body.m_frames.size() ? body.m_frames[size_t(number - 1)].get()
                                                                     : nullptr;
    };
    // Each frame stores the serial number of the other, so the link can be followed both ways.
    auto link = [&area](TLRecFrame& last) {
        last.m_body.SetDword(kFrLinked, area.m_body.Dword(4));
        area.m_body.SetDword(kFrLinked, last.m_body.Dword(4));
    };
    if (k > 0 && direction == 0) {
        SetField(a, kFrInsetTop, v);
        // With direction 0, just the last group reaches the bottom of the page, and all its
        // columns are stretched.
        const int group = k - 1;
        TLRecFrame* last = nullptr;
        for (int j = 0; j < pg.Byte(kPgGroups + DWORD(group)) && j < 8; ++j) {
            // Each group has eight bytes of 1-based frame numbers from offset 364 on; numbers that
            // match no body frame are passed over.
            TLRecFrame* column = bodyFrame(pg.Byte(364 + 8 * DWORD(group) + DWORD(j)));
            if (!column) continue;
            SetField(column->m_body, kFrBottom, m);
            SetCorners(column->m_body);
            last = column;
        }
        if (last) {
            TLRecBytes& l = last->m_body;
            link(*last);
            SetField(a, kFrLeft, Field(l, kFrLeft));
            SetField(a, kFrRight, Field(l, kFrRight));
            SetField(a, kFrBottom, Field(l, kFrBottom));
            // Top equals bottom: the area starts without height on the lower edge of the last
            // column.
            SetField(a, kFrTop, Field(a, kFrBottom));
            pg.SetWord(146 + 2 * DWORD(k), WORD(Field(l, kFrBottom) - Field(l, kFrTop)));
        }
    } else if (k > 0) {
        SetField(a, kFrInsetRight, v);
        for (int g = 0; g < k; ++g) {
            const int n = std::min<int>(pg.Byte(kPgGroups + DWORD(g)), 8);
            // In the other directions the last column of each group is stretched. The base is 363
            // because n counts from 1: group 1 with two columns reads byte 363 + 8 + 2 = 373 and
            // writes its height to word 170 + 2 * 10 = 190. Here n is at least 1, since k stops at
            // the first empty group.
            TLRecFrame* column = bodyFrame(pg.Byte(363 + 8 * DWORD(g) + DWORD(n)));
            if (!column) continue;
            SetField(column->m_body, kFrBottom, m);
            SetCorners(column->m_body);
            pg.SetWord(170 + 2 * DWORD(n + 8 * g),
                       WORD(Field(column->m_body, kFrBottom) - Field(column->m_body, kFrTop)));
        }
        if (!body.m_frames.empty()) {
            TLRecBytes& l = body.m_frames.back()->m_body;
            link(*body.m_frames.back());
            // Right and left both take the column's left edge, so the area starts without width
            // there.
            SetField(a, kFrRight, Field(l, kFrLeft));
            SetField(a, kFrLeft, Field(l, kFrLeft));
            SetField(a, kFrTop, Field(l, kFrTop));
            SetField(a, kFrBottom, Field(l, kFrBottom));
        }
    }
    SetCorners(a);
    // The bottom margin is the page height less the common lower edge: 16838 - 15398 = 1440. It is
    // set even if no column was moved.
    pg.SetWord(kPgBottom, WORD(Field(pg, 4) - m));
}

// Joins up to three header or footer parts into one text frame and places it by the page's
// settings. Without a first part there is no frame, even if others exist.
std::unique_ptr<TLRecFrame> TL95Converter::MergeHeaderFooter(TL95Page& page, TLRecPage& dst, bool footer) {
    TL95Frame* const* parts = footer ? page.footers : page.headers;
    if (!parts[0]) return nullptr;
    auto zeroWidth = [](const TL95Frame* f) { return f && f->Left() == f->Right(); };
    // The mode names the part whose paragraph attributes apply: the first by default, the second
    // if the first has no width, the third if the first two have none. A missing part does not
    // count as having no width.
    int mode = 1;
    if (zeroWidth(parts[0])) mode = zeroWidth(parts[1]) ? 3 : 2;

    auto merged = std::make_unique<TLRecFrame>();
    ConvertFrame97(*merged, *parts[0], &page);
    TLRecBytes& f = merged->m_body;
    // The page record holds the whole header rectangle at 485 and the footer rectangle right after
    // it at 501; they replace the first part's own edges.
    const BYTE* rect = page.raw.data() + (footer ? 501 : 485);
    SetField(f, kFrLeft, Dots95ToTwips(LongAt(rect)));
    SetField(f, kFrTop, Dots95ToTwips(LongAt(rect + 4)));
    SetField(f, kFrRight, Dots95ToTwips(LongAt(rect + 8)));
    SetField(f, kFrBottom, Dots95ToTwips(LongAt(rect + 12)));
    auto* lines = dynamic_cast<TLRecLineList*>(merged->m_pContent.get());
    if (!lines) {
        // A part stored as another kind still merges as text.
        merged->m_pContent = std::make_unique<TLRecLineList>();
        lines = static_cast<TLRecLineList*>(merged->m_pContent.get());
        f.SetByte(12, footer ? kTL95Footer : kTL95Header);
        f.SetByte(122, 1);
    }
    for (int p = 1; p < 3; ++p) {
        if (!parts[p]) continue;
        // The parts follow each other on one line: the line end before them becomes a tab.
        if (!lines->m_lines.empty()) {
            std::vector<BYTE>& nodes = lines->m_lines.back().nodes.body;
            if (nodes.size() >= 8) {
                BYTE* last = &nodes[nodes.size() - 8];
                // Code 10 in the last eight-byte node is the line end and 9 the tab. Texts A and B
                // thus become A, tab, B, and the line end of the last part remains.
                if (last[0] == 0 && GetW(last + 4) == 10) PutW(last + 4, 9);
            }
        }
        for (TL95Line& line : parts[p]->lines) {
            lines->m_lines.emplace_back();
            ConvertTextTo97(lines->m_lines.back(), line, parts[p]->Kind());
        }
    }
    const TL95Frame* source = mode == 2 ? parts[1] : mode == 3 ? parts[2] : nullptr;
    if (source && !source->lines.empty()) {
        const WORD para = ParaAttIndex(source->lines.front());
        // All lines get the same paragraph attributes, including those converted from the other
        // parts.
        for (auto& l : lines->m_lines) l.line.SetWord(16, para);
    }

    f.SetDword(112, kAreaFlags);
    for (DWORD at = kFrInsetLeft; at <= kFrInsetBottom; at += 4) f.SetDword(at, 0);
    const TLRecFrameArray& body = dst.m_frames[1];
    const BYTE direction = body.m_frames.empty() ? 0 : body.m_frames[0]->m_body.Byte(kFrDirection);
    f.SetByte(kFrDirection, direction);
    TLRecBytes& pg = dst.m_body;
    TLRecBytes& settings = footer ? dst.m_footer.m_body : dst.m_header.m_body;
    const LONG width = Field(pg, 0), height = Field(pg, 4);
    // Must be taken before the edges change below; with a direction other than 0 it becomes the
    // width of the upright frame.
    const LONG formerHeight = Field(f, kFrBottom) - Field(f, kFrTop);
    const LONG columnTop = pg.Word(kPgTop), columnBottom = pg.Word(kPgBottom),
               columnRight = pg.Word(kPgRight);
    if (!footer) {
        if (direction == 0) {
            // The distance from the page top is stored first and then read back as the top inset.
            SetField(settings, 4, Field(f, kFrTop));
            SetField(f, kFrInsetTop, Field(settings, 4));
            SetField(f, kFrInsetBottom, Field(settings, 8));
            SetField(f, kFrRight, width - columnRight);
        } else {
            SetField(f, kFrInsetRight, Field(settings, 4));
            SetField(f, kFrInsetLeft, Field(settings, 8));
            SetField(f, kFrTop, columnTop);
            SetField(f, kFrBottom, height - columnBottom);
            SetField(f, kFrRight, width - Field(settings, 4));
            // The header stands at the right page edge here. With a page width of 11906, a
            // distance of 850 and a former height of 400, right is 11056 and left 10656.
            SetField(f, kFrLeft, Field(f, kFrRight) - formerHeight);
        }
    } else {
        // The footer's distance counts from the lower page edge and is set for every direction.
        SetField(settings, 4, height - Field(f, kFrBottom));
        if (direction == 0) {
            SetField(f, kFrInsetBottom, Field(settings, 4));
            SetField(f, kFrInsetTop, Field(settings, 8));
            SetField(f, kFrRight, width - columnRight);
        } else {
            SetField(f, kFrInsetLeft, Field(settings, 4));
            SetField(f, kFrInsetRight, Field(settings, 8));
            SetField(f, kFrTop, columnTop);
            SetField(f, kFrBottom, height - columnBottom);
            // The upright footer stands at the left page edge, its distance now measured from
            // there.
            SetField(f, kFrLeft, Field(settings, 4));
            SetField(f, kFrRight, Field(f, kFrLeft) + formerHeight);
        }
    }
    SetCorners(f);
    return merged;
}
