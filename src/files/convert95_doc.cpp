/*
 * Builds the document-wide records from the 95 header and tables by copying fields at fixed byte
 * offsets into fixed-size records, with lengths and units converted on the way.
 * ConvertDocAttributes95 runs the steps; most are independent, but ConvertFonts95 must precede
 * ConvertTextAtts95, because it leaves the index of the old-style face in the input document and
 * the attribute step looks for that index. ConvertPageForm95 is not among those steps: it needs
 * the properties made by ConvertDocProps95 and changes their flags. The header is indexed without
 * length checks, so the whole 95 header must be present before a conversion starts.
 */
#include "files/convert95_doc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_document.h"
#include "model/base/byte_order.h"
#include "model/base/face_classes.h"
#include "model/format/font_entry.h"
#include "model/format/font_util.h"

namespace {

const DWORD kDocPropsSize = 304;
const DWORD kDocPropsText = 40;
// The text field ends where the form byte begins: 40 + 260 = 300.
const DWORD kDocPropsTextRoom = 260;
const DWORD kDocPropsHasForm = 300;
const DWORD kSectionSize = 176;
const DWORD kParaAttRecord = 96;
const DWORD kTextAttRecord = 40;
const DWORD kStyleRecord = 164;
const int kStyleNameField = 20;

// Length of a text in a fixed field: up to its NUL, or the whole field when none comes.
size_t FieldTextLength(const BYTE* p, size_t field) {
    // The search stays inside the field, so a name that fills it completely needs no terminator.
    const void* nul = std::memchr(p, 0, field);
    return nul ? size_t(static_cast<const BYTE*>(nul) - p) : field;
}

// The paper of the header in whole millimetres.
int PaperMm(float mm) {
    // A value beyond what a page can be is taken as no paper at all.
    return mm > 0 && mm < 100000 ? int(mm) : 0;
}

void SetSeparatorLine(TLRecShape& line, float widthMm) {
    line.SetDefaults();
    // Set after SetDefaults, which would otherwise overwrite both values.
    line.m_obj.SetWord(0, 0);
    line.m_pen.SetDword(0, DWORD(FloatMm95ToTwips(widthMm)));
}

// Copies the characters without the closing NUL, so the bytes after the text keep what they held.
void SetText(TLRecBytes& rec, DWORD at, const char* text) {
    for (size_t i = 0; text[i]; ++i) rec.SetByte(DWORD(at + i), BYTE(text[i]));
}

// The form record's rows for the kinds that set the text area.
struct FormRow95 {
    // Compared with the kind of the page form; the other members go to the form record at 24, 26,
    // 28, 29 and 30.
    int kind;
    WORD columns;
    WORD rows;
    BYTE b28;
    BYTE b29;
    WORD flags;
};

// Holds the same kinds as TL95PageForm::SetsTextArea. A kind added there without a row here would
// leave bytes 24 to 31 of the form record unfilled by ConvertPageForm95.
const FormRow95 kFormRows95[] = {
    {1, 10, 14, 6, 0, 0x34},  {2, 1, 22, 6, 0, 0x34},   {4, 1, 22, 4, 0, 0x34},
    {8, 20, 10, 0, 40, 0x7C}, {9, 20, 20, 1, 25, 0x7C},
};

// A converted text attribute names faces of the font table only: an index past it becomes 0.
void KeepFontsInTable(BYTE* att, int fontCount) {
    // The two fallback faces raise the limit by two: with 3 faces in the 95 document the table has
    // entries 0 to 4, so index 4 stays and 5 becomes 0.
    for (int at : {0, 2, 4})
        if (GetW(att + at) >= fontCount + 2) PutW(att + at, 0);
}

}  // namespace

TL95PageForm PageForm95(const TL95Document& doc) {
    TL95PageForm form;
    form.kind = doc.FormKind();
    form.paperWidth = PaperMm(doc.PaperWidth());
    form.paperHeight = PaperMm(doc.PaperHeight());
    if (const TL95Page* first = doc.FirstBodyPage()) {
        form.top = first->TopMargin();
        form.bottom = first->BottomMargin();
        form.left = first->LeftMargin();
        form.right = first->RightMargin();
    }
    return form;
}

