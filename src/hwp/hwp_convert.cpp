// The paragraphs of an HWP document turned into text at the caret: characters collect in the
// pending text, which goes in as one string whenever a shape changes or something else must happen
// first; shapes become the caret's character attribute and paragraph attributes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "hwp/hwp_char_code.h"
#include "hwp/hwp_frame_ops.h"
#include "hwp/hwp_importer.h"
#include "hwp/hwp_objects.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/byte_order.h"
#include "model/base/mem_helpers.h"
#include "model/context/text_pos.h"
#include "model/document/frame.h"
#include "platform/win/msgbox.h"
#include "platform/win/user_defs.h"

namespace {

// Behind the item head of a hidden comment, a header or footer, a note: where its list starts.
const DWORD kHwpHeaderFooterHead = 18;
const DWORD kHwpNoteHead = 22;
// Kinds of an automatic number (code 18) that captions hold: a picture's, a table's, an equation's.
const WORD kHwpNumberPicture = 3;
const WORD kHwpNumberEquation = 5;

}  // namespace

void HwpImporter::AppendChar(WORD code) {
    const HwpCharPair pair = ConvertHwpChar(code);
    if (m_nPending > kHwpPendingFlushAt) FlushText();
    if (pair.lead == 0) {
        BYTE byte = pair.trail == 13 ? 10 : pair.trail;
        // Control codes other than tab and line feed are no text.
        if (byte < 32 && byte != 9 && byte != 10) return;
        m_pending[m_nPending++] = char(byte);
    } else {
        m_pending[m_nPending++] = char(pair.lead);
        m_pending[m_nPending++] = char(pair.trail);
    }
    m_pending[m_nPending] = 0;
}

void HwpImporter::DropLastPendingChar() {
    if (m_nPending > 0) m_pending[--m_nPending] = 0;
}

void HwpImporter::DropLastLineEnd() {
    if (m_nPending > 0 && m_pending[m_nPending - 1] == '\n') DropLastPendingChar();
}

void HwpImporter::ResetShapes() {
    m_charState.Reset();
    m_paraState.Reset();
}

void HwpImporter::EnsureCaret() {
    if (HwpIsCaretPlaced()) return;
    HwpSetFrameSelectMode();
    HwpCaretToBodyEnd();
}

void HwpImporter::FlushText() {
    if (m_nPending == 0) return;
    EnsureCaret();
    ApplyCaretCharAtt();
    HwpInsertString(m_pending, int(m_nPending));
    m_bBuilt = TRUE;
    m_nPending = 0;
    m_pending[0] = 0;
}

void HwpImporter::ApplyCaretCharAtt() {
    const HwpCharShapeState& s = m_charState;
    // A reset state has no shape to give.
    if (s.size == 0) return;
    if (!m_bFaceKnown) {
        m_wFace = HwpFaceIndex(u"바탕체");
        m_bFaceKnown = TRUE;
    }
    const int size = HwpToTwips(s.size);
    // The spacing in twips; a signed byte would turn a wide spacing of a large size negative.
    const int spacing = std::clamp(MulDiv(size, s.spacing, 100), -32768, 32767);
    HwpSetCaretCharAtt(s.ratio, spacing, HwpTint(HwpColor(s.shadeColor), int(s.shadeRatio)),
                       s.shadeRatio != 0, HwpTint(HwpColor(int(s.textColor)), 100), HwpStyleBits(s.attribute),
                       m_wFace, m_wFace, size);
}

void HwpImporter::ApplyCharShape(const HwpCharShapeState& shape) {
    if (shape == m_charState) return;
    // The pending text still carries the old shape.
    FlushText();
    m_charState = shape;
    EnsureCaret();
    ApplyCaretCharAtt();
}

void HwpImporter::ApplyParaShape(const BYTE* shape, int size, const BYTE* header, BOOL mainList) {
    FlushText();
    // A nested list's shape may have reached the body (a caption's text goes there): the main list's
    // next paragraph applies its own again.
    m_bNestedParaShape = !mainList;
    EnsureCaret();
    if (header[6] == 4 && HwpGetCaretFrameKind() == FRAME_BODY && !AtBodyStart()) HwpInsertPageBreak();
    HwpParaShapeState& s = m_paraState;
    s.size = WORD(size);
    s.left = short(GetW(shape));
    s.right = short(GetW(shape + 2));
    s.indent = short(GetW(shape + 4));
    s.lineSpacing = GetW(shape + 6);
    s.below = GetW(shape + 8);
    int alignment = 0;
    int flagA = 0;
    int flagB = 0;
    HwpAlignment(shape[11], &alignment, &flagA, &flagB);
    s.alignment = BYTE(alignment);
    s.flagA = BYTE(flagA);
    s.flagB = BYTE(flagB);
    s.above = GetW(shape + 183);
    // Page columns grow only; one column is the new page's own.
    const BYTE columns = shape[172];
    if (mainList && columns > m_nColumnsApplied && columns > 1) {
        m_nColumnsApplied = columns;
        int gap = HwpToTwips(GetW(shape + 174));
        if (gap < 1) gap = MulDiv(6, 14400, 254);
        HwpSetColumns(columns, gap);
    }
    HwpApplyParaAtt(alignment, flagA, flagB, HwpLeading(s.lineSpacing, size), HwpToTwips(s.above),
                    HwpToTwips(s.below), HwpToTwips(s.indent), HwpToTwips(s.left), HwpToTwips(s.right));
}

