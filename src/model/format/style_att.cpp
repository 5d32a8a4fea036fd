/*
 * Sets up, copies and stores one style. Loading and storing share one field list for the plain
 * fields, while the names, the attributes and the bullet set are handled apart. A record holds a
 * fixed body, then the three names run together in CP949; a bullet set follows after the record.
 * The style owns its bullet set, so code that replaces it frees or reuses the old one. The style
 * flags are not stored, so whoever loads a style has to supply them.
 */
#include "model/format/style_att.h"

#include <memory>
#include <string>

#include "model/format/bullet.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLStyleAtt, CObject, 0)

const WCHAR g_szBaseStyleName[] = u"표준 단락";

namespace {

const DWORD kStyleAttBodySize = 164;

// The CP949 form of a name, cut at a character boundary when its length would not fit the record's
// 16-bit field.
std::string ToField(const CString& str) {
    std::string bytes = WideToCp949(std::u16string_view(LPCWSTR(str), size_t(str.GetLength())));
    if (bytes.size() <= 0xFFFF) return bytes;
    size_t keep = 0;
    while (keep < bytes.size()) {
        // Each step takes a whole character. With 65534 bytes kept, a two-byte character would
        // make 65536, over the limit of 65535, so the cut falls before it.
        size_t len = IsDBCSLeadByte(BYTE(bytes[keep])) ? 2 : 1;
        if (keep + len > 0xFFFF) break;
        keep += len;
    }
    bytes.resize(keep);
    return bytes;
}

CString FromField(const BYTE* bytes, size_t length) {
    std::u16string wide = Cp949ToWide(reinterpret_cast<const char*>(bytes), length);
    return CString(wide.c_str(), int(wide.size()));
}

// The style's own fields. The name lengths at 2 to 6, the two attribute records at 8 and 48 and
// the bullet byte at 158 are handled by each direction.
template <class Io>
void StyleAttFields(Io& io, TLStyleAtt& style) {
    io.U16(0, style.m_wId);
    io.U32(144, style.m_dwTextMask);
    io.U32(148, style.m_dwParaMask);
    io.U16(152, style.m_wNextStyle);
    io.U16(154, style.m_wLinkStyle);
    io.U16(156, style.m_wStyleRes);
    io.I8(159, style.m_byKind);
    io.U8(160, style.m_byBulletOpt);
}

}  // namespace

TLStyleAtt::TLStyleAtt() : m_pBullet(nullptr) {
    TLTextAtt::SetDefault(&m_textAtt);
    TLParaAtt::SetDefault(&m_paraAtt);
    SetDefault();
}

TLStyleAtt::~TLStyleAtt() {
    delete m_pBullet;
}

void TLStyleAtt::SetDefault() {
    m_wId = 1;
    m_byStyleFlags = 0;
    m_strName = g_szBaseStyleName;
    m_strHanFace.Empty();
    m_strLatFace.Empty();
    m_byKind = 0;
    TLTextAtt::SetDefault(&m_textAtt);
    m_dwTextMask = 0;
    m_dwParaMask = 0;
    m_nCharSpace = m_nWordSpace = 0;
    m_wNextStyle = m_wLinkStyle = m_wStyleRes = 0;
    delete m_pBullet;
    m_pBullet = nullptr;
    m_byBulletOpt = 0;
}