void ConvertDocProps95(const TL95Document& in, std::vector<BYTE>& props) {
    const BYTE* h = in.header.data();
    props.assign(kDocPropsSize, 0);
    DWORD flags = 0;
    if (h[324]) flags |= 1u << 2;
    // Only the low two bits count: a header byte of 2 sets bit 5, giving 0x20.
    flags |= DWORD(h[292] & 3) << 4;
    // These two bits are provisional: ConvertPageForm95 clears them again for the kinds that set
    // the text area.
    flags |= DWORD(h[325] & 3) << 14;
    if (h[944]) flags |= 1u << 16;
    PutDw(&props[0], flags);
    PutDw(&props[4], in.lastSerial);
    PutDw(&props[12], DWORD(-1));
    // The header keeps these four words in another order than the record, so the offsets are
    // deliberately not ascending.
    const int rect[4] = {GetW(h + 297), GetW(h + 293), GetW(h + 299), GetW(h + 295)};
    for (int i = 0; i < 4; ++i) PutDw(&props[16 + 4 * i], DWORD(Mm95ToTwips(rect[i])));
    props[32] = h[940] & 0x80;
    props[34] = h[940];
    props[35] = h[941];
    PutW(&props[36], GetW(h + 942));
    if (in.hasDocText) {
        // The text keeps its terminator inside the field, before the form byte.
        const size_t n = FieldTextLength(in.docText.data(), kDocPropsTextRoom - 1);
        // At most 259 bytes are copied, to offsets 40 to 298; byte 299 keeps the zero from assign.
        std::memcpy(&props[kDocPropsText], in.docText.data(), n);
    }
}

void ConvertPagination95(const TL95Document& in, TLRecBytes& pagination) {
    const BYTE* h = in.header.data();
    pagination.Alloc(8);
    pagination.SetByte(0, in.MasterMode() == 2 ? 1 : 0);
    pagination.SetByte(1, h[282] == 1 ? 1 : 0);
    pagination.SetWord(2, 1);
    // Must equal the size of the section that is appended as extra at the end.
    pagination.SetWord(4, WORD(kSectionSize));

    TLRecBytes s;
    s.Alloc(kSectionSize);
    const WORD first = in.FirstPage();
    const WORD last = in.LastPage();
    // A page range counts only when it starts above 0 and is not reversed. Pages 3 to 10 store 1
    // and 3; a first page of 0, or a range 5 to 2, stores 2 and 1. The last page is only tested,
    // not stored.
    if (first == 0 || first > last) {
        s.SetWord(0, 2);
        s.SetWord(4, 1);
    } else {
        s.SetWord(0, 1);
        s.SetWord(4, first);
    }
    s.SetByte(16, h[283] == 1 || h[283] == 2 ? h[283] : 0);
    s.SetByte(6, 2);
    s.SetByte(7, 1);
    s.SetWord(8, 113);
    s.SetWord(12, 200);
    s.SetByte(17, 1);
    s.SetByte(18, 6);
    s.SetByte(19, 2);
    SetText(s, 32, "- ");
    SetText(s, 72, " -");
    const BYTE kind = in.FormKind();
    // Kind 4 is absent here although it sets the text area too, so SetsTextArea cannot replace
    // this test. The block overrides values set above and has to stay after them.
    if (kind == 1 || kind == 2 || kind == 8 || kind == 9) {
        s.SetByte(6, 0);
        s.SetWord(10, 5);
        s.SetByte(7, 2);
        s.SetWord(12, 200);
        s.SetWord(14, 0);
        s.SetDword(20, 0);
        s.SetDword(24, Colour95(in.formColour));
        // Together with bytes 33 and 73 below, this blanks both characters of the two marks
        // written above.
        for (DWORD at : {32u, 72u, 112u, 144u}) s.SetByte(at, 0);
        s.SetByte(33, 0);
        s.SetByte(73, 0);
    }
    pagination.extra = s.body;
}

