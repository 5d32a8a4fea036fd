// A small writer of 95/4.5 documents for the tests: the header, its tables, the page offset table,
// page marks, page and frame records with their checksums, lines, characters with their sub-records,
// tables and charts; plain or coded (each coded section a fresh code stream), with or without the
// one-byte password key. Records are kept as bytes the test may change before writing; the writer
// sets the counts, flags and checksums that follow from what a record holds, unless told not to.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_vector.h"
#include "common/lzw_bytes.h"
#include "files/password95.h"
#include "files/tal_version.h"
#include "platform/win/types.h"

namespace file95 {

using testbytes::Bytes;

inline void Put8(Bytes& b, size_t at, BYTE v) {
    if (b.size() < at + 1) b.resize(at + 1);
    b[at] = v;
}
inline void Put16(Bytes& b, size_t at, WORD v) {
    Put8(b, at, BYTE(v));
    Put8(b, at + 1, BYTE(v >> 8));
}
inline void Put32(Bytes& b, size_t at, DWORD v) {
    Put16(b, at, WORD(v));
    Put16(b, at + 2, WORD(v >> 16));
}
inline void PutF32(Bytes& b, size_t at, float v) {
    DWORD d;
    std::memcpy(&d, &v, 4);
    Put32(b, at, d);
}
inline void PutText(Bytes& b, size_t at, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) Put8(b, at + i, BYTE(text[i]));
}
inline void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}
// The checksum byte at `at`: the sum of all bytes with the checksum counted as 0.
inline void SetChecksum(Bytes& b, size_t at) {
    b[at] = 0;
    BYTE sum = 0;
    for (BYTE v : b) sum = BYTE(sum + v);
    b[at] = sum;
}

struct Frame;
using FramePtr = std::shared_ptr<Frame>;

struct Char {
    BYTE kind = 0;
    DWORD value = 0;
    WORD attr = 0;
    // kind 3: the note's characters and its two texts
    std::vector<Char> noteChars;
    Bytes noteText1, noteText2;
    // kind 8: the name
    Bytes bookmark;
    // kind 10: the 835-byte record (texts set by the helper below) and its frame when byte 261 is set
    Bytes field;
    FramePtr fieldFrame;
    // kind 2: the anchored frame
    FramePtr anchored;
};

inline Char Code(WORD code, WORD attr = 0, BYTE kind = 0) {
    Char c;
    c.kind = kind;
    c.value = code;
    c.attr = attr;
    return c;
}
// Plain characters of a CP949 or ASCII text (a lead byte above 0x80 takes the next byte as its trail).
inline std::vector<Char> Text(const std::string& text, WORD attr = 0) {
    std::vector<Char> chars;
    for (size_t i = 0; i < text.size(); ++i) {
        BYTE b = BYTE(text[i]);
        WORD code = b;
        if (b >= 0x80 && i + 1 < text.size()) code = WORD(b << 8 | BYTE(text[++i]));
        chars.push_back(Code(code, attr));
    }
    return chars;
}
inline Char Anchor(FramePtr frame, WORD attr = 0) {
    Char c = Code(0, attr, 2);
    c.anchored = std::move(frame);
    return c;
}
inline Char Bookmark(const std::string& name, WORD attr = 0) {
    Char c = Code(0, attr, 8);
    c.bookmark.assign(name.begin(), name.end());
    return c;
}
inline Char Note(std::vector<Char> chars, WORD attr = 0) {
    Char c = Code(0, attr, 3);
    c.noteChars = std::move(chars);
    return c;
}
// A linked field: first and second texts; a frame follows when the second text is not empty.
inline Char Field(const std::string& text1, const std::string& text2, FramePtr frame = nullptr,
                  WORD attr = 0) {
    Char c = Code(0, attr, 10);
    c.field.assign(835, 0);
    PutText(c.field, 1, text1.substr(0, 260));
    PutText(c.field, 261, text2.substr(0, 260));
    c.fieldFrame = std::move(frame);
    return c;
}

struct Line {
    Bytes raw = Bytes(35, 0);
    std::vector<Char> chars;
    bool setCount = true;  // u16 at 22 from chars
};
inline Line MakeLine(std::vector<Char> chars, WORD paraAtt = 0, short pos = -1) {
    Line l;
    l.chars = std::move(chars);
    Put16(l.raw, 16, paraAtt);
    Put16(l.raw, 20, WORD(pos));
    Put16(l.raw, 25, 240);
    return l;
}

