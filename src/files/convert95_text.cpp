// Text lines of 95/4.5 frames as line records and character nodes.
#include <algorithm>
#include <string>

#include "files/convert95_frames.h"
#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_document.h"
#include "model/base/byte_order.h"
#include "model/document/char_node.h"
#include "model/records/record_text.h"
#include "model/settings/text_convert.h"
#include "platform/afx/cstring.h"

namespace {

const DWORD kLineBodySize = 28;
const int kFieldTextRoom = 260;

// Every node is 8 bytes: kind, sub-kind, attribute word, value dword.
void PushNode(std::vector<BYTE>& nodes, BYTE kind, BYTE sub, WORD attr, DWORD value) {
    const size_t at = nodes.size();
    nodes.resize(at + 8);
    nodes[at] = kind;
    nodes[at + 1] = sub;
    PutW(&nodes[at + 2], attr);
    PutDw(&nodes[at + 4], value);
}

// Codes outside the listed ranges, such as 0x82 and 0x83, give 0.
BYTE ControlSubKind95(WORD code) {
    if (code == 0x80) return 2;
    if (code == 0x81) return 1;
    if (code >= 0x84 && code <= 0x86) return 0x10;
    if (code >= 0x87 && code <= 0x97) return 0x20;
    return 0;
}

}  // namespace

// With 12 attributes, index 11 is kept and 12 becomes 0.
WORD TL95Converter::ParaAttIndex(const TL95Line& line) const {
    const WORD index = WORD(line.ParaAtt());
    return index < m_doc.paraAtts.size() ? index : 0;
}

void TL95Converter::ConvertLines(TLRecLineList& dst, TL95Frame& src) {
    dst.m_count.Alloc(4);
    // The lines are not const because ConvertTextTo97 may append a character to the source line.
    for (TL95Line& line : src.lines) {
        dst.m_lines.emplace_back();
        ConvertTextTo97(dst.m_lines.back(), line, src.Kind());
    }
}

void TL95Converter::ConvertTextTo97(TLRecLineList::Line& dst, TL95Line& line, BYTE frameKind) {
    TLRecBytes& b = dst.line;
    b.Alloc(kLineBodySize);
    const short pos = line.Position();
    // The mark -1 is tested before the shift; otherwise a cell text line would turn it into dot
    // 11, a real position. Cell text moves by the same 12 dots by which WidenCellFrame95 grows a
    // frame: position 100 becomes 112 dots, or 538 twips.
    if (pos == -1)
        b.SetDword(0, DWORD(-1));
    else
        b.SetDword(0, DWORD(Dots95ToTwips(pos + (frameKind == kTL95CellText ? 12 : 0))));
    b.SetDword(4, DWORD(CharUnit95ToTwipsRounded(line.Height())));
    b.SetDword(12, 0x10000);
    b.SetWord(16, ParaAttIndex(line));
    // Styles are numbered from 1 in the new record, 0 standing for none that exists. With 5
    // styles, a stored 4 becomes 5, while a stored 5 becomes 0.
    const int style = line.Style() + 1;
    b.SetWord(18, WORD(style <= int(m_doc.styles.size()) ? style : 0));
    b.SetWord(20, line.NoteNumber());
    b.SetWord(22, line.LineByte());

    // A table anchored at the end of a line ends the line.
    if (!line.Flag() && !line.chars.empty() && line.chars.back().Kind() == kTL95Anchor) {
        const TL95Frame* anchored = m_anchored.Find(line.chars.back().Value());
        if (anchored && anchored->Kind() == kTL95Table) {
            // Added to the source line before its nodes are built, with the anchor's attribute.
            // The line then ends in a plain character, so converting it again adds no second one.
            TL95Char end;
            end.raw[0] = kTL95Plain;
            end.SetCode(10);
            end.SetAttr(line.chars.back().Attr());
            line.chars.push_back(std::move(end));
        }
    }
    dst.nodes.Free();
    AppendNodes(dst.nodes.body, line);
    if (!dst.nodes.body.empty()) b.SetByte(24, 1);
}