void TLStyleAtt::Copy(const TLStyleAtt& src) {
    if (this == &src) return;
    m_byStyleFlags = src.m_byStyleFlags;
    m_wId = src.m_wId;
    m_strName = src.m_strName;
    m_byKind = src.m_byKind;
    m_strHanFace = src.m_strHanFace;
    m_strLatFace = src.m_strLatFace;
    m_textAtt = src.m_textAtt;
    m_dwTextMask = src.m_dwTextMask;
    m_paraAtt = src.m_paraAtt;
    m_dwParaMask = src.m_dwParaMask;
    m_nCharSpace = src.m_nCharSpace;
    m_nWordSpace = src.m_nWordSpace;
    m_wNextStyle = src.m_wNextStyle;
    m_wLinkStyle = src.m_wLinkStyle;
    m_wStyleRes = src.m_wStyleRes;
    if (src.m_pBullet) {
        // An existing bullet set is reused, otherwise a new one is made, so two styles never share
        // a pointer that both would delete.
        if (!m_pBullet) m_pBullet = new TLBullet;
        m_pBullet->Copy(*src.m_pBullet);
    } else {
        delete m_pBullet;
        m_pBullet = nullptr;
    }
    m_byBulletOpt = src.m_byBulletOpt;
    // Tested against the id just copied. A caller that then changes m_wId has to repeat this test,
    // as TLStyleAttArray does.
    if (m_wNextStyle == m_wId) m_wNextStyle = 0;
}

void TLStyleAtt::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_STYLE);
    BYTE text[TEXTATT_RECORD_SIZE];
    BYTE para[PARAATT_RECORD_SIZE];
    if (ar.IsStoring()) {
        std::string name = ToField(m_strName);
        std::string han = ToField(m_strHanFace);
        std::string lat = ToField(m_strLatFace);
        TLTextAtt::ToRecord(&m_textAtt, text);
        TLParaAtt::ToRecord(&m_paraAtt, para);
        block.AllocBody(kStyleAttBodySize);
        TLFieldWriter out(block);
        StyleAttFields(out, *this);
        // Lengths count CP949 bytes, not characters: the five characters of the base style's name
        // take 9, two for each Hangul syllable and one for the space.
        block.SetWord(2, WORD(name.size()));
        block.SetWord(4, WORD(han.size()));
        block.SetWord(6, WORD(lat.size()));
        block.SetBytes(8, text, TEXTATT_RECORD_SIZE);
        block.SetBytes(48, para, PARAATT_RECORD_SIZE);
        block.SetByte(158, m_pBullet ? 1 : 0);
        std::string extra = name + han + lat;
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        if (m_pBullet) m_pBullet->Serialize(ar);
        return;
    }

    block.Read(ar, kStyleAttBodySize, IDS_ERR_READ_STYLE);
    // Held as DWORD, so the sum of three 16-bit lengths, at most 196605, cannot wrap in the test
    // below.
    DWORD lengths[3] = {block.GetWord(2), block.GetWord(4), block.GetWord(6)};
    // The three names must lie inside the variable part.
    if (lengths[0] + lengths[1] + lengths[2] > block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_STYLE);
    }
    TLFieldReader in(block);
    StyleAttFields(in, *this);
    block.GetBytes(8, text, TEXTATT_RECORD_SIZE);
    TLTextAtt::FromRecord(&m_textAtt, text);
    block.GetBytes(48, para, PARAATT_RECORD_SIZE);
    TLParaAtt::FromRecord(&m_paraAtt, para);
    // The record has no place for these two, so a loaded style starts with them at zero.
    m_nCharSpace = m_nWordSpace = 0;
    CString* names[3] = {&m_strName, &m_strHanFace, &m_strLatFace};
    const BYTE* extra = block.Extra();
    DWORD offset = 0;
    for (int i = 0; i < 3; ++i) {
        // A zero length leaves the string as it was. The names have no separators, so the stored
        // lengths alone give each start.
        if (lengths[i]) *names[i] = FromField(extra + offset, lengths[i]);
        offset += lengths[i];
    }
    delete m_pBullet;
    // Cleared before the read below: if that throws, the destructor finds null and not a freed
    // pointer.
    m_pBullet = nullptr;
    if (block.GetByte(158) == 1) {
        // Owned locally until it is fully read, so that an exception frees it.
        auto bullet = std::make_unique<TLBullet>();
        bullet->Serialize(ar);
        m_pBullet = bullet.release();
    }
}