void ConvertTypeset95(const TL95Document& in, TLRecTypesetInfo& info) {
    const BYTE* h = in.header.data();
    info.m_bookmarks.m_list.Alloc(4);
    info.m_bookmarks.m_items.clear();
    info.m_captions.Alloc(8);
    info.m_captionItems.clear();

    TLRecBytes& foot = info.m_footnote.m_body;
    foot.Alloc(20);
    // Read as signed, unlike the next value: 0xFFFF counts as -1 millimetre, not 65535.
    foot.SetDword(0, DWORD(Mm95ToTwips(short(GetW(h + 339)))));
    foot.SetDword(4, DWORD(Mm95ToTwips(GetW(h + 337))));
    foot.SetWord(8, 1);
    foot.SetWord(10, in.FirstFootnote());
    foot.SetWord(12, GetW(h + 345));
    // The mark has six bytes at 326 to 331 and no NUL when it fills them, so its length is stored
    // and only that many bytes go into extra.
    const size_t mark = FieldTextLength(h + 326, 6);
    foot.SetWord(14, WORD(mark));
    foot.SetByte(16, h[341]);
    foot.SetByte(17, h[342]);
    foot.SetByte(18, h[332]);
    foot.extra.assign(h + 326, h + 326 + mark);
    SetSeparatorLine(info.m_footnote.m_separator, Float95At(h + 333));

    TLRecBytes& end = info.m_endnote.m_body;
    end.Alloc(20);
    end.SetDword(0, 57);
    end.SetDword(4, 2835);
    end.SetWord(8, 1);
    end.SetWord(10, in.FirstEndnote());
    // The length of the mark put into extra below; the two must change together.
    end.SetWord(14, 3);
    end.SetByte(17, 1);
    static const char kEndMark[] = "(#)";
    end.extra.assign(kEndMark, kEndMark + 3);
    info.m_endnote.m_separator.SetDefaults();
    info.m_endnote.m_separator.m_obj.SetWord(0, 0);

    // Book binding: the names of the block, each ending at its NUL or at the block's end; names the
    // block does not hold are empty.
    const WORD count = GetW(h + 664);
    TLRecBytes& bind = info.m_bookBind;
    bind.Alloc(4);
    bind.SetWord(0, count);
    bind.SetByte(2, h[668]);
    // Kept apart because the record wants all the lengths first and then the names run together. A
    // count of 3 over a block of AB, NUL, C gives the lengths 2, 1, 0 and the bytes ABC.
    std::vector<BYTE> lengths, names;
    size_t at = 0;
    const BYTE* block = in.bookBindNames.data();
    const size_t size = in.bookBindNames.size();
    for (WORD i = 0; i < count; ++i) {
        size_t n = 0;
        if (at < size) {
            n = FieldTextLength(block + at, size - at);
            names.insert(names.end(), block + at, block + at + n);
            // Steps over the NUL as well. After a last name without one, the position is one past
            // the block's end, and the test above then keeps size - at from wrapping round.
            at += n + 1;
        }
        lengths.push_back(BYTE(n));
        lengths.push_back(BYTE(n >> 8));
    }
    bind.extra = lengths;
    bind.extra.insert(bind.extra.end(), names.begin(), names.end());
}

void ConvertFonts95(TL95Document& in, TLRecBytes& fonts) {
    const int count = int(in.fonts.size());
    fonts.Alloc(4);
    fonts.SetDword(0, DWORD(count + 2));
    // Sized once for all entries, so that face i of the 95 document can be written straight to
    // entry i + 2.
    fonts.extra.assign(size_t(count + 2) * FONTENTRY_RECORD_SIZE, 0);
    TLFontEntry serif = {}, sans = {};
    TLFontUtil::FindFallbackFonts(&serif.m_logFont, &sans.m_logFont);
    serif.m_byCategory = 10;
    serif.m_byFontKind = 1;
    sans.m_byCategory = 20;
    sans.m_byFontKind = 1;
    TLFontEntry::ToRecord(&serif, fonts.extra.data());
    TLFontEntry::ToRecord(&sans, fonts.extra.data() + FONTENTRY_RECORD_SIZE);
    // Cleared first, so that a document without the face ends with -1; the loop overwrites it at
    // each match.
    in.oldStyleFont = -1;
    for (int i = 0; i < count; ++i) {
        const BYTE* src = in.fonts[size_t(i)].data();
        // The 95 entry keeps its class bytes before the LOGFONT, the current one after it.
        BYTE entry[FONTENTRY_RECORD_SIZE] = {};
        // The LOGFONT takes 92 bytes: source bytes 4 to 95 move to 0 to 91, and the class bytes 2
        // and 3 follow at 92 and 93. A source entry must therefore hold at least 96 bytes.
        std::memcpy(entry, src + 4, 92);
        entry[92] = src[2];
        entry[93] = src[3];
        TLFontEntry e = {};
        TLFontEntry::FromRecord(&e, entry);
        TLFontEntry::ToRecord(&e, fonts.extra.data() + size_t(i + 2) * FONTENTRY_RECORD_SIZE);
        // The terminator is compared too, so a longer face name that merely begins with this one
        // does not match.
        if (std::char_traits<WCHAR>::compare(e.m_logFont.lfFaceName, g_szOldHangulSerifFace,
                                             std::char_traits<WCHAR>::length(g_szOldHangulSerifFace) + 1) ==
            0)
            in.oldStyleFont = i;
    }
}

