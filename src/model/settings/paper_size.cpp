/*
 * Holds the table of standard papers in millimetres and a copy in twips, and matches page sizes
 * against the latter. The twip copy is filled during static initialisation, before the lookups in
 * this unit are of use. TLPaperSize takes its kind from that match when SetSize is called, while
 * loading takes the stored kind as it is.
 */
#include "model/settings/paper_size.h"

#include <algorithm>

#include "model/base/mem_helpers.h"
#include "platform/afx/archive.h"

IMPLEMENT_SERIAL(TLPaperSize, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

const int kPaperCount = 15;

struct PaperEntry {
    int mmWidth;
    int mmHeight;
    LPCWSTR name;
};

// The position in this table is the paper kind that TLPaperSize stores, so reordering entries
// would change the meaning of saved kinds. The zero-sized entry must stay at index
// PAPER_USER_DEFINED, 6.
const PaperEntry kPapers[kPaperCount] = {
    {210, 297, u"A4(국배판) 용지"},   {297, 420, u"A3 용지"},
    {182, 257, u"B5(46배판) 용지"},   {257, 364, u"B4(타블로이드판)"},
    {216, 279, u"LETTER 용지"},       {216, 355, u"LEGAL 용지"},
    {0, 0, u"사용자 정의 용지"},      {148, 210, u"A5(국판,47판) 용지"},
    {105, 148, u"A6(국반판) 용지"},   {152, 224, u"A6신(신국판) 용지"},
    {128, 182, u"B6(46판) 용지"},     {124, 176, u"B6신(신46판) 용지"},
    {103, 182, u"B40(36판,신서판)"},  {203, 279, u"80컬럼 전산 용지"},
    {335, 279, u"132컬럼 전산 용지"},
};

SIZE g_StandardPapers[kPaperCount];

// Filled before anything else can ask for a paper.
struct PaperTableInit {
    PaperTableInit() { InitStandardPaperTable(); }
} g_PaperTableInit;

}  // namespace

void InitStandardPaperTable() {
    for (int i = 0; i < kPaperCount; ++i) {
        g_StandardPapers[i].cx = MmToTwip(kPapers[i].mmWidth);
        g_StandardPapers[i].cy = MmToTwip(kPapers[i].mmHeight);
    }
}

int GetStandardPaperCount() {
    return kPaperCount;
}

void GetStandardPaperSize(int index, SIZE* out) {
    if (index < 0 || index >= kPaperCount || !out) return;
    *out = g_StandardPapers[index];
}

LPCWSTR GetStandardPaperName(int index) {
    return index >= 0 && index < kPaperCount ? kPapers[index].name : u"";
}

// Both sizes are ordered by short and long side first, so 297 x 210 mm finds A4 at index 0 just as
// 210 x 297 does. The match is exact: one twip of difference gives the user-defined kind.
int FindStandardPaper(int width, int height) {
    const int s = std::min(width, height);
    const int l = std::max(width, height);
    for (int i = 0; i < kPaperCount; ++i) {
        const SIZE& p = g_StandardPapers[i];
        if (s == std::min(p.cx, p.cy) && l == std::max(p.cx, p.cy)) return i;
    }
    return PAPER_USER_DEFINED;
}

TLPaperSize::TLPaperSize() : m_nWidth(MmToTwip(210)), m_nHeight(MmToTwip(297)) {}

void TLPaperSize::SetSize(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    m_bLandscape = width > height ? 1 : 0;
    m_nKind = BYTE(FindStandardPaper(width, height));
}

// Converts in place and keeps no record of the current unit, so the caller must know which one the
// object holds. Kind and orientation are left alone.
void TLPaperSize::MmToTwips() {
    for (LONG* v : {&m_nWidth, &m_nHeight, &m_rcLengths.left, &m_rcLengths.top, &m_rcLengths.right,
                    &m_rcLengths.bottom})
        *v = MmToTwip(*v);
}

void TLPaperSize::TwipsToMm() {
    for (LONG* v : {&m_nWidth, &m_nHeight, &m_rcLengths.left, &m_rcLengths.top, &m_rcLengths.right,
                    &m_rcLengths.bottom})
        *v = TwipToMm(*v);
}

void TLPaperSize::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The read branch must follow this order and these widths: 4 + 4 + 1 + 1 + 2 + 16 = 28
        // bytes.
        ar << DWORD(m_nWidth) << DWORD(m_nHeight) << m_nKind << m_bLandscape << m_wMarkFlags;
        ar << m_rcLengths.left << m_rcLengths.top << m_rcLengths.right << m_rcLengths.bottom;
    } else {
        DWORD w = 0, h = 0;
        ar >> w >> h >> m_nKind >> m_bLandscape >> m_wMarkFlags;
        m_nWidth = LONG(w);
        m_nHeight = LONG(h);
        ar >> m_rcLengths.left >> m_rcLengths.top >> m_rcLengths.right >> m_rcLengths.bottom;
    }
}
