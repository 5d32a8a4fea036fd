// The document-wide records and pages of converted 95/4.5 documents, from trees built in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "files/convert95_doc.h"
#include "files/convert95_flow.h"
#include "files/convert95_units.h"
#include "files/rec_document.h"
#include "model/base/face_classes.h"
#include "tree95_builder.h"

namespace {

// The 95 face entry of a name.
std::array<BYTE, kTL95FontEntrySize> Face95(const char16_t* name) {
    std::array<BYTE, kTL95FontEntrySize> e{};
    e[2] = 10;
    e[3] = 1;
    for (size_t i = 0; name[i] && i < 31; ++i) PutW(&e[32 + 2 * i], name[i]);
    return e;
}

}  // namespace

// Master pages by mode (slot 1 read or not), one body page per number, and the pagination section:
// from the first page number, or from 1 with kind 2 when the first is 0.
TEST(Convert95Flow, PagesAndPagination) {
    const struct {
        WORD first, last;
        BYTE mode;
        size_t masters, bodies;
        WORD kind, start;
    } cases[] = {
        {1, 3, 1, 1, 3, 1, 1},
        {5, 6, 2, 2, 2, 1, 5},
        {1, 1, 0, 1, 1, 1, 1},
        {0, 1, 0, 1, 2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        tree95::Tree t(c.first, c.last, c.mode);
        TLRecDocument rec;
        ConvertDocument95toDocument97(t.doc, rec);
        EXPECT_EQ(c.masters, rec.m_masterPages.m_pages.size());
        ASSERT_EQ(c.bodies, rec.m_bodyPages.m_pages.size());
        for (size_t i = 0; i < c.bodies; ++i) EXPECT_EQ(i + 1, rec.m_bodyPages.m_pages[i]->m_body.Word(28));
        EXPECT_EQ(c.mode == 2 ? 1 : 0, rec.m_pagination.Byte(0));
        ASSERT_EQ(176u, rec.m_pagination.extra.size());
        EXPECT_EQ(c.kind, GetW(&rec.m_pagination.extra[0]));
        EXPECT_EQ(c.start, GetW(&rec.m_pagination.extra[4]));
        EXPECT_EQ(c.bodies, rec.m_talOp.m_vectors.Dword(0));
    }
}

// The page record: paper in twips, orientation, the column block's margins and the header and
// footer settings with their separator lines.
TEST(Convert95Flow, PageRecord) {
    tree95::Tree t;
    BYTE* p = t.Body().raw.data();
    const float wide = 297, high = 210, line = 0.5f;
    std::memcpy(p + 3, &wide, 4);
    std::memcpy(p + 7, &high, 4);
    PutW(p + 481, 15);
    PutW(p + 530, 4);
    p[517] = 0x0F;
    std::memcpy(p + 518, &line, 4);
    p[448] = 1;
    p[12] = 2;
    TLRecDocument rec;
    ConvertDocument95toDocument97(t.doc, rec);
    const TLRecPage& page = *rec.m_bodyPages.m_pages[0];
    EXPECT_EQ(16837u, page.m_body.Dword(0));
    EXPECT_EQ(11905u, page.m_body.Dword(4));
    EXPECT_EQ(1, page.m_body.Byte(9));
    EXPECT_EQ(2, page.m_body.Word(30));
    EXPECT_EQ(1u, page.m_body.Dword(32));
    for (DWORD at : {132u, 134u, 136u, 138u}) EXPECT_EQ(1134, page.m_body.Word(at)) << at;
    EXPECT_EQ(850u, page.m_header.m_body.Dword(4));
    EXPECT_EQ(4, page.m_header.m_body.Byte(16));
    EXPECT_EQ(1, page.m_header.m_body.Byte(17));
    EXPECT_EQ(28u, page.m_header.m_separator.m_pen.Dword(0));
    EXPECT_EQ(227u, page.m_footer.m_body.Dword(12));
    EXPECT_EQ(8, page.m_footer.m_body.Byte(16));
    EXPECT_EQ(0, page.m_footer.m_separator.m_obj.Word(0));
}

// Fonts: the two fallback faces first; the old-style face moves its attributes to entry 2 and lists
// them for the text. Indices past the font table become 0.
TEST(Convert95Flow, FontsAndOldStyleAttributes) {
    tree95::Tree t;
    t.doc.fonts = {Face95(u"Plain"), Face95(g_szOldHangulSerifFace), Face95(u"Other")};
    t.doc.charAtts.resize(4);
    PutW(t.doc.charAtts[1].data(), 1);  // Hangul face: the old-style one
    PutW(t.doc.charAtts[2].data(), 2);
    PutW(t.doc.charAtts[3].data() + 2, 40);  // Latin face past the table
    TLRecDocument rec;
    ConvertDocAttributes95(t.doc, rec);
    EXPECT_EQ(5u, rec.m_fonts.Dword(0));
    ASSERT_EQ(5u * 96, rec.m_fonts.extra.size());
    EXPECT_EQ(10, rec.m_fonts.extra[92]);
    EXPECT_EQ(20, rec.m_fonts.extra[96 + 92]);
    EXPECT_EQ(u'O', GetW(&rec.m_fonts.extra[4 * 96 + 28]));
    EXPECT_EQ(1, t.doc.oldStyleFont);
    EXPECT_EQ(std::vector<WORD>{1}, t.doc.oldStyleAttrs);
    ASSERT_EQ(4u, rec.m_textAttItems.size());
    EXPECT_EQ(2, rec.m_textAttItems[1].Word(0));
    EXPECT_EQ(4, rec.m_textAttItems[2].Word(0));
    EXPECT_EQ(0, rec.m_textAttItems[3].Word(2));
}

// Page forms: the kinds that set the text area get their row, margins and grid; grid-only kinds a
// byte; the properties flags by kind.
TEST(Convert95Flow, PageForms) {
    const struct {
        BYTE kind;
        WORD columns, rows;
        BYTE b28;
        WORD flags;
        DWORD propBits;
    } cases[] = {
        {1, 10, 14, 6, 0x34, 1u << 22 | 1u << 30},
        {8, 20, 10, 0, 0x7C, 1u << 22 | 1u << 30},
        {3, 0, 0, 9, 0, 1u << 30},
        {13, 0, 0, 16, 0, 1u << 30},
        {14, 0, 0, 0, 0, 1u << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        tree95::Tree t;
        t.doc.header[959] = c.kind;
        t.doc.header[325] = 3;  // flags 14 and 15, cleared by the text-area kinds
        TLRecDocument rec;
        ConvertDocument95toDocument97(t.doc, rec);
        EXPECT_EQ(1, rec.m_props[300]);
        const DWORD props = GetDw(&rec.m_props[0]);
        EXPECT_EQ(c.propBits, props & (1u << 22 | 1u << 30));
        EXPECT_EQ(c.columns ? 0u : 3u << 14, props & (3u << 14));
        const TLRecBytes& f = rec.m_formInfo;
        EXPECT_EQ(c.columns, f.Word(24));
        EXPECT_EQ(c.rows, f.Word(26));
        EXPECT_EQ(c.b28, f.Byte(28));
        EXPECT_EQ(c.flags, f.Word(30));
        if (c.columns) {
            EXPECT_EQ(11906u, f.Dword(0));
            EXPECT_EQ(1134u, f.Dword(8));
            EXPECT_EQ(c.columns + 1, f.Word(64));
            EXPECT_EQ(4u * (c.columns + c.rows + 2), f.extra.size());
            // The column block's text area from the paper and margins.
            EXPECT_EQ(Mm95ToTwips(297 - 40), rec.m_bodyPages.m_pages[0]->m_body.Word(132 + 16));
        } else {
            EXPECT_TRUE(f.extra.empty());
        }
        EXPECT_EQ(c.columns ? 2 : 1, rec.m_pagination.extra[7]);  // the page number style
    }
}

// Properties, typesetting and styles from the header and tables: texts in fixed fields end at the
// field's end when no NUL comes, book-bind names at the block's end.
TEST(Convert95Flow, PropertiesNotesAndStyles) {
    tree95::Tree t;
    BYTE* h = t.doc.header.data();
    h[324] = 1;
    h[292] = 3;
    h[944] = 1;
    std::memcpy(h + 326, "ABCDEF", 6);  // a footnote mark filling its field
    PutW(h + 664, 3);
    t.doc.bookBindNames = {'a', 'b', 0, 'c', 'd'};  // the second name runs to the block's end
    t.doc.hasDocText = true;
    t.doc.docText.fill('x');
    t.doc.styles.resize(1);
    std::memcpy(t.doc.styles[0].data(), "01234567890123456789", 20);
    t.doc.lastSerial = 42;
    TLRecDocument rec;
    ConvertDocAttributes95(t.doc, rec);
    EXPECT_EQ(1u << 2 | 3u << 4 | 1u << 16, GetDw(&rec.m_props[0]));
    EXPECT_EQ(42u, GetDw(&rec.m_props[4]));
    EXPECT_EQ('x', rec.m_props[40 + 258]);
    EXPECT_EQ(0, rec.m_props[40 + 259]);
    EXPECT_EQ(6, rec.m_typeset.m_footnote.m_body.Word(14));
    EXPECT_EQ(std::vector<BYTE>({'A', 'B', 'C', 'D', 'E', 'F'}), rec.m_typeset.m_footnote.m_body.extra);
    EXPECT_EQ(std::vector<BYTE>({2, 0, 2, 0, 0, 0, 'a', 'b', 'c', 'd'}), rec.m_typeset.m_bookBind.extra);
    ASSERT_EQ(1u, rec.m_styleItems.size());
    EXPECT_EQ(20, rec.m_styleItems[0].m_body.Word(2));
    EXPECT_EQ(0, rec.m_styleItems[0].m_body.Word(4));
    EXPECT_EQ(0xFFFFFFFFu, rec.m_styleItems[0].m_body.Dword(144));
}
