/*
 * Stores, loads and copies text art, and maps its outline to device polygons. The outline points
 * belong to the base class, while the flags that say how to join them are kept here, one per
 * point. That is why Serialize and CopyFrom run the base part first: the point count it leaves
 * behind sizes the flags. A flag missing when copying or storing is taken as a line-to.
 */
#include "shapes/texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/polygon_set.h"
#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"
#include "model/format/font_entry.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLTexture, TLDrawObj, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kTextureSize = 124;
// The font starts after the four style words and the two styles (16 + 4 + 4 bytes) and has 92
// bytes up to the text length at 116.
const DWORD kFontOffset = 24;

// The text art's fields; the text length at 116 sizes the variable part and is handled by each
// direction.
template <class Io>
void TextureFields(Io& io, TLTexture& art) {
    // One list of offsets serves the writer and the reader, so the two directions cannot drift
    // apart.
    for (DWORD i = 0; i < 4; ++i) io.U32(4 * i, art.m_dwStyleWords[i]);
    io.I32(16, art.m_nStyleA);
    io.I32(20, art.m_nStyleB);
    LogFontFields(io, art.m_logFont, kFontOffset);
    io.U8(118, art.m_bHoles);
    io.U8(119, art.m_bNew);
}

}  // namespace

TLTexture::TLTexture() : m_nStyleA(0), m_nStyleB(0), m_dwStyleWords{0, 0, 0, 0}, m_bHoles(0), m_bNew(1) {
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    m_nObjKind = DRAW_TEXTART;
}

void TLTexture::CopyFrom(const TLTexture& src) {
    if (this == &src) return;
    TLDrawObj::CopyFrom(src);
    m_strText = src.m_strText;
    m_logFont = src.m_logFont;
    m_nStyleA = src.m_nStyleA;
    m_nStyleB = src.m_nStyleB;
    for (int i = 0; i < 4; ++i) m_dwStyleWords[i] = src.m_dwStyleWords[i];
    m_bHoles = src.m_bHoles;
    m_bNew = src.m_bNew;
    // One flag per point of the copied outline.
    m_pathFlags.SetSize(m_nPoints, -1);
    // With 5 points and 3 source flags, the last two points become line-tos.
    for (INT_PTR i = 0; i < m_nPoints; ++i)
        m_pathFlags[i] = i < src.m_pathFlags.GetSize() ? src.m_pathFlags[i] : BYTE(PF_LINETO);
}

void TLTexture::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    TLRecordBlock block(TAG_TEXTURE);
    // Taken after the base part, so when loading it is already the count of the outline just read.
    const DWORD n = m_pPoints ? DWORD(m_nPoints) : 0;
    if (ar.IsStoring()) {
        block.AllocBody(kTextureSize);
        TLFieldWriter out(block);
        TextureFields(out, *this);
        std::string text =
            WideToCp949(std::u16string_view(LPCWSTR(m_strText), size_t(m_strText.GetLength())));
        // The stored length is 16 bits: a longer text is cut at a character boundary.
        if (text.size() > 0xFFFF) {
            size_t keep = 0;
            while (keep < text.size()) {
                // A double-byte character is kept whole or dropped: with 65534 bytes kept, another
                // one would end at 65536, past the limit, so the cut stays at 65534.
                const size_t next = keep + (IsDBCSLeadByte(BYTE(text[keep])) ? 2 : 1);
                if (next > 0xFFFF) break;
                keep = next;
            }
            text.resize(keep);
        }
        // The length counts bytes of the converted text, not characters; the reader finds the
        // first flag by it.
        block.SetWord(116, WORD(text.size()));
        std::string extra = text;
        for (DWORD i = 0; i < n; ++i)
            extra.push_back(
                char(INT_PTR(i) < m_pathFlags.GetSize() ? m_pathFlags[INT_PTR(i)] : BYTE(PF_LINETO)));
        if (!extra.empty()) block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        return;
    }
    block.Read(ar, kTextureSize, IDS_ERR_READ_TEXTART);
    const DWORD textLength = block.GetWord(116);
    // The text and one flag per outline point must be what the variable part holds.
    if (0ull + textLength + n != block.ExtraSize()) FailRecordRead(IDS_ERR_READ_TEXTART);
    TLFieldReader in(block);
    TextureFields(in, *this);
    // The face name from the file need not be terminated.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    const char* e = reinterpret_cast<const char*>(block.Extra());
    const std::u16string text = textLength ? Cp949ToWide(e, textLength) : std::u16string();
    m_strText = CString(text.c_str(), int(text.size()));
    m_pathFlags.RemoveAll();
    m_pathFlags.SetSize(INT_PTR(n), -1);
    for (DWORD i = 0; i < n; ++i) m_pathFlags[INT_PTR(i)] = BYTE(e[textLength + i]);
}

// Maps the outline into the device rect and splits it into polygons. The points of the polygons
// lie one after another in the returned array, which the caller must delete[], and counts holds
// the length of each. Without a scale, points or flags the result is nullptr, with no counts.
POINT* TLTexture::MapPolygonsToRect(TLIntArray* counts, int* polygonCount, const TLDrawScale* scale,
                                    RECT rect) {
    counts->RemoveAll();
    *polygonCount = 0;
    const int n = m_pPoints ? std::min(m_nPoints, int(m_pathFlags.GetSize())) : 0;
    if (!scale || n == 0) return nullptr;
    // rect is a by-value copy, so converting it in place leaves the caller's rect in twips.
    scale->TwipsToDeviceRect(&rect, true);
    SetDeviceOrigin(rect.left, rect.top);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int fx = scale->m_nZoom * scale->m_nDpiX, fy = scale->m_nZoom * scale->m_nDpiY;
    std::vector<POINT> mapped(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Scaling by w / (w + 1) first pulls the far edge in by about a pixel. With w = 99, zoom
        // 100 and 96 dpi, 1500 becomes 1485 and then 99, to which the left edge is added. The sum
        // is made in 64 bits and clamped, so it cannot wrap.
        mapped[size_t(i)].x =
            ClampToInt(int64_t(MulDiv(MulDiv(m_pPoints[i].x, w, w + 1), fx, 144000)) + rect.left);
        mapped[size_t(i)].y =
            ClampToInt(int64_t(MulDiv(MulDiv(m_pPoints[i].y, h, h + 1), fy, 144000)) + rect.top);
    }
    TLPolySet set;
    set.BuildFromPath(mapped.data(), m_pathFlags.GetData(), n);
    const int total = int(set.m_points.GetSize());
    // counts and the polygon count are still empty here, in step with the nullptr.
    if (total == 0) return nullptr;
    counts->Copy(set.m_counts);
    *polygonCount = int(set.m_counts.GetSize());
    POINT* out = new POINT[size_t(total)];
    set.m_points.CopyTo(out, total);
    return out;
}
