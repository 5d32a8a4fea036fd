#include "model/format/font_array.h"

#include <algorithm>
#include <vector>

#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLFontArray, CObject, 0)

int g_nSerifFaceIndex = 0;
int g_nSansFaceIndex = 1;

namespace {

const DWORD kFontArrayBodySize = 4;
// Face indices in character attributes are 16 bits.
const DWORD kMaxEntries = 0xFFFF;

}  // namespace

TLFontArray::TLFontArray() {
    m_nGrowBy = 10;
    const TLFontEntry* serif = FindDefaultSerifFace();
    const TLFontEntry* sans = FindDefaultSansFace();
    Add(*(serif ? serif : GetDefaultFace()));
    Add(*(sans ? sans : GetDefaultFace()));
    g_nSerifFaceIndex = 0;
    g_nSansFaceIndex = 1;
}

WORD TLFontArray::FindOrAdd(const TLFontEntry* entry) {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (m_data[size_t(i)].IsSameFace(*entry)) return WORD(i);
    // A full table gives its first face rather than an index that wraps.
    if (DWORD(GetSize()) >= kMaxEntries) return 0;
    return WORD(Add(*entry));
}

WORD TLFontArray::FindOrAddFace(const TLFontEntry* entry) {
    if (!entry) return 0;
    TLFontEntry copy = *entry;
    return FindOrAdd(&copy);
}

int TLFontArray::GetLogFont(LOGFONTW* lf, WORD nIndex, WORD nHeight, WORD wStyle, WORD wWidthPercent,
                            WORD wAngle) const {
    if (!lf || IsEmpty()) return 0;
    *lf = m_data[nIndex < GetSize() ? nIndex : 0].m_logFont;
    FillLogFont(lf, nHeight, wStyle, wWidthPercent, wAngle);
    return 1;
}

LPCWSTR TLFontArray::GetFaceName(WORD nIndex) const {
    return nIndex < GetSize() ? m_data[nIndex].m_logFont.lfFaceName : nullptr;
}

void TLFontArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FONTARRAY);
    if (ar.IsStoring()) {
        std::vector<BYTE> extra(size_t(GetSize()) * FONTENTRY_RECORD_SIZE);
        for (INT_PTR i = 0; i < GetSize(); ++i)
            TLFontEntry::ToRecord(&m_data[size_t(i)], extra.data() + size_t(i) * FONTENTRY_RECORD_SIZE);
        block.AllocBody(kFontArrayBodySize);
        block.SetDword(0, DWORD(GetSize()));
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }

    block.Read(ar, kFontArrayBodySize, IDS_ERR_READ_FONTARRAY);
    DWORD n = block.GetDword(0);
    // The entries must all be in the record before anything is sized by the count.
    if (n > kMaxEntries || DWORD(n * FONTENTRY_RECORD_SIZE) > block.ExtraSize())
        FailRecordRead(IDS_ERR_READ_FONTARRAY);
    RemoveAll();
    const BYTE* extra = block.Extra();
    for (DWORD i = 0; i < n; ++i) {
        TLFontEntry entry;
        TLFontEntry::FromRecord(&entry, extra + size_t(i) * FONTENTRY_RECORD_SIZE);
        Add(entry);
    }
}

void FillLogFont(LOGFONTW* lf, WORD nHeight, WORD wStyle, WORD wWidthPercent, WORD wAngle) {
    lf->lfWeight = (wStyle & TS_BOLD) ? FW_BOLD : FW_NORMAL;
    lf->lfItalic = (wStyle & TS_ITALIC) ? 1 : 0;
    lf->lfUnderline = (wStyle & TS_UNDERLINE) ? 1 : 0;
    lf->lfStrikeOut = (wStyle & TS_STRIKEOUT) ? 1 : 0;
    if (wStyle & TS_SCRIPT) nHeight = WORD(nHeight >> 1);
    int h = std::max<int>(nHeight, 1);
    lf->lfHeight = -h;
    lf->lfWidth = 0;
    // The percent of half the height, rounded: at the few pixels of a screen font, halving and
    // truncating first would narrow the glyphs well below the widths the text was laid out with.
    if (wWidthPercent != 0 && wWidthPercent != 100) lf->lfWidth = short((wWidthPercent * h + 100) / 200);
    lf->lfEscapement = lf->lfOrientation = wAngle;
}

int ScaleByPercent(int value, WORD wPercent) {
    if (wPercent == 0 || wPercent == 100) return value;
    return int((wPercent * 0.01) * value);
}