BOOL HwpImporter::AtBodyStart() const {
    return m_nPending == 0 && HwpGetCaretLine() <= 1 && HwpGetCaretColumn() <= 1;
}

void HwpImporter::ApplyBreaks(BYTE flags) {
    if ((flags & 3) == 0) return;
    EnsureCaret();
    if (HwpGetCaretFrameKind() != FRAME_BODY) return;
    const BOOL lineEnd = m_nPending > 0 && m_pending[m_nPending - 1] == '\n';
    if (AtBodyStart()) return;
    // The break ends the paragraph before in place of its line feed.
    if (lineEnd) DropLastPendingChar();
    FlushText();
    if (flags & 1) HwpInsertColumnBreak();
    if (flags & 2) HwpInsertPageBreak();
}

DWORD HwpImporter::ConvertParagraphList(const BYTE* data, DWORD size, DWORD offset, BOOL noTabs, int depth) {
    DWORD at = offset;
    for (;;) {
        BOOL end = FALSE;
        const DWORD n = HwpMeasureParagraph(data, size, at, m_nVersion, depth, &end);
        if (n == 0) {
            m_bDamaged = TRUE;
            return 0;
        }
        if (end) return at + n - offset;
        if (ConvertParagraph(data, size, at, n, noTabs, FALSE, depth) == 0) return 0;
        at += n;
    }
}

DWORD HwpImporter::ConvertParagraph(const BYTE* data, DWORD size, DWORD offset, DWORD length, BOOL noTabs,
                                    BOOL mainList, int depth) {
    if (m_bStopped) return length;
    if (m_nVersion == HWP_V120) {
        // Behind its header and runs, the text as in the later generations.
        const int count = data[offset] << 8 | data[offset + 1];
        DWORD at = offset + kHwpListEndSize120;
        while (data[at] != 0) at += 3;
        ConvertText(data, size, at + 1, count, noTabs, depth, nullptr);
        return m_bDamaged ? 0 : length;
    }
    HwpParagraphParts parts;
    HwpSplitParagraph(data, size, offset, m_nVersion, &parts);
    const BYTE* header = data + offset;
    const BOOL v200 = m_nVersion == HWP_V200;
    // The working shape: the main list's last one, a nested list's own from its defaults.
    BYTE nestedShape[kHwpParaShapeSize + 1] = {};
    PutW(nestedShape + 6, 160);
    nestedShape[11] = 6;
    BYTE* shape = mainList ? m_lastParaShape : nestedShape;
    const BOOL own = parts.shape != 0;
    if (own) std::memcpy(shape, header + parts.shape, kHwpParaShapeSize);
    // A shape that a document's cannot be is damage: the characters keep the shape in force, and so
    // does every character of a paragraph whose shapes hold one (the rest of them are of the same
    // broken bytes).
    HwpCharShapeState representative = HwpCharShapeState::FromBytes(header + 12, v200);
    if (!representative.IsSound()) representative = m_charState;
    const WORD repSize = representative.size;
    const int count = parts.chars;
    // The break after the main list's paragraph before this one.
    if (mainList && m_nPendingBreaks) {
        ApplyBreaks(m_nPendingBreaks);
        m_nPendingBreaks = 0;
    }

    if (parts.charShapes && !SoundShapes(data + offset + parts.charShapes, count)) parts.charShapes = 0;
    if (!parts.charShapes) {
        if (!v200 && (own || repSize != m_wLastRepSize || (mainList && m_bNestedParaShape))) {
            ApplyParaShape(shape, repSize, header, mainList);
            m_wLastRepSize = repSize;
        }
        ApplyCharShape(representative);
        ConvertText(data, size, offset + parts.text, count, noTabs, depth, nullptr);
    } else {
        // Each position's shape: its own when its flag is not 1, else the shape in force, which is
        // the one of the position before it (the representative one before the first).
        std::vector<HwpCharShapeState> shapes;
        try {
            shapes.reserve(count);
        } catch (std::bad_alloc&) {
            MessageBoxW(nullptr, u"Out of memory", u"아래한글 불러오기", MB_OK);
            m_bStopped = TRUE;
            return 0;
        }
        const DWORD shapeSize = HwpCharShapeSize(m_nVersion);
        DWORD at = offset + parts.charShapes;
        int paraSize = 0;
        HwpCharShapeState inForce = representative;
        for (int i = 0; i < count; ++i) {
            if (data[at] == 1) {
                ++at;
            } else {
                inForce = HwpCharShapeState::FromBytes(data + at + 1, v200);
                at += 1 + shapeSize;
            }
            shapes.push_back(inForce);
            paraSize = std::max<int>(paraSize, inForce.size);
        }
        if (own && repSize > paraSize) paraSize = repSize;
        if (!v200) {
            if (own)
                ApplyParaShape(shape, paraSize, header, mainList);
            else if (mainList && paraSize != 0 && (paraSize != m_wLastRepSize || m_bNestedParaShape))
                ApplyParaShape(shape, paraSize, header, mainList);
        }
        m_wLastRepSize = WORD(paraSize);
        ConvertText(data, size, offset + parts.text, count, noTabs, depth, &shapes);
    }
    // The paragraph ends its column or page, when text follows it: a break with nothing but empty
    // paragraphs behind it makes no empty page. Only the main list's paragraphs break the body: a
    // text box's or a caption's paragraph whose text lands in the body does not.
    if (!v200 && mainList && (header[6] & 3) && ContentFollows()) m_nPendingBreaks = BYTE(header[6] & 3);
    return m_bDamaged ? 0 : length;
}

