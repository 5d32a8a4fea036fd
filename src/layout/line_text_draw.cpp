// The characters of one laid-out line: every node at its laid-out position, tab leaders, fields,
// ASCII runs in one text call, and frames placed in the text.
#include "layout/char_render.h"
#include "layout/device_length.h"
#include "layout/page_draw.h"
#include "layout/text_frame_draw.h"
#include "layout/text_metrics.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"

namespace {

// Borrowed pointers for drawing one line, owned elsewhere. They are usable only after
// BeginLineText has returned true.
struct LineContext {
    CTalDoc* doc;
    TLLine* line;
    TLCharNodeArray* nodes;
    int count;
    const TLParaAtt* para;
    BYTE valign;
    bool pageForm;
};

// The line with everything its drawing needs, the bar-tab decoration noted and the drawing state
// reset; false when the line cannot be drawn.
bool BeginLineText(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, LineContext* out) {
    CTalDoc* doc = scale ? scale->m_pDoc : nullptr;
    if (!pDC || !doc || !frame || !line || !doc->m_pTextAttArray || !doc->m_pParaAttArray || !line->m_pNodes)
        return false;
    const int count = line->GetCharCount();
    // The extra position is the end of the last node, which tab leaders and page fields read as
    // Offset(i + 1).
    if (count < 1 || line->m_XPos.GetSize() < count + 1) return false;
    const TLParaAtt* para = &doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
    *out = {
        doc, line, line->m_pNodes, count, para, para->m_byBaseline, (doc->m_dwFlags & DOC_PAGE_FORM) != 0};
    // Only notes that the bar tabs are needed; DrawLineDecorations draws them after the
    // characters.
    if (para->FindKind4Tab()) g_byLineDecoration |= LINEDECO_BAR_TAB;
    TE::ResetDrawState();
    return true;
}

// The character that fills a tab up to the next position, in the tab's attribute.
TLCharNode LeaderNode(const TLCharNode* tab, WORD leader) {
    // The copy keeps the tab's attribute, so the leader has its font and colour. Clearing the
    // flags keeps a field or bullet mark from carrying over.
    TLCharNode n = *tab;
    n.kind = NODE_CHAR;
    n.flags = 0;
    n.value = leader;
    return n;
}

// Twips from the start of the frame; i may equal the node count, which gives the end of the line.
int Offset(const TLLine* line, int i) {
    return int(line->m_XPos[i]);
}

bool IsField(const TLCharNode* node) {
    return node->kind == NODE_CHAR && (node->flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE));
}

bool IsNoteRef(const TLCharNode* node) {
    return node->kind == NODE_NOTE && node->flags != 0;
}

bool LineTextDrawHasLines(const TLTextAtt* att) {
    return (att->m_wStyle & (TS_UNDERLINE | TS_STRIKEOUT)) != 0;
}

// Decides where a joined run may start; digits and punctuation do not open one.
bool LineTextDrawIsAsciiLetter(WORD c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The size of a character in its class of the attribute.
int CharSize(const TLTextAtt* att, WORD code) {
    // An attribute holds two sizes: codes from 256 up use the Han size, lower ones the Latin size.
    return code >= 256 ? att->m_wHanSize : att->m_wLatSize;
}

}  // namespace

