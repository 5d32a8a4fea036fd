/*
 * Rebuilds a 95 page record as a new page body at fixed byte offsets, turning millimetres into
 * twips on the way. ConvertPageBody95 allocates the body first, then lets ConvertColumns95 write
 * the column block straight into it, and fills header and footer through one shared routine.
 * Sources are read by position, so the caller must pass whole records.
 */
#include "files/convert95_page.h"

#include "files/convert95_doc.h"
#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_page.h"
#include "model/base/byte_order.h"

namespace {

const DWORD kPageBodySize = 436;
const DWORD kPageColumns = 132;
const int kColumnGroups = 6;

WORD MmWord(const BYTE* p) {
    return WORD(Mm95ToTwips(GetW(p)));
}

void HeaderFooterSettings(TLRecHeaderFooter& hf, const BYTE* page, int offset, int distance, int width,
                          BYTE useBit, BYTE lineBit) {
    TLRecBytes& b = hf.m_body;
    b.Alloc(20);
    b.SetDword(0, 1134);
    b.SetDword(4, DWORD(Mm95ToTwips(short(GetW(page + offset)))));
    b.SetDword(12, DWORD(Mm95ToTwips(GetW(page + distance))));
    // The masked bit is stored as it stands, not as 1: a header in use gets 4 here, a footer 8.
    b.SetByte(16, page[517] & useBit);
    b.SetByte(17, page[517] & lineBit);
    hf.m_separator.SetDefaults();
    hf.m_separator.m_obj.SetWord(0, 0);
    hf.m_separator.m_pen.SetDword(0, DWORD(FloatMm95ToTwips(Float95At(page + width))));
}

}  // namespace

void ConvertColumns95(const BYTE* c, const TL95PageForm& form, BYTE* k) {
    for (int i = 0; i < 4; ++i) PutW(k + 2 * i, MmWord(c + 1 + 2 * i));
    for (int i = 0; i < kColumnGroups; ++i) k[8 + i] = c[9 + i];
    k[14] = c[0];
    for (int i = 0; i < 6; ++i) PutW(k + 16 + 2 * i, MmWord(c + 15 + 2 * i));
    for (int i = 0; i < 5; ++i) PutW(k + 28 + 2 * i, MmWord(c + 27 + 2 * i));
    for (int g = 0; g < kColumnGroups; ++g) {
        for (int j = 0; j < 8; ++j) PutW(k + 40 + 16 * g + 2 * j, MmWord(c + 37 + 16 * g + 2 * j));
        // Seven words per group are read 14 bytes apart but written 16 apart, so the eighth word
        // of each target group is not written here.
        for (int j = 0; j < 7; ++j) PutW(k + 136 + 16 * g + 2 * j, MmWord(c + 133 + 14 * g + 2 * j));
        for (int j = 0; j < 8; ++j) k[232 + 8 * g + j] = c[217 + 16 * g + 2 * j];
    }
    // Must follow the loops, as it replaces two words they wrote: a paper height of 297 with
    // margins of 20 and 15 leaves 262 mm, stored as 14854 twips.
    if (form.SetsTextArea()) {
        PutW(k + 16, WORD(Mm95ToTwips(form.paperHeight - form.bottom - form.top)));
        PutW(k + 40, WORD(Mm95ToTwips(form.paperWidth - form.right - form.left)));
    }
    k[280] = c[313];
    k[281] = c[314];
    PutDw(k + 284, DWORD(FloatMm95ToTwips(Float95At(c + 315))));
    PutDw(k + 288, DWORD(FloatMm95ToTwips(Float95At(c + 319))));
    PutDw(k + 292, Colour95(c + 323));
    PutDw(k + 296, Colour95(c + 326));
}

void ConvertPageBody95(const BYTE* page, WORD number, const TL95PageForm& form, TLRecPage& dst) {
    TLRecBytes& b = dst.m_body;
    b.Alloc(kPageBodySize);
    const float width = Float95At(page + 3);
    const float height = Float95At(page + 7);
    b.SetDword(0, DWORD(FloatMm95ToTwips(width)));
    b.SetDword(4, DWORD(FloatMm95ToTwips(height)));
    b.SetByte(8, page[2]);
    b.SetByte(9, height < width ? 1 : 0);
    b.SetWord(28, number);
    if (page[448]) {
        b.SetWord(30, page[12] == 2 ? 2 : 1);
        b.SetDword(32, 1);
    }
    ConvertColumns95(page + 13, form, b.body.data() + kPageColumns);
    HeaderFooterSettings(dst.m_header, page, 481, 522, 518, 4, 1);
    HeaderFooterSettings(dst.m_footer, page, 483, 530, 526, 8, 2);
}