BOOL HwpImporter::SoundShapes(const BYTE* flags, int count) const {
    const DWORD shapeSize = HwpCharShapeSize(m_nVersion);
    for (int i = 0; i < count; ++i) {
        if (*flags == 1) {
            ++flags;
            continue;
        }
        if (!HwpCharShapeState::FromBytes(flags + 1, m_nVersion == HWP_V200).IsSound()) return FALSE;
        flags += 1 + shapeSize;
    }
    return TRUE;
}

DWORD HwpImporter::ConvertText(const BYTE* data, DWORD size, DWORD offset, int count, BOOL noTabs, int depth,
                               const std::vector<HwpCharShapeState>* shapes) {
    DWORD at = offset;
    for (int i = 0; i < count && !m_bDamaged;) {
        if (at > size || size - at < 2) {
            m_bDamaged = TRUE;
            break;
        }
        if (shapes && i < int(shapes->size())) ApplyCharShape((*shapes)[i]);
        const WORD code = GetW(data + at);
        if (!IsHwpSpecialCode(code)) {
            AppendChar(code);
            at += 2;
            ++i;
            continue;
        }
        int positions = 0;
        m_bParagraphEnded = FALSE;
        const DWORD n = ConvertSpecial(data, size, at, noTabs, depth, &positions);
        if (n == 0) {
            m_bDamaged = TRUE;
            break;
        }
        at += n;
        i += positions;
        if (m_bParagraphEnded && i < count && size - at >= 2 && GetW(data + at) == 13) {
            at += 2;
            ++i;
        }
        m_bParagraphEnded = FALSE;
    }
    return at - offset;
}

DWORD HwpImporter::ConvertSpecial(const BYTE* data, DWORD size, DWORD offset, BOOL noTabs, int depth,
                                  int* positions) {
    const DWORD n = HwpMeasureSpecial(data, size, offset, m_nVersion, depth, positions);
    if (n == 0) return 0;
    const WORD code = GetW(data + offset);
    FlushText();
    // Nested text applies its shapes afresh; the shapes around it come back after it.
    const HwpCharShapeState savedChar = m_charState;
    const HwpParaShapeState savedPara = m_paraState;
    m_charState.Reset();
    m_paraState.Reset();
    switch (code) {
        case 9:
            if (!noTabs) AppendChar(9);
            break;
        case 10:
            ConvertBox(data, size, offset, depth);
            break;
        case 15:
            // A hidden comment's text goes into the body where it stands.
            ConvertParagraphList(data, size, offset + (m_nVersion == HWP_V210 ? 18 : 16), noTabs, depth + 1);
            break;
        case 16:
            ConvertHeaderFooter(data, size, offset, depth);
            break;
        case 17:
            ConvertNote(data, size, offset, depth);
            break;
        case 11:
            HwpObjectImporter(*this).ConvertPicture(data, size, offset, depth);
            break;
        case 14:
            HwpObjectImporter(*this).ConvertLine(data, offset);
            break;
        case 18: {
            // An automatic number: those of pictures, tables and equations, which captions hold,
            // stand as the number the file gives. Page and note numbers are the document's own.
            const WORD kind = GetW(data + offset + 2);
            if (kind >= kHwpNumberPicture && kind <= kHwpNumberEquation) {
                char digits[8];
                std::snprintf(digits, sizeof(digits), "%u", unsigned(GetW(data + offset + 4)));
                for (const char* d = digits; *d; ++d) AppendChar(WORD(*d));
            }
            break;
        }
        case 23:
            // Up to three characters, a zero ending them.
            for (DWORD k = 2; k <= 6; k += 2) {
                const WORD c = GetW(data + offset + k);
                if (c == 0) break;
                if (!IsHwpSpecialCode(c)) AppendChar(c);
            }
            break;
        case 30:
        case 31:
            AppendChar(32);
            FlushText();
            break;
        case 0x3C78:
        case 0x3C79: {
            // The code goes; the value behind it is the character.
            const WORD c = GetW(data + offset + 2);
            if (c != 0 && !IsHwpSpecialCode(c)) AppendChar(c);
            break;
        }
        default:
            // The other items are stepped over whole.
            break;
    }
    m_charState = savedChar;
    m_paraState = savedPara;
    return m_bDamaged ? 0 : n;
}