namespace TE {

// x is the device position of offset 0 and y the bottom of the line. Each node is placed from its
// own laid-out offset, so only shift carries over from one node to the next.
void DrawLineText(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y) {
    const int lineHeight = DeviceLengthY(scale, line->m_nAscent);
    if (lineHeight < 1) return;
    LineContext lc;
    if (!BeginLineText(pDC, scale, frame, line, &lc)) return;
    CTalDoc* doc = lc.doc;
    const TLParaAtt* para = lc.para;
    const BYTE valign = lc.valign;
    const bool pageForm = lc.pageForm;

    // How far a master page's page number, wider than the room laid out for it, pushed the rest.
    int shift = 0;
    for (int i = 0; i < lc.count; ++i) {
        TLCharNode* node = &lc.nodes->ElementAt(i);
        const TLTextAtt* att = &doc->m_pTextAttArray->GetAtOrDefault(node->attr);
        const int offset = Offset(line, i);
        // shift is already in device units and is therefore added after the conversion.
        const int xi = x + DeviceLengthX(scale, offset) + shift;

        if (TLCharNodeArray::IsPlainNode(node)) {
            const WORD c = node->GetCode();
            // Tells DrawLineDecorations that the line has underlines or strike-outs; without the
            // bit it skips them.
            if (c != CODE_LINEEND && LineTextDrawHasLines(att)) g_byLineDecoration |= LINEDECO_LINES;
            int base = y;
            // A bullet smaller than the line is raised by half the spare height to sit in the
            // middle. With a line height of 400 and a size of 200, it goes up by 100.
            if (node->kind == NODE_CHAR && (node->flags & NODE_BULLET_CHAR) &&
                CharSize(att, c) + 2 < line->m_nAscent)
                base = y - DeviceLengthY(scale, (line->m_nAscent - CharSize(att, c)) / 2);

            // Without a leader for this position the tab goes on to the ordinary drawing below.
            if (c == CODE_TAB && !pageForm) {
                if (const WORD leader = para->GetTabValueAt(offset)) {
                    TLCharNode leaderNode = LeaderNode(node, leader);
                    const int w = MeasureChar(doc, att, leader, &leaderNode);
                    // The loop below advances by w, so a width of zero or less would never end it.
                    if (w > 0) {
                        const int next = Offset(line, i + 1);
                        // The first leader is drawn even in a gap narrower than itself, the others
                        // only where they fit whole. From 1000 to 1700 with w = 200 they stand at
                        // 1000, 1200 and 1400; one at 1600 would end at 1800.
                        DrawChar(pDC, scale, xi, base, lineHeight, 0, &leaderNode, att, valign);
                        for (int pos = offset + w; pos + w <= next; pos += w)
                            DrawChar(pDC, scale, x + DeviceLengthX(scale, pos) + shift, base, lineHeight, 0,
                                     &leaderNode, att, valign);
                    }
                    continue;
                }
            }
            if (IsField(node)) {
                const int drawn = DrawFieldChar(pDC, scale, xi, base, lineHeight, 0, node, att, valign);
                if (g_bDrawingMasterPage && (node->flags & NODE_FIELD_PAGE) && i < lc.count - 1 &&
                    drawn >= 1) {
                    // Both widths are in device units. A number drawn 55 wide in a room of 40
                    // moves everything after it by 15, and further wide numbers add to that.
                    const int room = DeviceLengthX(scale, Offset(line, i + 1) - offset);
                    if (drawn > room) shift += drawn - room;
                }
                continue;
            }
            // Joined drawing is kept to the screen and to plain letters without extra spacing,
            // shadow or outline. Everything else goes through DrawChar one node at a time.
            if (LineTextDrawIsAsciiLetter(c) && !g_bPrinting && !pageForm && att->m_nCharSpace == 0 &&
                !(att->m_wStyle & (TS_SHADOW | TS_OUTLINE))) {
                // The limit lc.count - i keeps the run inside the line. A single letter falls
                // through to DrawChar.
                const int n = CountAsciiRun(lc.nodes, WORD(i), WORD(lc.count - i));
                if (n > 1) {
                    DrawCharRun(pDC, scale, xi, base, lineHeight, 0, att, valign, lc.nodes, WORD(i), WORD(n),
                                line->m_XPos);
                    // The loop's own ++i steps over the last node of the run.
                    i += n - 1;
                    continue;
                }
            }
            DrawChar(pDC, scale, xi, base, lineHeight, 0, node, att, valign);
        } else if (node->IsFrameAnchor()) {
            TLFrame* inl = doc->FindAnchoredFrame(node->value);
            if (!inl) continue;
            int h = inl->GetHeight(FALSE);
            // An inline-placed frame taller than the line is positioned as if it had exactly the
            // line's height, and its margins are then ignored.
            const bool fitted = inl->IsInlinePlaced() && h > line->m_nAscent;
            if (fitted) h = line->m_nAscent;
            const int hd = DeviceLengthY(scale, h);
            // Alignment 2 centres the frame: with y = 1000, line height 300 and frame height 200,
            // top is 750, leaving 50 on either side. Alignment 3 hangs it from the line's top by
            // its top margin, and other values stand it on the bottom by its bottom margin. A
            // fitted frame starts at the line's top in all three cases.
            int top;
            if (valign == 2)
                top = y - (hd + lineHeight) / 2;
            else if (valign == 3)
                top = fitted ? y - lineHeight : DeviceLengthY(scale, inl->m_rcMargin.top) - lineHeight + y;
            else
                top = fitted ? y - hd : y - DeviceLengthY(scale, inl->m_rcMargin.bottom) - hd;
            DrawInlineFrame(pDC, scale, inl, xi, top, false);
            // The frame's drawing changed the fonts and colours of the context.
            ResetDrawState();
        } else if (IsNoteRef(node)) {
            // Note references can be underlined too, but take neither the bullet offset nor the
            // joined drawing.
            if (LineTextDrawHasLines(att)) g_byLineDecoration |= LINEDECO_LINES;
            DrawChar(pDC, scale, xi, y, lineHeight, 0, node, att, valign);
        }
    }
}

// The line runs down from y, with x its left edge and the ascent its width. Nodes are drawn
// singly, and a wide page number does not push the ones after it.
void DrawLineTextVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y) {
    const int lineWidth = DeviceLengthX(scale, line->m_nAscent);
    if (lineWidth < 1) return;
    LineContext lc;
    if (!BeginLineText(pDC, scale, frame, line, &lc)) return;
    CTalDoc* doc = lc.doc;
    const TLParaAtt* para = lc.para;
    const BYTE valign = lc.valign;
    const bool pageForm = lc.pageForm;
    // Changed codes go to the character drawing through one node kept for the purpose.
    static TLCharNode s_scratch;

    for (int i = 0; i < lc.count; ++i) {
        TLCharNode* node = &lc.nodes->ElementAt(i);
        const TLTextAtt* att = &doc->m_pTextAttArray->GetAtOrDefault(node->attr);
        const int offset = Offset(line, i);
        const int yi = y + DeviceLengthY(scale, offset);

        if (TLCharNodeArray::IsPlainNode(node)) {
            const WORD c = node->GetCode();
            if (c != CODE_LINEEND && LineTextDrawHasLines(att)) g_byLineDecoration |= LINEDECO_LINES;
            int left = x;
            // The spare width is halved as in horizontal text, but moves the bullet right from the
            // left edge.
            if (node->kind == NODE_CHAR && (node->flags & NODE_BULLET_CHAR) &&
                CharSize(att, c) + 2 < line->m_nAscent)
                left = x + DeviceLengthX(scale, (line->m_nAscent - CharSize(att, c)) / 2);

            if (c == CODE_TAB && !pageForm) {
                if (const WORD leader = para->GetTabValueAt(offset)) {
                    TLCharNode leaderNode = LeaderNode(node, leader);
                    const int w = MeasureChar(doc, att, leader, &leaderNode);
                    if (w > 0) {
                        const int next = Offset(line, i + 1);
                        DrawCharVertical(pDC, scale, left, yi, lineWidth, 0, &leaderNode, att, valign);
                        // Leaders step down the line by the same rule as in DrawLineText: one at
                        // the tab itself, then only those that fit before the next node.
                        for (int pos = offset + w; pos + w <= next; pos += w)
                            DrawCharVertical(pDC, scale, left, y + DeviceLengthY(scale, pos), lineWidth, 0,
                                             &leaderNode, att, valign);
                    }
                    continue;
                }
            }
            if (IsField(node)) {
                DrawFieldCharVertical(pDC, scale, left, yi, lineWidth, 0, node, att, valign);
                continue;
            }
            // Rotated characters are drawn from the unchanged node, with no pairing and no
            // replaced punctuation.
            if (att->IsRotatedInVertical()) {
                DrawCharVertical(pDC, scale, left, yi, lineWidth, 0, node, att, valign);
                continue;
            }
            // The alignment fills the low byte, leaving the bits above it free for the pair marks.
            WORD mode = valign;
            // Changes go into the copy, so the document's own node keeps its code.
            s_scratch = *node;
            // Two half-width characters laid out at one offset share a cell. With offsets 600, 600
            // and 800, the first gets 0x100 because its successor starts at the same place, and
            // the second gets 0x200 because its predecessor does.
            if (IsHalfWidthAlnum(c, att->m_byDaySec)) {
                if (i < lc.count - 1 && Offset(line, i + 1) == offset)
                    mode |= 0x100;
                else if (i > 0 && Offset(line, i - 1) == offset)
                    mode |= 0x200;
            }
            // The replacement may depend on the character before; the first node of a line passes
            // 0 instead.
            const WORD mapped = MapAsciiPunctuation(c, i > 0 ? lc.nodes->ElementAt(i - 1).GetCode() : 0);
            if (mapped != c) {
                s_scratch.kind = NODE_CHAR;
                s_scratch.value = mapped;
            }
            DrawCharVertical(pDC, scale, left, yi, lineWidth, 0, &s_scratch, att, mode);
        } else if (node->IsFrameAnchor()) {
            TLFrame* inl = doc->FindAnchoredFrame(node->value);
            if (!inl) continue;
            // In vertical text the frame's width lies across the line, so it takes the part that
            // the height has in DrawLineText.
            const int w = inl->GetWidth(FALSE);
            const bool fitted = inl->IsInlinePlaced() && w > line->m_nAscent;
            const int wd = DeviceLengthX(scale, w);
            // A frame that fits is centred for alignment 2: with x = 1000, line width 300 and
            // frame width 200, left is 1050. Alignment 3 sets it off the right edge by its right
            // margin, other values off the left edge by its left margin.
            int left;
            if (!fitted) {
                if (valign == 2)
                    left = x + (lineWidth - wd) / 2;
                else if (valign == 3)
                    left = lineWidth - DeviceLengthX(scale, inl->m_rcMargin.right) - wd + x;
                else
                    left = x + DeviceLengthX(scale, inl->m_rcMargin.left);
            } else {
                // The frame keeps its full width, lines up with the line's right edge and sticks
                // out to the left. With x = 1000, line width 300 and frame width 500, it runs from
                // 800 to 1300.
                left = (valign == 2 || valign == 3) ? lineWidth - wd + x
                                                    : x - DeviceLengthX(scale, w - line->m_nAscent);
            }
            DrawInlineFrame(pDC, scale, inl, left, yi, true);
            // Needed before the next node, as the frame's drawing leaves other fonts and colours
            // behind.
            ResetDrawState();
        } else if (IsNoteRef(node)) {
            if (LineTextDrawHasLines(att)) g_byLineDecoration |= LINEDECO_LINES;
            DrawCharVertical(pDC, scale, x, yi, lineWidth, 0, node, att, valign);
        }
    }
}

}  // namespace TE
