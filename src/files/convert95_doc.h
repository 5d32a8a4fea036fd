// The document-wide records of a converted 95/4.5 document, made from the 962-byte 95 header and
// its tables: properties, pagination, typesetting, fonts, attributes, styles, the operation context
// and the page form.
#pragma once

#include <vector>

#include "platform/win/types.h"

struct TLRecDocument;
struct TLRecTypesetInfo;
struct TLRecTalOp;
struct TLRecBytes;

// Header offsets the conversion reads in more than one place.
const int k95HdrPaperWidth = 261;
const int k95HdrPaperHeight = 265;
const int k95HdrFirstPage = 270;
const int k95HdrLastPage = 272;
const int k95HdrMasterMode = 281;
const int k95HdrFootnoteFirst = 343;
const int k95HdrFormKind = 959;

const int k95HeaderSize = 962;
const int k95ParaAttSize = 39;
const int k95CharAttSize = 25;
const int k95StyleSize = 125;
const int k95FontEntrySize = 96;

// The page form of a 95 document as the page and frame conversions need it: the kind, the paper in
// whole millimetres and the margins of the first body page (millimetres).
struct TL95PageForm {
    int kind = 0;
    int paperWidth = 0;
    int paperHeight = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // Kinds 1, 2, 4, 8 and 9 set the page's text area from the paper and margins.
    bool SetsTextArea() const { return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 9; }
};

// The form from the header and the first body page record (none: margins 0).
TL95PageForm PageForm95(const BYTE* header, const BYTE* firstBodyPage);

// The 95 tables the document-wide conversion reads. Counts are those of the read tables.
struct TL95DocTables {
    const BYTE* header = nullptr;  // 962 bytes
    const BYTE* paraAtts = nullptr;
    int paraAttCount = 0;
    BYTE* charAtts = nullptr;  // the Hangul face of old-style attributes is reset here
    int charAttCount = 0;
    const BYTE* styles = nullptr;
    int styleCount = 0;
    const BYTE* bookBind = nullptr;
    int bookBindSize = 0;
    const BYTE* noteBlock = nullptr;  // 17 bytes, or none
    const BYTE* docText = nullptr;    // 260 bytes, or none
    const BYTE* fonts = nullptr;
    int fontCount = 0;
    DWORD lastSerial = 0;
    BYTE formColour[3] = {};
    const BYTE* firstBodyPage = nullptr;
    int bodyPageCount = 0;
};

// The document properties before the page form adds its flags.
void ConvertDocProps95(const TL95DocTables& in, std::vector<BYTE>& props);
void ConvertPagination95(const TL95DocTables& in, TLRecBytes& pagination);
void ConvertTypeset95(const TL95DocTables& in, TLRecTypesetInfo& info);
// Two fallback faces, then the 95 faces. Returns the index of the last 95 face that is the old-style
// serif face, -1 when none is.
int ConvertFonts95(const TL95DocTables& in, TLRecBytes& fonts);
void ConvertParaAtts95(const TL95DocTables& in, TLRecDocument& doc);
// Attributes whose Hangul face is oldStyle get face 0 (entry 2 when converted) and are listed in
// oldStyleAtts.
void ConvertTextAtts95(const TL95DocTables& in, int oldStyle, std::vector<WORD>& oldStyleAtts,
                       TLRecDocument& doc);
void ConvertStyles95(const TL95DocTables& in, TLRecDocument& doc);
void ConvertTalOp95(const TL95DocTables& in, TLRecTalOp& op);
// The form record and the flags it adds to the properties; nothing without a page form.
void ConvertPageForm95(const TL95DocTables& in, TLRecDocument& doc);

// Steps 1, 2 and 6 of the document conversion: everything but the frames and pages.
void ConvertDocAttributes95(TL95DocTables& in, std::vector<WORD>& oldStyleAtts, TLRecDocument& doc);
