// The document holder of the record model and the records of its "Attribute" stream and of the
// form information in "Contents".
#pragma once

#include <memory>
#include <vector>

#include "files/rec_bytes.h"
#include "files/rec_draw.h"
#include "files/rec_frame.h"
#include "files/rec_page.h"
#include "model/records/legacy_records.h"
#include "platform/ole/storage.h"

class CString;
class CTalFile;
struct TLRecDocument;

// Bookmarks: record 0x11010D00 (next number at 0, count at 2), then 0x11010D01 per bookmark with its
// name in CP949 as the extra part.
struct TLRecBookmarkList {
    // Appends a bookmark named name and returns its number; 0 without a list body or when the
    // 16-bit count is full.
    WORD AddBookmark(const CString& name);
    void Serialize(CArchive& ar);

    TLRecBytes m_list;  // 4 bytes
    std::vector<TLRecBytes> m_items;
};

// Footnote or endnote settings: record 0x11010D02 (20 bytes), then the separator line.
struct TLRecNoteSettings {
    void Serialize(CArchive& ar);

    TLRecBytes m_body;
    TLRecShape m_separator;
};

// The typesetting information: bookmarks, footnote and endnote settings, captions, book binding.
struct TLRecTypesetInfo {
    void Serialize(CArchive& ar);

    TLRecBookmarkList m_bookmarks;
    TLRecNoteSettings m_footnote;
    TLRecNoteSettings m_endnote;
    TLRecBytes m_captions;  // 8 bytes of 0x11010E00, the count at 4
    std::vector<TLRecBytes> m_captionItems;
    TLRecBytes m_bookBind;  // 4 bytes of 0x11010F00
};

// A bullet: record 0x11011001 (56 bytes, the item count in byte 1), then its items 0x11011002. At
// most nine items are kept: a tenth and more are read and dropped, and the count says what is kept.
struct TLRecBullet {
    void Serialize(CArchive& ar);

    TLRecBytes m_body;
    std::vector<TLRecBytes> m_items;
};

// A style: record 0x11011A01 (164 bytes), then its bullet when byte 158 is set.
struct TLRecStyle {
    void Serialize(CArchive& ar);

    TLRecBytes m_body;
    std::unique_ptr<TLRecBullet> m_pBullet;
};

// The operation context: record 0x14000000 (48 bytes), then its vector list 0x11011B00.
struct TLRecTalOp {
    void Serialize(CArchive& ar);

    TLRecBytes m_body;
    TLRecBytes m_vectors;  // 4 bytes: the count; the extra part two 32-bit values an entry
};

// The pages of one kind: the count record 0x12000000 in "Contents", each page in its own stream.
struct TLRecPageArray {
    // Writes the count record into the "Contents" archive, then each page into the stream named
    // "<prefix>PAGE<i>" of the document's storage. A missing page throws CUserException.
    void Serialize(CArchive& ar, LPCWSTR prefix);

    TLRecDocument* m_pDoc = nullptr;
    TLRecBytes m_count;  // 4 bytes
    std::vector<std::unique_ptr<TLRecPage>> m_pages;
};

// A converted document, written by WriteConvertedStorage.
struct TLRecDocument {
    TLRecDocument();
    ~TLRecDocument();
    TLRecDocument(const TLRecDocument&) = delete;
    TLRecDocument& operator=(const TLRecDocument&) = delete;

    std::unique_ptr<CTalFile> m_pStreamFile;  // the compressing stream file of every stream but "Contents"
    IStorage* m_pStorage = nullptr;           // the target; not owned
    std::vector<BYTE> m_props;                // 304 bytes of 0x10000000; byte 300: form information follows
    TLRecBytes m_formInfo;                    // 68 bytes of 0x13000000
    TLRecBytes m_pagination;                  // 8 bytes of 0x11012100
    TLRecTypesetInfo m_typeset;
    TLRecBytes m_fonts;  // 4 bytes of 0x11011600; 96 bytes a font in the extra part
    TLRecBytes m_paraAtts;
    std::vector<TLRecBytes> m_paraAttItems;  // 100 bytes, then 96 bytes each
    TLRecBytes m_textAtts;
    std::vector<TLRecBytes> m_textAttItems;  // 44 bytes, then 40 bytes each
    TLRecBytes m_styles;                     // 4 bytes
    std::vector<TLRecStyle> m_styleItems;
    TLRecAttrItemList m_attrItems;  // never written: the stream carries the placeholder
    TLRecDrawAttr m_drawAttr;
    TLRecBytes m_bullets;  // 4 bytes
    std::vector<TLRecBullet> m_bulletItems;
    TLRecTalOp m_talOp;
    TLRecBytes m_tableOp;  // 4 bytes of 0x15000000
    TLRecPageArray m_masterPages;
    TLRecPageArray m_bodyPages;
    std::unique_ptr<TLRecFrameArray> m_pAnchored;

    // Both directions of the "Attribute" stream's records, in their order.
    void SerializeAttributes(CArchive& ar);
};

// The cell size, gap and grid positions of a form-information holder from its page and grid
// fields. A column or row count of 0, or of 65,535 (its position count would not fit), leaves no
// positions.
void ComputeFormGrid(TLRecBytes& form);