void ConvertParaAtts95(const TL95Document& in, TLRecDocument& doc) {
    // Four leading bytes and one 96-byte attribute, the header's own; those of the table become
    // separate items.
    doc.m_paraAtts.Alloc(100);
    ConvertParaAtt95(&in.header[754], doc.m_paraAtts.body.data() + 4);
    doc.m_paraAttItems.assign(in.paraAtts.size(), TLRecBytes());
    for (size_t i = 0; i < doc.m_paraAttItems.size(); ++i) {
        doc.m_paraAttItems[i].Alloc(kParaAttRecord);
        ConvertParaAtt95(in.paraAtts[i].data(), doc.m_paraAttItems[i].body.data());
    }
}

void ConvertTextAtts95(TL95Document& in, TLRecDocument& doc) {
    const int fontCount = int(in.fonts.size());
    doc.m_textAtts.Alloc(44);
    ConvertTextAtt95(&in.header[729], doc.m_textAtts.body.data() + 4);
    KeepFontsInTable(doc.m_textAtts.body.data() + 4, fontCount);
    doc.m_textAttItems.assign(in.charAtts.size(), TLRecBytes());
    in.oldStyleAttrs.clear();
    for (size_t i = 0; i < doc.m_textAttItems.size(); ++i) {
        BYTE* att = in.charAtts[i].data();
        // The test for 0 or more matters: with no old-style face the index is -1, which a stored
        // face of 0xFFFF would equal once read as signed.
        if (in.oldStyleFont >= 0 && short(GetW(att)) == in.oldStyleFont) {
            // Changes the input document itself, and must happen before ConvertTextAtt95 reads the
            // attribute below.
            PutW(att, 0);
            in.oldStyleAttrs.push_back(WORD(i));
        }
        doc.m_textAttItems[i].Alloc(kTextAttRecord);
        ConvertTextAtt95(att, doc.m_textAttItems[i].body.data());
        // Checked after conversion, because only the converted indexes count the two fallback
        // faces.
        KeepFontsInTable(doc.m_textAttItems[i].body.data(), fontCount);
    }
}

void ConvertStyles95(const TL95Document& in, TLRecDocument& doc) {
    doc.m_styles.Alloc(4);
    doc.m_styleItems.clear();
    doc.m_styleItems.resize(in.styles.size());
    for (size_t i = 0; i < doc.m_styleItems.size(); ++i) {
        const BYTE* st = in.styles[i].data();
        TLRecBytes& b = doc.m_styleItems[i].m_body;
        b.Alloc(kStyleRecord);
        b.SetWord(0, WORD(i + 1));
        // Three names of 20 bytes each, at 0, 20 and 40. Names of 4, 0 and 20 bytes store those
        // lengths at 2, 4 and 6 and add 24 bytes to extra.
        for (int n = 0; n < 3; ++n) {
            const BYTE* name = st + n * kStyleNameField;
            const size_t len = FieldTextLength(name, kStyleNameField);
            b.SetWord(DWORD(2 + 2 * n), WORD(len));
            b.extra.insert(b.extra.end(), name, name + len);
        }
        // The text attribute fills 8 to 47 and the paragraph attribute 48 to 143, directly before
        // the two values at 144 and 148.
        ConvertTextAtt95(st + 99, b.body.data() + 8);
        KeepFontsInTable(b.body.data() + 8, int(in.fonts.size()));
        ConvertParaAtt95(st + 60, b.body.data() + 48);
        b.SetDword(144, DWORD(-1));
        b.SetDword(148, DWORD(-1));
    }
}