struct Cell {
    Bytes raw = Bytes(136, 0);
    Bytes record;  // 103 bytes when set (w32 follows)
    FramePtr frame;
};

struct Table {
    Bytes raw = Bytes(76, 0);
    std::vector<std::vector<Cell>> rows;
    bool setCounts = true;  // rows and columns from `rows`
};

struct Frame {
    Bytes raw = Bytes(63, 0);
    std::vector<Line> lines;         // text kinds
    std::vector<FramePtr> children;  // group
    Bytes content;                   // other kinds: the bytes that follow as they are
    std::shared_ptr<Table> table;    // kind 15
    Bytes textArt;                   // 25 bytes, sets byte 57
    bool setContentWord = true;      // u32 at 42 from what the frame holds
    bool setChecksum = true;

    BYTE Kind() const { return raw[0]; }
};

inline FramePtr MakeFrame(BYTE kind, LONG left, LONG top, LONG right, LONG bottom) {
    auto f = std::make_shared<Frame>();
    f->raw[0] = kind;
    Put32(f->raw, 1, DWORD(left));
    Put32(f->raw, 5, DWORD(top));
    Put32(f->raw, 9, DWORD(right));
    Put32(f->raw, 13, DWORD(bottom));
    return f;
}
inline FramePtr TextFrame(BYTE kind, LONG left, LONG top, LONG right, LONG bottom, std::vector<Line> lines) {
    auto f = MakeFrame(kind, left, top, right, bottom);
    f->lines = std::move(lines);
    return f;
}
// A drawing (kinds 4, 5, 6, 7, 9, 10) with its 32-byte attribute: geometry four s32 in 300 dpi, then
// the pen, fill and arrow bytes as given.
inline FramePtr Drawing(BYTE kind, LONG left, LONG top, LONG right, LONG bottom, Bytes att = {}) {
    auto f = MakeFrame(kind, left, top, right, bottom);
    att.resize(32, 0);
    f->content = std::move(att);
    return f;
}
inline FramePtr Polygon(LONG left, LONG top, LONG right, LONG bottom, const std::vector<POINT>& points) {
    auto f = MakeFrame(8, left, top, right, bottom);
    f->content.assign(21, 0);
    Put16(f->content, 4, WORD(points.size()));
    for (const POINT& p : points) {
        Put32(f->content, f->content.size(), DWORD(p.x));
        Put32(f->content, f->content.size(), DWORD(p.y));
    }
    return f;
}
// A picture with dataLength bytes of data.
inline FramePtr Picture(LONG left, LONG top, LONG right, LONG bottom, DWORD dataLength) {
    auto f = MakeFrame(11, left, top, right, bottom);
    f->content.assign(345, 0);
    PutText(f->content, 0, "c:\\pic.bmp");
    Put32(f->content, 256, dataLength);
    f->content.resize(345 + dataLength, 0x5A);
    return f;
}
// A text-art object with dataLength bytes of data (handle 0xFFFF: none).
inline FramePtr TextArtObject(LONG left, LONG top, LONG right, LONG bottom, DWORD dataLength,
                              DWORD handle = 1) {
    auto f = MakeFrame(13, left, top, right, bottom);
    f->content.assign(44, 0);
    Put32(f->content, 0, dataLength);
    Put32(f->content, 36, handle);
    bool data = handle != 0xFFFF && handle != 0xFFFFFFFF;
    if (data) f->content.resize(44 + dataLength, 0x33);
    return f;
}
inline FramePtr Embedded(LONG left, LONG top, LONG right, LONG bottom, DWORD dataLength) {
    auto f = MakeFrame(14, left, top, right, bottom);
    f->content.assign(37, 0);
    Put32(f->content, 5, dataLength);
    f->content.resize(37 + dataLength, 0x44);
    return f;
}

