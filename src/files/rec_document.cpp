#include "files/rec_document.h"

#include <string>

#include "files/tal_file.h"
#include "model/records/record.h"
#include "model/records/record_holders.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"

namespace {

const size_t kRecMaxBulletItems = 9;

// The sum of count 16-bit lengths that open an extra part, and the table itself, in 64 bits.
ULONGLONG LengthTableSum(const TLRecBytes& rec, ULONGLONG count, ULONGLONG perEntry) {
    ULONGLONG total = perEntry * count;
    for (ULONGLONG i = 0; i < count && 2 * i + 2 <= rec.extra.size(); ++i)
        total += rec.ExtraWord(size_t(2 * i));
    return total;
}

// A list header whose count field the items held decide when storing; loading checks the count read
// against what the archive still holds and sizes the items.
template <class Item>
void SerializeListHead(CArchive& ar, TLRecBytes& head, DWORD tag, DWORD size, std::vector<Item>& items,
                       DWORD countAt, bool wordCount) {
    if (ar.IsStoring()) {
        if (!head.HasBody()) head.Alloc(size);
        if (wordCount) {
            if (items.size() > 0xFFFF) AfxThrowUserException();
            head.SetWord(countAt, WORD(items.size()));
        } else {
            head.SetDword(countAt, DWORD(items.size()));
        }
    }
    head.Serialize(ar, tag, size, TLRecExtra::None());
    if (ar.IsLoading()) {
        const DWORD n = wordCount ? head.Word(countAt) : head.Dword(countAt);
        CheckRecCount(ar, n, kRecMinBlock);
        items.clear();
        items.resize(n);
    }
}

}  // namespace

WORD TLRecBookmarkList::AddBookmark(const CString& name) {
    if (!m_list.HasBody()) return 0;
    const WORD count = m_list.Word(2);
    if (count == 0xFFFF) return 0;
    const WORD number = m_list.Word(0);
    const std::string bytes = ToRecordText(name);
    TLRecBytes item;
    item.Alloc(4);
    item.SetWord(0, number);
    item.SetWord(2, WORD(name.GetLength()));
    item.extra.assign(bytes.begin(), bytes.end());
    m_list.SetWord(0, WORD(number + 1));
    m_list.SetWord(2, WORD(count + 1));
    m_items.push_back(std::move(item));
    return number;
}

void TLRecBookmarkList::Serialize(CArchive& ar) {
    SerializeListHead(ar, m_list, TAG_BOOKMARKARRAY, 4, m_items, 2, true);
    // The name's CP949 bytes are the extra part: its length is what the holder carries.
    for (TLRecBytes& item : m_items)
        item.Serialize(ar, TAG_BOOKMARK, 4, TLRecExtra::Length(item.extra.size()));
}

void TLRecNoteSettings::Serialize(CArchive& ar) {
    m_body.Serialize(ar, TAG_NOTESETTINGS, 20, TLRecExtra::Length(m_body.Word(14)));
    m_separator.Serialize(ar);
}

void TLRecTypesetInfo::Serialize(CArchive& ar) {
    m_bookmarks.Serialize(ar);
    m_footnote.Serialize(ar);
    m_endnote.Serialize(ar);
    SerializeListHead(ar, m_captions, TAG_CAPTIONARRAY, 8, m_captionItems, 4, true);
    for (TLRecBytes& c : m_captionItems) c.Serialize(ar, TAG_CAPTION, 16, TLRecExtra::Length(c.Word(4)));
    m_bookBind.Serialize(ar, TAG_BOOKBINDARRAY, 4,
                         TLRecExtra::Length(LengthTableSum(m_bookBind, m_bookBind.Word(0), 2)));
}

void TLRecBullet::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_items.size() > kRecMaxBulletItems || m_body.Byte(1) != m_items.size()) AfxThrowUserException();
    }
    m_body.Serialize(ar, TAG_BULLETSET, 56, TLRecExtra::Length(ULONGLONG(m_body.Word(52)) + m_body.Word(54)));
    const BYTE n = m_body.Byte(1);
    if (ar.IsLoading()) {
        CheckRecCount(ar, n, kRecMinBlock);
        m_items.assign(n, TLRecBytes());
    }
    for (TLRecBytes& item : m_items) {
        const ULONGLONG len = ULONGLONG(item.Dword(12)) + item.Dword(16) + item.Dword(20);
        item.Serialize(ar, TAG_BULLETITEM, 24, TLRecExtra::Length(len));
    }
    if (ar.IsLoading() && m_items.size() > kRecMaxBulletItems) {
        // Read to stay in step, dropped; the count says what is kept.
        m_items.resize(kRecMaxBulletItems);
        m_body.SetByte(1, BYTE(kRecMaxBulletItems));
    }
}

void TLRecStyle::Serialize(CArchive& ar) {
    const auto extra = [this] {
        return TLRecExtra::Length(ULONGLONG(m_body.Word(2)) + m_body.Word(4) + m_body.Word(6));
    };
    m_body.Serialize(ar, TAG_STYLE, 164, extra());
    if (!m_body.Byte(158)) return;
    if (ar.IsLoading()) m_pBullet = std::make_unique<TLRecBullet>();
    if (!m_pBullet) AfxThrowUserException();
    m_pBullet->Serialize(ar);
}

void TLRecTalOp::Serialize(CArchive& ar) {
    m_body.Serialize(ar, TAG_TALOP, 48, TLRecExtra::None());
    m_vectors.Serialize(ar, TAG_VECTORARRAY, 4, TLRecExtra::Length(8ULL * m_vectors.Dword(0)));
}