void HwpImporter::ConvertCaption(const BYTE* data, DWORD size, DWORD offset, int depth) {
    FlushText();
    EnsureCaret();
    // It begins a paragraph, and ends one unless the object's paragraph ends right behind it.
    if (!HwpIsCaretAtParagraphStart()) AppendChar(13);
    const DWORD n = ConvertParagraphList(data, size, offset, FALSE, depth + 1);
    if (m_bDamaged) return;
    const DWORD behind = offset + n;
    if (behind <= size && size - behind >= 2 && GetW(data + behind) == 13) DropLastLineEnd();
    FlushText();
}

void HwpImporter::ConvertHeaderFooter(const BYTE* data, DWORD size, DWORD offset, int depth) {
    // Its text goes into the body at the caret, without the last paragraph's end; its objects go
    // with the text (their places are the header's or footer's, not the body's). In a cell, a text
    // box or a note it stays there, and the text around it goes on there.
    EnsureCaret();
    const BOOL inBody = HwpGetCaretFrameKind() == FRAME_BODY;
    ++m_nHeaderFooterDepth;
    ConvertParagraphList(data, size, offset + kHwpHeaderFooterHead, FALSE, depth + 1);
    --m_nHeaderFooterDepth;
    if (m_bDamaged) return;
    DropLastPendingChar();
    FlushText();
    m_charState.Reset();
    m_paraState.Reset();
    if (inBody) {
        HwpSetFrameSelectMode();
        HwpCaretToBodyEnd();
    } else {
        HwpSelectFrame(0, HWP_SELECT_NONE);
    }
    if (data[offset + 16] == 0) {
        m_bHeaderSeen = TRUE;
        HwpHeader();
    } else {
        m_bFooterSeen = TRUE;
        HwpFooter();
    }
}

void HwpImporter::ConvertNote(const BYTE* data, DWORD size, DWORD offset, int depth) {
    const WORD kind = GetW(data + offset + 18);
    const DWORD list = offset + kHwpNoteHead;
    EnsureCaret();
    // Where the reference goes, as a paragraph and offset of the body text, which the note's text
    // does not change (its line index would have to be counted from the document's start).
    TLTextPos back;
    const BOOL inBody = HwpGetCaretBodyPos(&back);
    const int line = inBody ? 1 : HwpGetCaretLine();
    const int column = HwpGetCaretColumn();
    int noteId = 0;
    if (kind == 0 && line > 0) noteId = HwpInsertFootnote("");
    if (kind == 1 && line > 0) noteId = HwpInsertEndnote("");
    if (noteId == 0) {
        // No note here (notes stand only in the body text): its text stays where the reference
        // would have stood, and its last paragraph end does not split the paragraph around it.
        ConvertParagraphList(data, size, list, FALSE, depth + 1);
        if (!m_bDamaged) DropLastLineEnd();
        return;
    }
    m_bBuilt = TRUE;
    ConvertParagraphList(data, size, list, FALSE, depth + 1);
    if (m_bDamaged) return;
    // The note's last paragraph end would leave an empty line in the note.
    DropLastLineEnd();
    FlushText();
    m_charState.Reset();
    m_paraState.Reset();
    // Back behind the note's reference in the body.
    if (inBody) {
        ++back.m_nOffset;
        HwpCaretToBodyPos(back);
    } else {
        HwpCaretToBodyLine(line, column);
        HwpKeyRight(0);
    }
}
