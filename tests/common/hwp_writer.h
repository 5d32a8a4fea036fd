// Writes HWP documents for tests, seeds and benchmarks from the format's layouts: the front (signature,
// document information, summary, information block), face names and styles, paragraphs with their
// shapes, text and special characters, nested lists, and the body raw-deflated with its trailer.
#pragma once

#include <iconv.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hwptest {

inline void Put8(std::string& out, int v) {
    out.push_back(char(v & 0xFF));
}
inline void Put16(std::string& out, int v) {
    Put8(out, v);
    Put8(out, v >> 8);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, int(v & 0xFFFF));
    Put16(out, int(v >> 16));
}

// Version codes as the importer names them.
const int kV120 = 15, kV200 = 20, kV210 = 21, kV300 = 30;

// A character shape: 31 bytes (25 in 2.00).
struct CharShape {
    int size = 250;
    int ratio = 100;
    int spacing = 0;
    int shadeColor = 0;
    int textColor = 0;
    int shadeRatio = 0;
    int attribute = 0;
    int face = 0;

    std::string Bytes(int version) const {
        const int languages = version == kV200 ? 5 : 7;
        std::string out;
        Put16(out, size);
        for (int i = 0; i < languages; ++i) Put8(out, face);
        for (int i = 0; i < languages; ++i) Put8(out, ratio);
        for (int i = 0; i < languages; ++i) Put8(out, spacing);
        Put8(out, shadeColor);
        Put8(out, textColor);
        Put8(out, shadeRatio);
        Put8(out, attribute);
        Put32(out, 0);
        return out;
    }
};

// A paragraph shape: 187 bytes.
struct ParaShape {
    int left = 0, right = 0, indent = 0;
    int lineSpacing = 160;
    int below = 0, above = 0;
    int alignment = 0;
    int columns = 1, columnGap = 0;

    std::string Bytes() const {
        std::string out;
        Put16(out, left);
        Put16(out, right);
        Put16(out, indent);
        Put16(out, lineSpacing);
        Put16(out, below);
        Put8(out, 0);
        Put8(out, alignment);
        out.append(160, '\0');
        Put8(out, columns);
        Put8(out, 0);
        Put16(out, columnGap);
        out.append(7, '\0');
        Put16(out, above);
        Put16(out, 0);
        return out;
    }
};

// UTF-8 text as HWP codes: ASCII as it is, Hangul syllables in Johab.
inline std::vector<uint16_t> Codes(const std::string& utf8) {
    std::vector<uint16_t> out;
    iconv_t cd = iconv_open("JOHAB", "UTF-8");
    std::string in = utf8;
    std::string buffer(in.size() * 2 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    buffer.resize(buffer.size() - dstLeft);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const auto b = static_cast<unsigned char>(buffer[i]);
        if (b < 0x80) {
            out.push_back(b);
        } else if (i + 1 < buffer.size()) {
            out.push_back(uint16_t(b << 8 | static_cast<unsigned char>(buffer[++i])));
        }
    }
    return out;
}

class Para;

// A paragraph list: its paragraphs and the end marker.
std::string List(const std::vector<Para>& paras, int version);

// One paragraph: header, shape, line records, per-character shapes, text.
class Para {
  public:
    Para& Text(const std::string& utf8) {
        for (uint16_t c : Codes(utf8)) Code(c);
        return *this;
    }
    Para& Code(uint16_t c) {
        Put16(m_text, c);
        return Add(1);
    }
    // A special character's whole item (its code first) counting positions.
    Para& Special(const std::string& item, int positions) {
        m_text += item;
        return Add(positions);
    }
    // The common 8-byte head of a special character: code, 32-bit value, code.
    static std::string Head(int code, uint32_t value = 0) {
        std::string out;
        Put16(out, code);
        Put32(out, value);
        Put16(out, code);
        return out;
    }
    Para& Tab() { return Special(Head(9), 4); }
    // A footnote (kind 0) or endnote (1) with its text.
    Para& Note(int kind, const std::vector<Para>& list, int version) {
        std::string item = Head(17);
        item.append(10, '\0');
        Put16(item, kind);
        Put16(item, 0);
        return Special(item + List(list, version), 4);
    }
    // A header (kind 0) or footer (1).
    Para& HeaderFooter(int kind, const std::vector<Para>& list, int version) {
        std::string item = Head(16);
        item.append(8, '\0');
        Put8(item, kind);
        Put8(item, 0);
        return Special(item + List(list, version), 4);
    }
    Para& HiddenComment(const std::vector<Para>& list, int version) {
        std::string item = Head(15);
        item.append(version == kV210 ? 10 : 8, '\0');
        return Special(item + List(list, version), 4);
    }
    // A table box of cells, each holding its list; stepped over by the importer.
    Para& Box(const std::vector<std::vector<Para>>& cells, int version) {
        std::string item = Head(10);
        std::string info(84, '\0');
        info[80] = char(cells.size() & 0xFF);
        info[81] = char(cells.size() >> 8);
        item += info;
        item.append(27 * cells.size(), '\0');
        for (const auto& cell : cells) item += List(cell, version);
        item += List({}, version);
        return Special(item, 4);
    }
    Para& End() { return Code(13); }

    Para& Shape(const ParaShape& shape) {
        m_bOwnShape = true;
        m_shape = shape;
        return *this;
    }
    Para& KeepShape() {
        m_bOwnShape = false;
        return *this;
    }
    Para& Rep(const CharShape& shape) {
        m_rep = shape;
        return *this;
    }
    // The next code takes the shape (per-character shapes; the others keep the representative one).
    Para& Next(const CharShape& shape) {
        m_bPerChar = true;
        m_pendingShape = shape;
        m_bPending = true;
        return *this;
    }
    Para& Breaks(int flags) {
        m_breaks = flags;
        return *this;
    }
    Para& Lines(int n) {
        m_lines = n;
        return *this;
    }