// A cell of the table: x, y, width, height in dots; fill colour three bytes; border widths in dots.
inline Cell MakeCell(LONG x, LONG y, LONG width, LONG height, FramePtr frame) {
    Cell c;
    Put32(c.raw, 0, DWORD(x));
    Put32(c.raw, 4, DWORD(y));
    Put32(c.raw, 8, DWORD(height));
    Put32(c.raw, 12, DWORD(width));
    Put32(c.raw, 20, 0xFFFFFF);
    c.frame = std::move(frame);
    return c;
}
// A rows × columns table of cells width × height dots, each with a one-line text frame of its texts.
inline FramePtr MakeTable(LONG left, LONG top, int rows, int columns, LONG width, LONG height,
                          const std::vector<std::string>& texts = {}) {
    auto f = MakeFrame(15, left, top, left + columns * width, top + rows * height);
    f->table = std::make_shared<Table>();
    PutText(f->table->raw, 4, "T1");
    for (int r = 0; r < rows; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < columns; ++c) {
            size_t i = size_t(r * columns + c);
            std::string text = i < texts.size() ? texts[i] : std::string();
            std::vector<Char> chars = Text(text);
            chars.push_back(Code(10));
            auto cf = TextFrame(16, left + c * width, top + r * height, left + (c + 1) * width,
                                top + (r + 1) * height, {MakeLine(chars)});
            row.push_back(MakeCell(c * width, r * height, width, height, cf));
        }
        f->table->rows.push_back(std::move(row));
    }
    return f;
}

// What a chart holds: its type and counts, and how many bytes each counted part carries.
struct ChartSettings {
    short type = 0;
    short nr = 1, nc = 1, nr2 = 0, nc2 = 0;
    short title1 = 0, title2 = 0;  // bytes after each 258-byte title record; 0: no record
    bool legend = false;           // the 260-byte record and its NC lengths (each 3)
    short axisFlags[4] = {0, 0, 0, 0};
    DWORD tail = 0;  // bytes after everything (u32 at 8)
};
inline Bytes ChartContent(const ChartSettings& s) {
    Bytes b(2836, 0);
    Put16(b, 32, WORD(s.type));
    Put16(b, 380, WORD(s.nr));
    Put16(b, 382, WORD(s.nc));
    Put16(b, 384, WORD(s.nr2));
    Put16(b, 386, WORD(s.nc2));
    Put16(b, 416, s.title1 ? 1 : 0);
    Put16(b, 426, s.title2 ? 1 : 0);
    Put16(b, 428, s.legend ? 1 : 0);
    for (int i = 0; i < 4; ++i) Put16(b, size_t(418 + 2 * i), WORD(s.axisFlags[i]));
    Put32(b, 8, s.tail);
    const size_t axisAt[4] = {454, 1048, 1642, 2236};
    for (int i = 0; i < 4; ++i) {
        Put16(b, axisAt[i] + 104, 2);
        Put16(b, axisAt[i] + 588, 3);
    }
    int nr = s.nr > 0 ? s.nr : 0, nc = s.nc > 0 ? s.nc : 0;
    int nr2 = s.nr2 > 0 ? s.nr2 : 0, nc2 = s.nc2 > 0 ? s.nc2 : 0;
    b.resize(b.size() + size_t(nc) * size_t(nr) * 8, 0x11);
    auto more = [&b](size_t n) { b.resize(b.size() + n, 0); };
    switch (s.type) {
        case 0:
        case 10:
        case 12:
            more(12 + 132);
            break;
        case 1:
        case 11:
            more(12);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
        case 22:
            more(132);
            break;
        case 13:
            more(132 + 22);
            break;
        case 14:
            more(22);
            break;
        case 15:
            more(24);
            break;
        case 17:
            more(6);
            break;
        case 18:
            more(10);
            break;
        case 19:
            more(4);
            break;
        default:
            break;
    }
    for (short n : {s.title1, s.title2}) {
        if (!n) continue;
        Bytes rec(258, 0);
        Put16(rec, 0, WORD(n));
        Append(b, rec);
        more(size_t(n));
    }
    if (s.legend) {
        more(260);
        for (int i = 0; i < nc; ++i) Put16(b, b.size(), 3);
        more(size_t(nc) * 3);
    }
    // Label records, each with 2 bytes of text.
    size_t labels = size_t(nc2) * size_t(nc) + size_t(nr2) * size_t(nr);
    for (size_t i = 0; i < labels; ++i) {
        Bytes rec(240, 0);
        Put16(rec, 0, 2);
        Append(b, rec);
    }
    more(labels * 2);
    // Axes in the order 0, 1, 3, 2.
    for (int index : {0, 1, 3, 2}) {
        size_t fixed = 0;
        if (index == 0 && !(s.type >= 16 && s.type <= 19)) fixed = 8;
        if (index == 1) fixed = (s.type == 21 || s.type == 22) ? 28 : 22;
        if (index == 2 && (s.type == 0 || s.type == 1 || s.type == 20)) fixed = 22;
        if (index == 3 && s.type == 0) fixed = 8;
        more(fixed);
        if (s.axisFlags[index]) more(2);
        more(3);
    }
    // Series: type 0 (6 more bytes), 1 byte of name, points with 1 + 1 + 1 bytes.
    for (int i = 0; i < nc; ++i) {
        Bytes rec(376, 0);
        Put16(rec, 86, 1);
        Append(b, rec);
        more(1);
        for (int p = 0; p < nr; ++p) {
            Bytes pt(268, 0);
            Put16(pt, 0, 1);
            Put16(pt, 248, 1);
            Put16(pt, 250, 1);
            Append(b, pt);
        }
        more(size_t(nr) * 3);
        more(size_t(nr) * 146);
        more(6);
    }
    more(s.tail);
    return b;
}
inline FramePtr Chart(LONG left, LONG top, LONG right, LONG bottom, const ChartSettings& settings) {
    auto f = MakeFrame(17, left, top, right, bottom);
    f->content = ChartContent(settings);
    return f;
}