TLRecDocument::TLRecDocument() {
    m_masterPages.m_pDoc = this;
    m_bodyPages.m_pDoc = this;
}

TLRecDocument::~TLRecDocument() = default;

void TLRecDocument::SerializeAttributes(CArchive& ar) {
    m_pagination.Serialize(ar, TAG_PAGINATION, 8,
                           TLRecExtra::Length(ULONGLONG(m_pagination.Word(2)) * m_pagination.Word(4)));
    m_typeset.Serialize(ar);
    m_fonts.Serialize(ar, TAG_FONTARRAY, 4, TLRecExtra::Length(96ULL * m_fonts.Dword(0)));
    SerializeListHead(ar, m_paraAtts, TAG_PARAATTARRAY, 100, m_paraAttItems, 0, false);
    for (TLRecBytes& a : m_paraAttItems) a.Serialize(ar, TAG_PARAATT, 96, TLRecExtra::None());
    SerializeListHead(ar, m_textAtts, TAG_TEXTATTARRAY, 44, m_textAttItems, 0, false);
    for (TLRecBytes& a : m_textAttItems) a.Serialize(ar, TAG_TEXTATT, 40, TLRecExtra::None());
    SerializeListHead(ar, m_styles, TAG_STYLEARRAY, 4, m_styleItems, 0, false);
    for (TLRecStyle& s : m_styleItems) s.Serialize(ar);
    if (ar.IsStoring())
        WriteDummyElement(ar, TAG_ATTR_ITEMS);
    else
        m_attrItems.Serialize(ar);
    m_drawAttr.Serialize(ar);
    SerializeListHead(ar, m_bullets, TAG_BULLETARRAY, 4, m_bulletItems, 0, false);
    for (TLRecBullet& b : m_bulletItems) b.Serialize(ar);
    m_talOp.Serialize(ar);
    m_tableOp.Serialize(ar, TAG_TABLE_OP, 4, TLRecExtra::None());
    if (ar.IsStoring()) {
        WriteDummyElement(ar, TAG_ATTR_RESERVED);
        WriteDummyElement(ar, TAG_ATTR_STRINGS);
        WriteDummyElement(ar, TAG_ATTR_END);
    } else {
        TLRec11011E00().Serialize(ar);
        TLRec11011F00().Serialize(ar);
        TLAttrHeaderRecord().Serialize(ar);
    }
}

void ComputeFormGrid(TLRecBytes& form) {
    const DWORD columns = form.Word(24);
    const DWORD rows = form.Word(26);
    if (columns == 0 || rows == 0 || columns == 0xFFFF || rows == 0xFFFF) {
        form.SetWord(64, 0);
        form.SetWord(66, 0);
        form.extra.clear();
        return;
    }
    const LONGLONG width = LONG(form.Dword(0));
    const LONGLONG height = LONG(form.Dword(4));
    LONGLONG w = width - LONG(form.Dword(16)) - LONG(form.Dword(8));
    LONGLONG h = height - LONG(form.Dword(20)) - LONG(form.Dword(12));
    if (w < width / 3) {
        form.SetDword(8, DWORD(LONG(width / 3)));
        form.SetDword(16, DWORD(LONG(width / 3)));
    }
    if (h < height / 3) {
        form.SetDword(12, DWORD(LONG(height / 3)));
        form.SetDword(20, DWORD(LONG(height / 3)));
    }
    const WORD flags = form.Word(30);
    if (flags & 0x02) h -= LONG(form.Dword(60));
    if (w < 1) w = 1;
    if (h < 1) h = 1;

    std::vector<LONGLONG> xs(columns + 1), ys(rows + 1);
    LONGLONG cellW = w;
    if (columns > 1) {
        cellW = w / columns;
        const LONGLONG r = w % columns;
        for (DWORD i = 0; i < columns; ++i) xs[i + 1] = xs[i] + cellW + (LONGLONG(i) < r ? 1 : 0);
    }
    xs[columns] = w;

    LONGLONG cellH = h;
    LONGLONG gap = 0;
    const BYTE p = form.Byte(29);
    if (rows > 1 && (flags & 0x08) && p) {
        cellH = (h * 100) / (LONGLONG(rows) * 100 + LONGLONG(rows + 1) * p);
        gap = p * cellH / 100;
        const LONGLONG r = (h - (gap + cellH) * rows) % rows;
        ys[0] = gap;
        for (DWORD i = 0; i < rows; ++i) ys[i + 1] = ys[i] + gap + cellH + (LONGLONG(i) < r ? 1 : 0);
    } else {
        if (rows > 1) {
            cellH = h / rows;
            const LONGLONG r = h % rows;
            for (DWORD i = 0; i < rows; ++i) ys[i + 1] = ys[i] + cellH + (LONGLONG(i) < r ? 1 : 0);
        }
        ys[rows] = h;
    }

    form.SetDword(48, DWORD(LONG(cellW)));
    form.SetDword(52, DWORD(LONG(cellH)));
    form.SetDword(56, DWORD(LONG(gap)));
    form.SetWord(64, WORD(columns + 1));
    form.SetWord(66, WORD(rows + 1));
    form.extra.assign(4 * size_t(columns + 1 + rows + 1), 0);
    size_t at = 0;
    for (const auto* list : {&xs, &ys})
        for (LONGLONG v : *list) {
            const DWORD d = DWORD(LONG(v));
            for (int b = 0; b < 4; ++b) form.extra[at++] = BYTE(d >> (8 * b));
        }
}