    std::string Bytes(int version) const {
        int count = 0;
        for (const auto& c : m_codes) count += c.positions;
        std::string out;
        if (version == kV120) {
            Put8(out, count >> 8);
            Put8(out, count);
            out.append(18, '\0');
            Put8(out, 1);
            Put16(out, 0);
            Put8(out, 0);
            return out + m_text;
        }
        Put8(out, m_bOwnShape ? 0 : 1);
        Put16(out, count);
        Put16(out, m_lines);
        Put8(out, m_bPerChar ? 1 : 0);
        Put8(out, m_breaks);
        Put32(out, 0);
        Put8(out, 0);
        out += m_rep.Bytes(version);
        if (m_bOwnShape) out += m_shape.Bytes();
        out.append(14 * m_lines, '\0');
        if (m_bPerChar) {
            for (const auto& c : m_codes) {
                for (int p = 0; p < c.positions; ++p) {
                    if (p == 0 && c.hasShape) {
                        Put8(out, 0);
                        out += c.shape.Bytes(version);
                    } else {
                        Put8(out, 1);
                    }
                }
            }
        }
        return out + m_text;
    }

  private:
    struct Entry {
        int positions;
        bool hasShape;
        CharShape shape;
    };
    Para& Add(int positions) {
        m_codes.push_back({positions, m_bPending, m_pendingShape});
        m_bPending = false;
        return *this;
    }
    std::vector<Entry> m_codes;
    std::string m_text;
    bool m_bOwnShape = true;
    bool m_bPerChar = false;
    bool m_bPending = false;
    ParaShape m_shape;
    CharShape m_rep;
    CharShape m_pendingShape;
    int m_breaks = 0;
    int m_lines = 1;
};

// The end marker of a list: a header whose counts are 0.
inline std::string ListEnd(int version) {
    if (version == kV120) return std::string(20, '\0');
    return std::string(version == kV200 ? 37 : 43, '\0');
}

inline std::string List(const std::vector<Para>& paras, int version) {
    std::string out;
    for (const Para& p : paras) out += p.Bytes(version);
    return out + ListEnd(version);
}

// The body raw-deflated, then its CRC-32 and length (as the trailer says, or altered), then extra.
inline std::string Deflate(const std::string& body, int crcDelta = 0, int64_t lengthDelta = 0,
                           const std::string& extra = std::string(8, '\0')) {
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, uLong(body.size())) + 16, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    s.avail_in = uInt(body.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    Put32(out, uint32_t(crc + crcDelta));
    Put32(out, uint32_t(int64_t(body.size()) + lengthDelta));
    return out + extra;
}

// What a raw deflate stream, whole or cut, inflates to before it ends or breaks: the bytes out and
// the bytes of the stream taken.
inline std::pair<size_t, size_t> InflatedPrefix(const std::string& packed) {
    z_stream s{};
    inflateInit2(&s, -15);
    std::string out(size_t(1) << 22, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    s.avail_in = uInt(packed.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    inflate(&s, Z_FINISH);
    const std::pair<size_t, size_t> got{size_t(s.total_out), size_t(s.total_in)};
    inflateEnd(&s);
    return got;
}

// The front and the body of a document.
struct Document {
    int version = kV300;
    bool compressed = false;
    std::string infoBlock;   // behind the summary
    std::vector<int> faces;  // names per language (7, or 5 in 2.00); empty: one each
    int styles = 1;
    int password = 0;
    std::string signature;  // empty: the version's own

    static std::string SignatureOf(int version) {
        const char* text = version == kV300   ? "HWP Document File V3.00 "
                           : version == kV210 ? "HWP Document File V2.10 "
                           : version == kV200 ? "HWP Document File V2.00 "
                                              : "HWP Document File V1.20 ";
        return std::string(text) + "\x1A\x01\x02\x03\x04\x05";
    }
    std::string Front() const {
        std::string out = signature.empty() ? SignatureOf(version) : signature;
        std::string info(128, '\0');
        info[96] = char(password & 0xFF);
        info[97] = char(password >> 8);
        info[124] = compressed ? 1 : 0;
        info[126] = char(infoBlock.size() & 0xFF);
        info[127] = char(infoBlock.size() >> 8);
        out += info;
        out.append(1008, '\0');
        return out + infoBlock;
    }
    // Face names and styles ahead of the main list.
    std::string Tables() const {
        if (version == kV120) return {};
        std::string out;
        const int languages = version == kV200 ? 5 : 7;
        for (int i = 0; i < languages; ++i) {
            const int n = i < int(faces.size()) ? faces[i] : 1;
            Put16(out, n);
            for (int k = 0; k < n; ++k) {
                std::string name = "Face";
                name.resize(40, '\0');
                out += name;
            }
        }
        Put16(out, styles);
        out.append(size_t(styles) * (version == kV200 ? 232 : 238), '\0');
        return out;
    }
    // The body behind the front: the tables and the main list.
    std::string Body(const std::vector<Para>& paras) const { return Tables() + List(paras, version); }
    std::string Bytes(const std::vector<Para>& paras) const {
        if (version == kV120) {
            // The list follows the document information; the file is at least the front's size.
            std::string out = Front().substr(0, 158) + List(paras, version);
            if (out.size() < 1166) out.resize(1166, '\0');
            return out;
        }
        const std::string body = Body(paras);
        return Front() + (compressed ? Deflate(body) : body);
    }
};

}  // namespace hwptest
