// The tags of the stored record blocks: one per kind of record, the first u32 of every block.
//
// Tags of the current generation read 0x11GGTTSS: a class group, a type and a sub-record byte (0 for
// a class or an array, 1 and up for its elements and dependent records). A few lie outside that
// pattern. Placeholders are written zeroed and read past; legacy records are only read past.
#pragma once

#include "platform/win/types.h"

enum TLRecordTag : DWORD {
    // Pages and their content.
    TAG_PAGE = 0x11000000,
    TAG_FRAME = 0x11010000,
    TAG_LINE = 0x11010100,
    TAG_CHARNODES = 0x11010101,
    TAG_INDEXENTRY = 0x11010102,
    TAG_LINELIST = 0x11010200,
    TAG_FRAMELIST = 0x11020000,
    TAG_HEADERFOOTER = 0x11011300,
    TAG_RUNAROUND = 0x11011700,
    TAG_VECTORARRAY = 0x11011B00,
    TAG_FRAME_EXTRA = 0x11060000,  // 24 bytes after some frames, written as zeros
    TAG_OLE_ITEM = 0x11011400,
    TAG_PAGEARRAY = 0x12000000,
    TAG_DOCPROPERTIES = 0x10000000,  // the document's properties at the head of "Contents"
    TAG_FORMINFO = 0x13000000,

    // Drawing objects and shapes.
    TAG_GRAPATT = 0x11010400,
    TAG_DPEN = 0x11010500,
    TAG_DBRUSH = 0x11010600,
    TAG_DSHADE = 0x11010700,
    TAG_DARROW = 0x11010800,
    TAG_DRAWOBJ = 0x11010900,
    TAG_LINKER = 0x11010A00,
    TAG_TEMPLATE = 0x11010B00,
    TAG_BORDER = 0x11010B01,
    TAG_PLACARD = 0x11010B02,
    TAG_TAG = 0x11010B03,
    TAG_STAR = 0x11010B04,
    TAG_BLOCKARROW = 0x11010B05,
    TAG_TEXTURE = 0x11010C00,

    // Tables.
    TAG_TABLE = 0x11011900,
    TAG_CELL = 0x11011901,
    TAG_FORMULA = 0x11011902,
    TAG_TABLE_ATTACH = 0x11011903,
    TAG_TABLE_OP = 0x15000000,

    // Document-wide records.
    TAG_BOOKMARKARRAY = 0x11010D00,
    TAG_BOOKMARK = 0x11010D01,
    TAG_NOTESETTINGS = 0x11010D02,
    TAG_CAPTION = 0x11010D03,
    TAG_CAPTIONARRAY = 0x11010E00,
    TAG_BOOKBINDARRAY = 0x11010F00,
    TAG_BULLETARRAY = 0x11011000,
    TAG_BULLETSET = 0x11011001,
    TAG_BULLETITEM = 0x11011002,
    TAG_TEXTATTARRAY = 0x11011200,
    TAG_TEXTATT = 0x11011201,
    TAG_PARAATTARRAY = 0x11011500,
    TAG_PARAATT = 0x11011501,
    TAG_FONTARRAY = 0x11011600,
    TAG_STYLEARRAY = 0x11011A00,
    TAG_STYLE = 0x11011A01,
    TAG_PAGINATION = 0x11012100,
    TAG_TALOP = 0x14000000,

    // Placeholders.
    TAG_ATTR_ITEMS = 0x11010300,     // attribute item list, 4 bytes
    TAG_CONTENT_ITEMS = 0x11011100,  // item list of the main stream, 4 bytes
    TAG_ATTR_RESERVED = 0x11011E00,  // 52 bytes
    TAG_ATTR_STRINGS = 0x11011F00,   // string list, 4 bytes
    TAG_ATTR_END_TAIL = 0x11012000,  // 8 bytes after the end of the attribute stream
    TAG_ATTR_END = 0x20000000,       // ends the attribute stream, 76 bytes

    // Legacy records of the earlier generation.
    TAG_OLD_IMAGE = 0x11030000,
    TAG_OLD_LIST = 0x11040000,
    TAG_OLD_LIST_ITEM = 0x11050000,
    TAG_OLD_PAGE = 0x16000000,
    TAG_OLD_PAGE_ITEM = 0x11011802,
    TAG_TEXTART_SETTINGS = 0x11012200,  // text-art settings of converted frames
};