struct Page {
    Bytes raw = Bytes(567, 0);
    Bytes block;  // 580 bytes when set
    Bytes items;  // count × 19
    FramePtr columnArea;
    std::vector<FramePtr> body, objects;
    bool setChecksum = true;
    // The mark's slot index, -1: the slot's own
    int markIndex = -1;
};
// A page of number (10000 and 10001 for master pages) in millimetres.
inline Page MakePage(short number, float width = 210, float height = 297) {
    Page p;
    Put16(p.raw, 0, WORD(number));
    PutF32(p.raw, 3, width);
    PutF32(p.raw, 7, height);
    Put16(p.raw, 14, 20);
    Put16(p.raw, 16, 20);
    Put16(p.raw, 18, 20);
    Put16(p.raw, 20, 20);
    return p;
}

struct Doc {
    Bytes header = Bytes(962, 0);
    Bytes extraHeader;            // skipped bytes after the header (u32 at 953)
    std::vector<Bytes> paraAtts;  // 39 each
    std::vector<Bytes> charAtts;  // 25 each
    std::vector<Bytes> styles;    // 125 each
    std::vector<std::string> bookBindNames;
    Bytes noteBlock;  // 17 bytes when set
    bool droppedBlock = false;
    Bytes docText;             // 260 bytes when set
    std::vector<Bytes> fonts;  // 96 each
    // Page slots; an empty slot (no page) is not written.
    std::vector<std::shared_ptr<Page>> pages;
    bool offsets = true;    // page offset table filled; else all 0 and the pages follow directly
    bool coded = false;     // compression byte 958
    std::string password;   // stored in the header; the data is coded with its key when coded
    bool keyed = true;      // with a password: the data is coded with the key (else without)
    bool setCounts = true;  // table counts and flags of the header from what the document holds
};

inline Bytes CharAtt(short hangulFont = 0, short latinFont = 0, WORD size = 200) {
    Bytes b(25, 0);
    Put16(b, 0, WORD(hangulFont));
    Put16(b, 2, WORD(latinFont));
    Put16(b, 4, size);
    return b;
}
inline Bytes ParaAtt(BYTE alignment = 0) {
    Bytes b(39, 0);
    b[0] = alignment;
    for (int i = 0; i < 10; ++i) Put16(b, size_t(11 + 2 * i), WORD(30 * (i + 1)));
    return b;
}
inline Bytes FontEntry(const std::u16string& face, BYTE category = 10, BYTE kind = 1) {
    Bytes b(96, 0);
    b[2] = category;
    b[3] = kind;
    Put32(b, 4, DWORD(-40));
    for (size_t i = 0; i < face.size() && i < 31; ++i) Put16(b, 32 + 2 * i, face[i]);
    return b;
}

