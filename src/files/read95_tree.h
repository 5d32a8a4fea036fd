// The in-memory tree of a 95/4.5 document as its reader builds it: every record keeps the bytes it
// was read with (offsets are those of the file's records), and what the file links by position or
// flag words hangs from typed members. The link words of the raw bytes are left as read and mean
// nothing in memory; use the members. Everything is owned by the tree, so it goes with it.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/base/byte_order.h"
#include "platform/win/types.h"

struct TL95Frame;
struct TL95Page;

// A stored 32-bit float.
inline float Float95At(const BYTE* p) {
    DWORD d = GetDw(p);
    float v;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// The text of a fixed field of size bytes: up to its NUL or the field's end.
std::vector<BYTE> FieldText95(const BYTE* p, size_t size);

// Sizes of the stored records.
const int kTL95HeaderSize = 962;
const int kTL95ParaAttSize = 39;
const int kTL95CharAttSize = 25;
const int kTL95StyleSize = 125;
const int kTL95NoteBlockSize = 17;
const int kTL95DroppedBlockSize = 344;
const int kTL95DocTextSize = 260;
const int kTL95FontHeaderSize = 6;
const int kTL95FontEntrySize = 96;
const int kTL95PageSize = 567;
const int kTL95PageBlockSize = 580;
const int kTL95PageItemSize = 19;
const int kTL95FrameSize = 63;
const int kTL95DrawAttSize = 32;
const int kTL95PolygonSize = 21;
const int kTL95PictureSize = 345;
const int kTL95TextArtObjectSize = 44;
const int kTL95EmbeddedSize = 37;
const int kTL95TextArtFileSize = 25;
const int kTL95TextArtSize = 60;
const int kTL95LineSize = 35;
const int kTL95CharSize = 7;
const int kTL95NoteSize = 18;
const int kTL95BookmarkSize = 6;
const int kTL95FieldSize = 835;
const int kTL95TableSize = 76;
const int kTL95CellSize = 136;
const int kTL95CellRecordSize = 103;
const int kTL95ChartSize = 2836;
// Offset of the header in the file (after the signature).
const int kTL95HeaderOffset = 37;

// Frame kinds of the 63-byte frame record.
enum TL95FrameKind : BYTE {
    kTL95Empty = 0,
    kTL95Group = 1,
    kTL95ColumnText = 2,
    kTL95ShapeText = 3,
    kTL95Line = 4,
    kTL95Rect = 5,
    kTL95RoundRect = 6,
    kTL95Ellipse = 7,
    kTL95Polygon = 8,
    kTL95Arc = 9,
    kTL95Pie = 10,
    kTL95Picture = 11,
    kTL95TextArtObject = 13,
    kTL95Embedded = 14,
    kTL95Table = 15,
    kTL95CellText = 16,
    kTL95Chart = 17,
    kTL95NoteArea = 18,
    kTL95Header = 19,
    kTL95Footer = 20,
};

// Character kinds of the 7-byte character.
enum TL95CharKind : BYTE {
    kTL95Plain = 0,
    kTL95Control = 1,
    kTL95Anchor = 2,
    kTL95Note = 3,
    kTL95NoteRef1 = 4,
    kTL95NoteRef2 = 5,
    kTL95Bookmark = 8,
    kTL95Field = 10,
};

struct TL95Note;
struct TL95Field;

struct TL95Char {
    std::array<BYTE, kTL95CharSize> raw{};
    std::unique_ptr<TL95Note> note;    // kind 3
    std::vector<BYTE> bookmark;        // kind 8: the 6-byte record, then the name bytes it counts
    std::unique_ptr<TL95Field> field;  // kind 10

    BYTE Kind() const { return raw[0]; }
    WORD Code() const { return GetW(&raw[1]); }
    DWORD Value() const { return GetDw(&raw[1]); }
    WORD Attr() const { return GetW(&raw[5]); }
    void SetCode(WORD code) { PutW(&raw[1], code); }
    void SetValue(DWORD value) { PutDw(&raw[1], value); }
    void SetAttr(WORD attr) { PutW(&raw[5], attr); }
    // Kind 0 with code 10, or control code 0x80 or 0x81.
    bool IsParagraphEnd() const;
    bool IsControl80() const { return Kind() == kTL95Control && Code() == 0x80; }
    bool IsControl81() const { return Kind() == kTL95Control && Code() == 0x81; }
    // The bookmark's name: its counted bytes, up to a NUL when one comes first.
    std::vector<BYTE> BookmarkName() const;
};

// A note character's 18-byte record, its own characters and its two texts.
struct TL95Note {
    std::array<BYTE, kTL95NoteSize> raw{};
    std::vector<TL95Char> chars;
    std::vector<BYTE> text1;  // u16 at 10 bytes
    std::vector<BYTE> text2;  // u16 at 16 bytes
};

// A linked field's 835-byte record: type byte 0, four texts of up to 260 bytes at 1, 261, 521 and
// 781, and the serial of its anchored frame at 831 (the frame itself is in the anchored list).
struct TL95Field {
    std::array<BYTE, kTL95FieldSize> raw{};
    TL95Frame* frame = nullptr;

    BYTE Type() const { return raw[0]; }
    // Text i (0 to 3) up to its NUL or the end of its field.
    std::vector<BYTE> Text(int i) const;
    DWORD FrameSerial() const { return GetDw(&raw[831]); }
};

struct TL95Line {
    std::array<BYTE, kTL95LineSize> raw{};
    std::vector<TL95Char> chars;
    TL95Frame* frame = nullptr;  // the owning frame

    short ParaAtt() const { return short(GetW(&raw[16])); }
    void SetParaAtt(WORD index) { PutW(&raw[16], index); }
    BYTE Style() const { return raw[19]; }
    short Position() const { return short(GetW(&raw[20])); }
    WORD Height() const { return GetW(&raw[25]); }
    BYTE LineByte() const { return raw[29]; }
    bool Flag() const { return (raw[32] & 4) != 0; }
    // As renumbered by the reader.
    WORD NoteNumber() const { return GetW(&raw[33]); }
};

// The reader's 60-byte form of a text-art record: u16 at 0 = 60, bytes 4..24 the file's bytes 0..20,
// bytes 28 and 29 the file's bytes 21 and 22.
struct TL95TextArt {
    std::array<BYTE, kTL95TextArtSize> raw{};
};

struct TL95Cell {
    std::array<BYTE, kTL95CellSize> raw{};
    std::vector<BYTE> record;  // the 103-byte cell record when w32 was set
    std::unique_ptr<TL95Frame> frame;

    LONG Word(int i) const { return LongAt(&raw[4 * i]); }
};

struct TL95Row {
    std::vector<TL95Cell> cells;
};

struct TL95Table {
    std::array<BYTE, kTL95TableSize> raw{};
    std::vector<TL95Row> rows;
    TL95Frame* frame = nullptr;

    LONG RowCount() const { return LongAt(&raw[40]); }
    LONG ColumnCount() const { return LongAt(&raw[44]); }
    // Row and column from 0; nullptr outside the table.
    TL95Cell* Cell(int row, int column);
};

struct TL95Polygon {
    std::array<BYTE, kTL95PolygonSize> raw{};
    std::vector<POINT> points;  // 300 dpi

    WORD Count() const { return GetW(&raw[4]); }
};

struct TL95Frame {
    std::array<BYTE, kTL95FrameSize> raw{};
    TL95Page* page = nullptr;
    DWORD serial = 0;

    // Content by kind.
    std::vector<std::unique_ptr<TL95Frame>> children;  // group
    std::vector<TL95Line> lines;                       // text kinds
    std::array<BYTE, kTL95DrawAttSize> drawAtt{};      // kinds 4, 5, 6, 7, 9, 10 when hasDrawAtt
    bool hasDrawAtt = false;
    std::unique_ptr<TL95Polygon> polygon;  // kind 8
    std::unique_ptr<TL95Table> table;      // kind 15
    std::unique_ptr<TL95TextArt> textArt;  // when byte 57 was set on kinds 3, 13 and 16
    TL95Cell* cell = nullptr;              // the cell whose text this frame is

    BYTE Kind() const { return raw[0]; }
    void SetKind(BYTE kind) { raw[0] = kind; }
    LONG Left() const { return LongAt(&raw[1]); }
    LONG Top() const { return LongAt(&raw[5]); }
    LONG Right() const { return LongAt(&raw[9]); }
    LONG Bottom() const { return LongAt(&raw[13]); }
    // The content word at 42 (cleared by the reader for contents it drops).
    DWORD ContentWord() const { return GetDw(&raw[42]); }
    bool HasTextArtFlag() const { return raw[57] != 0; }
    // Kinds 2, 3, 12, 16, 18, 19 and 20 hold lines.
    static bool IsTextKind(BYTE kind);
    bool IsText() const { return IsTextKind(Kind()); }
};

struct TL95Page {
    std::array<BYTE, kTL95PageSize> raw{};
    int slot = 0;
    std::vector<BYTE> items;  // count × 19 bytes
    std::unique_ptr<TL95Frame> columnArea;
    std::vector<std::unique_ptr<TL95Frame>> body;
    std::vector<std::unique_ptr<TL95Frame>> objects;
    // The first three header and footer frames (kinds 19 and 20) of the page's body and object lists,
    // left to right; further ones stay in their list without a slot. Frames of these kinds inside a
    // group, a table or an anchored frame take no slot.
    TL95Frame* headers[3] = {};
    TL95Frame* footers[3] = {};

    short Number() const { return short(GetW(&raw[0])); }
    float Width() const;
    float Height() const;
    const BYTE* Column() const { return &raw[13]; }
    WORD TopMargin() const { return GetW(&raw[14]); }
    WORD BottomMargin() const { return GetW(&raw[16]); }
    WORD LeftMargin() const { return GetW(&raw[18]); }
    WORD RightMargin() const { return GetW(&raw[20]); }
};

// The whole document.
struct TL95Document {
    std::array<BYTE, kTL95HeaderSize> header{};
    std::vector<std::array<BYTE, kTL95ParaAttSize>> paraAtts;
    std::vector<std::array<BYTE, kTL95CharAttSize>> charAtts;
    std::vector<std::array<BYTE, kTL95StyleSize>> styles;
    std::vector<BYTE> bookBindNames;  // the block as stored
    bool hasNoteBlock = false;
    std::array<BYTE, kTL95NoteBlockSize> noteBlock{};
    bool hasDocText = false;
    std::array<BYTE, kTL95DocTextSize> docText{};
    std::array<BYTE, kTL95FontHeaderSize> fontHeader{};
    std::vector<std::array<BYTE, kTL95FontEntrySize>> fonts;

    // One entry per slot: 0 and 1 the master pages (1 absent when header byte 281 is 1), 2 on the
    // body pages.
    std::vector<std::unique_ptr<TL95Page>> pages;
    // Anchored frames (of anchor characters and linked fields) in reading order.
    std::vector<std::unique_ptr<TL95Frame>> anchored;
    // Every text-art record of the tree, in reading order (owned by their frames).
    std::vector<TL95TextArt*> textArts;
    DWORD lastSerial = 0;
    WORD footnoteCounter = 0;
    WORD endnoteCounter = 0;
    // The line colour of the page form's first line (taken from master page 0).
    BYTE formColour[3] = {};
    // Index of the old-style font in the 95 font table (−1: none) and the character attribute
    // indexes that used it; both filled by the conversion.
    int oldStyleFont = -1;
    std::vector<WORD> oldStyleAttrs;

    WORD FirstPage() const { return GetW(&header[270]); }
    WORD LastPage() const { return GetW(&header[272]); }
    BYTE MasterMode() const { return header[281]; }
    BYTE FormKind() const { return header[959]; }
    float PaperWidth() const;
    float PaperHeight() const;
    // Last − first page number + 3.
    int SlotCount() const { return int(LastPage()) - int(FirstPage()) + 3; }
    WORD FirstFootnote() const { return GetW(&header[343]); }
    // The note block's first endnote number, 1 without note block.
    WORD FirstEndnote() const { return hasNoteBlock ? GetW(&noteBlock[8]) : WORD(1); }

    // Texts of fixed fields, each up to its NUL or the field's end: the document text block (empty
    // without), the footnote mark, name 0 to 2 of a style, and the book-bind names (as many as the
    // header counts, each ending at the block's end at the latest).
    std::vector<BYTE> DocText() const;
    std::vector<BYTE> FootnoteMark() const;
    std::vector<BYTE> StyleName(size_t style, int which) const;
    std::vector<std::vector<BYTE>> BookBindNameList() const;

    TL95Page* Page(int slot) const {
        return slot >= 0 && slot < int(pages.size()) ? pages[size_t(slot)].get() : nullptr;
    }
    // The first body page (slot 2), nullptr without.
    TL95Page* FirstBodyPage() const { return Page(2); }
    // 1-based index of a page: number − first + 1 below 10000; −1 for 10000 and 10001; −2 above.
    int PageIndex(const TL95Page& page) const;
};

// The anchored frames of a document by serial, built once for the lookups of a conversion; the list
// must not change while the index is in use.
class TL95AnchoredIndex {
  public:
    explicit TL95AnchoredIndex(const TL95Document& doc);
    // The first anchored frame with the serial, nullptr without.
    TL95Frame* Find(DWORD serial) const;

  private:
    std::unordered_map<DWORD, TL95Frame*> m_frames;
};
