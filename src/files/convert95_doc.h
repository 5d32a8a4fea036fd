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
struct TL95Document;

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

// The form of the document: its header and its first body page (none: margins 0).
TL95PageForm PageForm95(const TL95Document& doc);

// The document properties before the page form adds its flags.
void ConvertDocProps95(const TL95Document& in, std::vector<BYTE>& props);
void ConvertPagination95(const TL95Document& in, TLRecBytes& pagination);
void ConvertTypeset95(const TL95Document& in, TLRecTypesetInfo& info);
// Two fallback faces, then the 95 faces. The document remembers the last 95 face that is the
// old-style serif face (-1: none).
void ConvertFonts95(TL95Document& in, TLRecBytes& fonts);
void ConvertParaAtts95(const TL95Document& in, TLRecDocument& doc);
// Attributes whose Hangul face is the old-style face get face 0 (entry 2 when converted) and are
// listed in the document's old-style list.
void ConvertTextAtts95(TL95Document& in, TLRecDocument& doc);
void ConvertStyles95(const TL95Document& in, TLRecDocument& doc);
void ConvertTalOp95(const TL95Document& in, TLRecTalOp& op);
// The form record and the flags it adds to the properties; nothing without a page form.
void ConvertPageForm95(const TL95Document& in, TLRecDocument& doc);

// Steps 1, 2 and 6 of the document conversion: everything but the frames and pages.
void ConvertDocAttributes95(TL95Document& in, TLRecDocument& doc);