// A document of pages first..last, master mode 281 as given (slot 1 made unless mode is 1); every page
// empty, one paragraph and one character attribute, one font.
inline Doc MakeDoc(WORD first = 1, WORD last = 1, BYTE masterMode = 0) {
    Doc d;
    PutF32(d.header, 261, 210);
    PutF32(d.header, 265, 297);
    Put16(d.header, 270, first);
    Put16(d.header, 272, last);
    d.header[281] = masterMode;
    Put16(d.header, 343, 1);
    d.paraAtts.push_back(ParaAtt());
    d.charAtts.push_back(CharAtt());
    d.fonts.push_back(FontEntry(u"Face"));
    int slots = int(last) - int(first) + 3;
    for (int s = 0; s < slots; ++s) {
        if (s == 1 && masterMode == 1) {
            d.pages.push_back(nullptr);
            continue;
        }
        short number = s < 2 ? short(10000 + s) : short(first + s - 2);
        d.pages.push_back(std::make_shared<Page>(MakePage(number)));
    }
    return d;
}

namespace detail {

inline void WriteFrame(Bytes& out, const Frame& f);

inline void WriteChars(Bytes& out, const std::vector<Char>& chars) {
    for (const Char& c : chars) {
        Bytes rec(7, 0);
        rec[0] = c.kind;
        Put32(rec, 1, c.value);
        Put16(rec, 5, c.attr);
        Append(out, rec);
    }
    for (const Char& c : chars) {
        if (c.kind == 2 && c.anchored) {
            WriteFrame(out, *c.anchored);
        } else if (c.kind == 3) {
            Bytes rec(18, 0);
            Put16(rec, 4, WORD(c.noteChars.size()));
            Put16(rec, 10, WORD(c.noteText1.size()));
            Put16(rec, 16, WORD(c.noteText2.size()));
            Append(out, rec);
            WriteChars(out, c.noteChars);
            Append(out, c.noteText1);
            Append(out, c.noteText2);
        } else if (c.kind == 8) {
            Bytes rec(6, 0);
            Put16(rec, 0, WORD(c.bookmark.size()));
            Append(out, rec);
            Append(out, c.bookmark);
        } else if (c.kind == 10) {
            Bytes rec = c.field;
            rec.resize(835, 0);
            Append(out, rec);
            if (rec[261] && c.fieldFrame) WriteFrame(out, *c.fieldFrame);
        }
    }
}

inline void WriteLines(Bytes& out, const std::vector<Line>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        Bytes rec = lines[i].raw;
        rec.resize(35, 0);
        if (lines[i].setCount) Put16(rec, 22, WORD(lines[i].chars.size()));
        Put32(rec, 4, i + 1 < lines.size() ? 1 : 0);
        Append(out, rec);
        WriteChars(out, lines[i].chars);
    }
}

inline void WriteList(Bytes& out, const std::vector<FramePtr>& frames);

inline void WriteTable(Bytes& out, const Table& t) {
    Bytes rec = t.raw;
    rec.resize(76, 0);
    if (t.setCounts) {
        Put32(rec, 40, DWORD(t.rows.size()));
        Put32(rec, 44, DWORD(t.rows.empty() ? 0 : t.rows[0].size()));
    }
    Append(out, rec);
    for (const auto& row : t.rows)
        for (const Cell& c : row) {
            Bytes cell = c.raw;
            cell.resize(136, 0);
            Put32(cell, 128, c.record.empty() ? 0 : 1);
            Append(out, cell);
            if (!c.record.empty()) {
                Bytes r = c.record;
                r.resize(103, 0);
                Append(out, r);
            }
            if (c.frame) WriteFrame(out, *c.frame);
        }
}

inline void WriteFrame(Bytes& out, const Frame& f) {
    Bytes rec = f.raw;
    rec.resize(63, 0);
    if (!f.textArt.empty()) rec[57] = 1;
    if (f.setContentWord) {
        bool content = !f.lines.empty() || !f.children.empty() || !f.content.empty() || f.table;
        Put32(rec, 42, content ? 1 : 0);
    }
    if (f.setChecksum) SetChecksum(rec, 58);
    Append(out, rec);
    BYTE kind = rec[0];
    if (kind == 1)
        WriteList(out, f.children);
    else if (!f.lines.empty())
        WriteLines(out, f.lines);
    else if (kind == 15 && f.table)
        WriteTable(out, *f.table);
    else
        Append(out, f.content);
    if (!f.textArt.empty()) {
        Bytes t = f.textArt;
        t.resize(25, 0);
        Append(out, t);
    }
}

// Frames of one list, each but the last saying another follows.
inline void WriteList(Bytes& out, const std::vector<FramePtr>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame f = *frames[i];
        Put32(f.raw, 34, i + 1 < frames.size() ? 1 : 0);
        WriteFrame(out, f);
    }
}