// Walks the line once and appends nodes in character order. Most kinds give one node, a bookmark
// gives two and a field a whole run. An attribute past the table becomes 0 before use, so the
// old-style lookup also sees the corrected index.
void TL95Converter::AppendNodes(std::vector<BYTE>& nodes, TL95Line& line) {
    // Ascending, as the attribute table is walked when it is made.
    const auto& oldStyle = m_doc.oldStyleAttrs;
    for (const TL95Char& c : line.chars) {
        const WORD attr = c.Attr() < m_doc.charAtts.size() ? c.Attr() : 0;
        const DWORD value = c.Value();
        const WORD code = c.Code();
        switch (c.Kind()) {
            case kTL95Plain:
                // The range test comes first, so a code in it gets sub-kind 2 even when its
                // attribute is an old-style one. The code sits in the high word: 0x2345 is stored
                // as 0x23450000.
                if (code >= 0x1111 && code <= 0x80FE)
                    PushNode(nodes, NODE_EXTCHAR, 2, attr, DWORD(code) << 16);
                else if (std::binary_search(oldStyle.begin(), oldStyle.end(), attr))
                    PushNode(nodes, NODE_EXTCHAR, 4, attr, DWORD(code) << 16);
                else
                    PushNode(nodes, NODE_CHAR, 0, attr, value);
                break;
            case kTL95Control:
                // Both codes are stored as character 10, and only the sub-kind, 2 or 1, tells them
                // apart.
                if (code == 0x80 || code == 0x81)
                    PushNode(nodes, NODE_CHAR, ControlSubKind95(code), attr, 10);
                else
                    PushNode(nodes, NODE_CHAR, ControlSubKind95(code), attr, value);
                break;
            case kTL95Anchor:
                PushNode(nodes, NODE_ANCHOR, 0, attr, value);
                break;
            case kTL95Note:
                // The note's text is not carried over: it leaves a space.
                PushNode(nodes, NODE_CHAR, 0, attr, 0x20);
                break;
            case kTL95NoteRef1:
                PushNode(nodes, NODE_NOTE, 4, attr, value);
                break;
            case kTL95NoteRef2:
                PushNode(nodes, NODE_NOTE, 1, attr, value);
                break;
            case 6:
                PushNode(nodes, NODE_NOTE, 8, attr, value);
                break;
            case 7:
                // Footnote values are rebased to count from 1: with a first footnote of 3, value 5
                // becomes 3.
                PushNode(nodes, NODE_NOTE, 2, attr, DWORD(value - m_doc.FirstFootnote() + 1));
                break;
            case kTL95Bookmark: {
                const std::vector<BYTE> name = c.BookmarkName();
                const WORD number =
                    m_rec.m_typeset.m_bookmarks.AddBookmark(FromRecordText(name.data(), name.size()));
                // Both markers carry the number AddBookmark returned, with no text between them.
                PushNode(nodes, NODE_MARKER, 1, attr, number);
                PushNode(nodes, NODE_MARKER, 2, attr, number);
                break;
            }
            case 9:
                PushNode(nodes, NODE_EXTCHAR, 1, attr, DWORD(code) << 16);
                break;
            case kTL95Field: {
                // A field character without field data still leaves one node.
                if (!c.field) {
                    PushNode(nodes, NODE_CHAR, 0, attr, 0);
                    break;
                }
                // A linked frame's own serial takes precedence over the number stored in the
                // field. The run is 0xC1, an optional 0xE4 when the second text is not empty, one
                // 0xC4 per code, then 0xC2.
                const DWORD serial = c.field->frame ? c.field->frame->serial : c.field->FrameSerial();
                PushNode(nodes, NODE_FIELD, 0xC1, attr, 0);
                if (!c.field->Text(1).empty()) PushNode(nodes, NODE_FIELD, 0xE4, attr, serial);
                std::vector<BYTE> text = c.field->Text(0);
                // The conversion is given no length, so the text must end in a zero.
                text.push_back(0);
                std::vector<WORD> codes(text.size() + 1);
                const int n = MultiByteToKSText(codes.data(), reinterpret_cast<const char*>(text.data()));
                // Codes past the first 260 are dropped, but the closing 0xC2 node still follows.
                for (int i = 0; i < n && i < kFieldTextRoom; ++i)
                    PushNode(nodes, NODE_FIELD, 0xC4, attr, codes[size_t(i)]);
                PushNode(nodes, NODE_FIELD, 0xC2, attr, serial);
                break;
            }
            default:
                PushNode(nodes, NODE_CHAR, 0, attr, value);
                break;
        }
    }
}
