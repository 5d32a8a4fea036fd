/*
 * Turns the arguments of a drawing call into text, appended to a line that the caller is building.
 * The wrapper type of an argument picks the overload and so the notation, since the same integer
 * may be a colour, a flag word or a plain number. Objects are told apart by their kind and reuse
 * the colour and text overloads for their parts. A null pointer to a string, rectangle or object
 * becomes the word null.
 */
#include "platform/win/gdi_record.h"

#include <cstdio>

#include "platform/win/utf.h"

void GdiRecAppend(std::string& line, long long v) {
    line += std::to_string(v);
}

void GdiRecAppend(std::string& line, const char* s) {
    // Written bare, without the quotes and escapes that GdiRecText adds, so it suits names of
    // constants.
    line += s ? s : "null";
}

void GdiRecAppend(std::string& line, GdiRecColor c) {
    char buf[16];
    // A COLORREF keeps red in its low byte, so the value 0x000080FF comes out as #ff8000, in the
    // usual red, green, blue order.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(c.color)),
                  static_cast<unsigned>(GetGValue(c.color)), static_cast<unsigned>(GetBValue(c.color)));
    line += buf;
}

void GdiRecAppend(std::string& line, GdiRecText t) {
    line += '"';
    // Escapes are chosen byte by byte after conversion, which is sound because UTF-8 uses only
    // bytes of 0x80 and above inside multi-byte characters. A newline becomes a backslash and an
    // n, so that it cannot split one recorded call over two lines.
    for (char ch : Utf16ToUtf8(t.text)) {
        if (ch == '"' || ch == '\\') line += '\\';
        if (ch == '\n') {
            line += "\\n";
            continue;
        }
        line += ch;
    }
    line += '"';
}

void GdiRecAppend(std::string& line, GdiRecHex h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(h.value));
    line += buf;
}

void GdiRecAppend(std::string& line, GdiRecRect r) {
    if (!r.rect) {
        line += "null";
        return;
    }
    line += "{" + std::to_string(r.rect->left) + "," + std::to_string(r.rect->top) + "," +
            std::to_string(r.rect->right) + "," + std::to_string(r.rect->bottom) + "}";
}

void GdiRecAppend(std::string& line, GdiRecObject o) {
    const GdiObject* obj = o.obj;
    if (!obj) {
        line += "null";
        return;
    }
    switch (obj->m_kind) {
        case GdiKind::Pen: {
            auto* pen = static_cast<const GdiPen*>(obj);
            // Indexed directly by the pen style, in the order of PS_SOLID (0) to PS_INSIDEFRAME
            // (6); the style must lie in that range, and the order here must not change.
            static const char* styles[] = {"solid",      "dash", "dot",        "dashdot",
                                           "dashdotdot", "null", "insideframe"};
            line += "pen(";
            line += styles[pen->m_nStyle];
            line += ", " + std::to_string(pen->m_nWidth) + ", ";
            GdiRecAppend(line, GdiRecColor{pen->m_color});
            line += ')';
            break;
        }
        case GdiKind::Brush: {
            auto* brush = static_cast<const GdiBrush*>(obj);
            line += "brush(";
            if (brush->m_nStyle == BS_NULL) {
                line += "null";
            } else if (brush->m_nStyle == BS_PATTERN) {
                // Only the tile's size is recorded, so two patterns of equal size read the same.
                line += "pattern " + std::to_string(brush->m_pattern.m_cx) + "x" +
                        std::to_string(brush->m_pattern.m_cy);
            } else {
                GdiRecAppend(line, GdiRecColor{brush->m_color});
            }
            line += ')';
            break;
        }
        case GdiKind::Font: {
            const LOGFONTW& lf = static_cast<const GdiFont*>(obj)->m_lf;
            std::u16string face;
            // The face name may fill its array without a terminator, hence the bound as well as
            // the test for zero.
            for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) face += lf.lfFaceName[i];
            line += "font(";
            GdiRecAppend(line, GdiRecText{face});
            line += ", " + std::to_string(lf.lfHeight) + ", " + std::to_string(lf.lfWeight);
            // Attributes at zero are left out to keep common fonts short: an italic one reads
            // font("Face", -12, 400, italic).
            if (lf.lfWidth) line += ", width " + std::to_string(lf.lfWidth);
            if (lf.lfItalic) line += ", italic";
            if (lf.lfUnderline) line += ", underline";
            if (lf.lfStrikeOut) line += ", strikeout";
            if (lf.lfEscapement) line += ", esc " + std::to_string(lf.lfEscapement);
            line += ')';
            break;
        }
        case GdiKind::Bitmap: {
            const GdiSurface& s = static_cast<const GdiBitmap*>(obj)->m_surface;
            // Only monochrome bitmaps carry a depth: 8x8x1 against 8x8 for the others.
            line +=
                "bitmap(" + std::to_string(s.m_cx) + "x" + std::to_string(s.m_cy) + (s.m_bMono ? "x1)" : ")");
            break;
        }
        default:
            line += "object";
            break;
    }
}