inline Bytes PageBytes(const Page& p) {
    Bytes rec = p.raw;
    rec.resize(567, 0);
    Put32(rec, 344, p.body.empty() ? 0 : 1);
    Put32(rec, 348, p.objects.empty() ? 0 : 1);
    Put32(rec, 450, p.columnArea ? 1 : 0);
    Put16(rec, 534, WORD(p.items.size() / 19));
    Put32(rec, 558, p.block.empty() ? 0 : 1);
    if (p.setChecksum) SetChecksum(rec, 562);
    Bytes out = rec;
    if (!p.block.empty()) {
        Bytes block = p.block;
        block.resize(580, 0);
        Append(out, block);
    }
    Append(out, p.items);
    if (p.columnArea) WriteFrame(out, *p.columnArea);
    WriteList(out, p.body);
    WriteList(out, p.objects);
    return out;
}

}  // namespace detail

// The bytes of one page record and all that hangs from it, uncoded.
inline Bytes PagePlain(const Page& p) {
    return detail::PageBytes(p);
}

// The plain bytes of the tables section (paragraph attributes to the font table).
inline Bytes TablesPlain(Doc& d) {
    Bytes t;
    for (const Bytes& a : d.paraAtts) Append(t, a);
    for (const Bytes& a : d.charAtts) Append(t, a);
    for (const Bytes& a : d.styles) Append(t, a);
    Bytes names;
    for (const std::string& n : d.bookBindNames) {
        names.insert(names.end(), n.begin(), n.end());
        names.push_back(0);
    }
    Append(t, names);
    Append(t, d.noteBlock);
    if (d.droppedBlock) t.resize(t.size() + 344, 0x77);
    Append(t, d.docText);
    Bytes fh(6, 0);
    Put16(fh, 0, WORD(d.fonts.size()));
    Append(t, fh);
    for (const Bytes& f : d.fonts) Append(t, f);
    if (d.setCounts) {
        Put16(d.header, 647, WORD(d.paraAtts.size()));
        Put16(d.header, 653, WORD(d.charAtts.size()));
        d.header[659] = BYTE(d.styles.size());
        Put16(d.header, 664, WORD(d.bookBindNames.size()));
        Put16(d.header, 666, WORD(names.size()));
        Put16(d.header, 673, d.noteBlock.empty() ? 0 : 1);
        Put32(d.header, 945, d.droppedBlock ? 1 : 0);
        Put32(d.header, 949, d.docText.empty() ? 0 : 1);
    }
    return t;
}

// The whole file.
inline Bytes Write(Doc d) {
    BYTE key = 0;
    if (!d.password.empty()) {
        BYTE stored[10] = {};
        EncodePassword95(reinterpret_cast<const BYTE*>(d.password.data()), int(d.password.size()), stored,
                         &key);
        std::memcpy(&d.header[492], stored, 10);
        if (!d.keyed) key = 0;
    }
    d.header[958] = d.coded ? 1 : 0;
    if (!d.extraHeader.empty()) Put32(d.header, 953, DWORD(d.extraHeader.size()));
    auto coded = [&](const Bytes& plain) {
        if (!d.coded) return plain;
        return lzwbytes::Compress(plain, key ? &key : nullptr, key ? 1 : 0);
    };
    Bytes tables = coded(TablesPlain(d));

    Bytes out(GetTalSignature(kTalVersion95), GetTalSignature(kTalVersion95) + kTalSignatureLength);
    size_t headerAt = out.size();
    Append(out, d.header);
    Append(out, d.extraHeader);
    size_t tableAt = out.size();
    out.resize(out.size() + 4 * d.pages.size(), 0);
    Append(out, tables);
    for (size_t s = 0; s < d.pages.size(); ++s) {
        if (!d.pages[s]) continue;
        const Page& p = *d.pages[s];
        if (d.offsets) Put32(out, tableAt + 4 * s, DWORD(out.size()));
        Bytes mark = {0xFF, 0xFF, 0, 0};
        Put16(mark, 2, WORD(p.markIndex < 0 ? int(s) : p.markIndex));
        Append(out, mark);
        Append(out, coded(detail::PageBytes(p)));
    }
    // The header as written (counts may have been set above).
    std::memcpy(&out[headerAt], d.header.data(), 962);
    return out;
}

}  // namespace file95
