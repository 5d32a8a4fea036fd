#include "shapes/texture.h"

#include <cstring>
#include <string>

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLTexture, TLDrawObj, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kTextureSize = 124;
const DWORD kFontOffset = 24;

void PutFont(TLRecordBlock& block, DWORD at, const LOGFONTW& lf) {
    const LONG longs[5] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight};
    for (DWORD i = 0; i < 5; ++i) block.SetLong(at + 4 * i, longs[i]);
    const BYTE bytes[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    for (DWORD i = 0; i < 8; ++i) block.SetByte(at + 20 + i, bytes[i]);
    for (DWORD i = 0; i < LF_FACESIZE; ++i) block.SetWord(at + 28 + 2 * i, WORD(lf.lfFaceName[i]));
}

void GetFont(const TLRecordBlock& block, DWORD at, LOGFONTW* lf) {
    lf->lfHeight = block.GetLong(at);
    lf->lfWidth = block.GetLong(at + 4);
    lf->lfEscapement = block.GetLong(at + 8);
    lf->lfOrientation = block.GetLong(at + 12);
    lf->lfWeight = block.GetLong(at + 16);
    lf->lfItalic = block.GetByte(at + 20);
    lf->lfUnderline = block.GetByte(at + 21);
    lf->lfStrikeOut = block.GetByte(at + 22);
    lf->lfCharSet = block.GetByte(at + 23);
    lf->lfOutPrecision = block.GetByte(at + 24);
    lf->lfClipPrecision = block.GetByte(at + 25);
    lf->lfQuality = block.GetByte(at + 26);
    lf->lfPitchAndFamily = block.GetByte(at + 27);
    for (DWORD i = 0; i < LF_FACESIZE; ++i) lf->lfFaceName[i] = WCHAR(block.GetWord(at + 28 + 2 * i));
    // The face name from the file need not be terminated.
    lf->lfFaceName[LF_FACESIZE - 1] = 0;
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
    for (INT_PTR i = 0; i < m_nPoints; ++i)
        m_pathFlags[i] = i < src.m_pathFlags.GetSize() ? src.m_pathFlags[i] : BYTE(PF_LINETO);
}

void TLTexture::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    TLRecordBlock block(TAG_TEXTURE);
    const DWORD n = m_pPoints ? DWORD(m_nPoints) : 0;
    if (ar.IsStoring()) {
        block.AllocBody(kTextureSize);
        for (DWORD i = 0; i < 4; ++i) block.SetDword(4 * i, m_dwStyleWords[i]);
        block.SetLong(16, m_nStyleA);
        block.SetLong(20, m_nStyleB);
        PutFont(block, kFontOffset, m_logFont);
        std::string text =
            WideToCp949(std::u16string_view(LPCWSTR(m_strText), size_t(m_strText.GetLength())));
        // The stored length is 16 bits: a longer text is cut at a character boundary.
        if (text.size() > 0xFFFF) {
            size_t keep = 0;
            while (keep < text.size()) {
                const size_t next = keep + (IsDBCSLeadByte(BYTE(text[keep])) ? 2 : 1);
                if (next > 0xFFFF) break;
                keep = next;
            }
            text.resize(keep);
        }
        block.SetWord(116, WORD(text.size()));
        block.SetByte(118, BYTE(m_bHoles));
        block.SetByte(119, BYTE(m_bNew));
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
    for (DWORD i = 0; i < 4; ++i) m_dwStyleWords[i] = block.GetDword(4 * i);
    m_nStyleA = block.GetLong(16);
    m_nStyleB = block.GetLong(20);
    GetFont(block, kFontOffset, &m_logFont);
    m_bHoles = block.GetByte(118);
    m_bNew = block.GetByte(119);
    const char* e = reinterpret_cast<const char*>(block.Extra());
    const std::u16string text = textLength ? Cp949ToWide(e, textLength) : std::u16string();
    m_strText = CString(text.c_str(), int(text.size()));
    m_pathFlags.RemoveAll();
    m_pathFlags.SetSize(INT_PTR(n), -1);
    for (DWORD i = 0; i < n; ++i) m_pathFlags[INT_PTR(i)] = BYTE(e[textLength + i]);
}

int TLTexture::DrawToFrame(int, int, TLDrawScale*, const RECT&) {
    return 0;
}