void ConvertTalOp95(const TL95Document& in, TLRecTalOp& op) {
    const BYTE* h = in.header.data();
    TLRecBytes& b = op.m_body;
    b.Alloc(48);
    b.SetDword(0, 96);
    b.SetDword(4, 96);
    DWORD view = 0;
    // Header bytes 284 to 288 give bits 0 to 4, so 1, 0, 1, 0, 0 makes 5. Bit 5 stays clear.
    for (int i = 0; i < 5; ++i) view |= DWORD(h[284 + i] & 1) << i;
    view |= DWORD(h[290] & 1) << 6;
    view |= DWORD(h[291] & 1) << 7;
    view |= DWORD(h[722] & 1) << 8;
    view |= 1u << 9 | 1u << 21 | 1u << 24 | 1u << 25;
    b.SetDword(8, view);
    b.SetWord(14, 100);
    b.SetWord(16, 1);
    b.SetWord(18, 1);
    b.SetDword(28, DWORD(Dots95ToTwips(LongAt(h + 693))));
    b.SetDword(32, DWORD(Dots95ToTwips(LongAt(h + 697))));
    // Limited to 0 before the cast, since a negative difference would become a huge size. Five
    // slots give 3 pairs, 24 bytes.
    const size_t pages = size_t(std::max(in.SlotCount() - 2, 0));
    op.m_vectors.Alloc(4);
    op.m_vectors.SetDword(0, DWORD(pages));
    op.m_vectors.extra.assign(8 * pages, 0);
    for (size_t i = 0; i < pages; ++i) {
        PutDw(&op.m_vectors.extra[8 * i], 113);
        PutDw(&op.m_vectors.extra[8 * i + 4], 113);
    }
}

void ConvertPageForm95(const TL95Document& in, TLRecDocument& doc) {
    const TL95PageForm form = PageForm95(in);
    // Without a form the properties and the form record stay untouched.
    if (!form.kind) return;
    doc.m_props[kDocPropsHasForm] = 1;
    TLRecBytes& f = doc.m_formInfo;
    f.Alloc(68);
    DWORD flags = GetDw(&doc.m_props[0]);
    static const BYTE kGridKinds[] = {3, 5, 6, 7, 10, 11, 12, 13};
    // The position in the list decides the stored value: kind 7 stands at index 3 and becomes 12.
    // Reordering the list would change the output.
    const BYTE* grid = std::find(std::begin(kGridKinds), std::end(kGridKinds), form.kind);
    if (grid != std::end(kGridKinds)) {
        f.SetByte(28, BYTE(9 + (grid - kGridKinds)));
        flags |= 1u << 30;
    } else if (form.SetsTextArea()) {
        // Drops the two bits that ConvertDocProps95 took from header byte 325.
        flags &= ~(3u << 14);
        flags |= 1u << 22 | 1u << 30;
        f.SetDword(0, DWORD(Mm95ToTwips(form.paperWidth)));
        f.SetDword(4, DWORD(Mm95ToTwips(form.paperHeight)));
        // The record's order is left, top, right, bottom, at 8, 12, 16 and 20.
        f.SetDword(8, DWORD(Mm95ToTwips(form.left)));
        f.SetDword(16, DWORD(Mm95ToTwips(form.right)));
        f.SetDword(12, DWORD(Mm95ToTwips(form.top)));
        f.SetDword(20, DWORD(Mm95ToTwips(form.bottom)));
        f.SetByte(32, 1);
        f.SetByte(33, 1);
        f.SetByte(34, 11);
        f.SetByte(35, 6);
        f.SetByte(36, 2);
        f.SetByte(37, 2);
        f.SetDword(40, Colour95(in.formColour));
        f.SetDword(44, Colour95(in.formColour));
        f.SetDword(56, 227);
        f.SetDword(60, 850);
        for (const FormRow95& row : kFormRows95) {
            if (row.kind != form.kind) continue;
            f.SetWord(24, row.columns);
            f.SetWord(26, row.rows);
            f.SetByte(28, row.b28);
            f.SetByte(29, row.b29);
            f.SetWord(30, row.flags);
        }
    } else {
        // Any other kind that is not 0 gets this flag alone and no fields of its own here.
        flags |= 1u << 30;
    }
    PutDw(&doc.m_props[0], flags);
    // Comes last, once the branch for the kind has filled in its fields, and runs for every kind
    // but 0.
    ComputeFormGrid(f);
}

void ConvertDocAttributes95(TL95Document& in, TLRecDocument& doc) {
    ConvertDocProps95(in, doc.m_props);
    ConvertPagination95(in, doc.m_pagination);
    ConvertTypeset95(in, doc.m_typeset);
    ConvertFonts95(in, doc.m_fonts);
    ConvertParaAtts95(in, doc);
    ConvertTextAtts95(in, doc);
    ConvertStyles95(in, doc);
    doc.m_drawAttr.SetDefaults();
    doc.m_bullets.Alloc(4);
    doc.m_bulletItems.clear();
    ConvertTalOp95(in, doc.m_talOp);
    doc.m_tableOp.Alloc(4);
}
