/*
 * Holds the registry tree in one flat ordered map and turns it into file bytes and back. Because
 * the map is ordered by folded full path, everything beneath a key forms one unbroken run that
 * starts with the key's path and a backslash, and both subtree deletion and child listing walk
 * that run. Serialize frames each key and value as a checksummed record. Parse undoes this through
 * a bounds-checked reader and rebuilds the tree with CreateKey and FindValue, so loaded data obeys
 * the same parent and name rules as keys made at run time.
 */
#include "platform/win/registry_store.h"

#include <array>
#include <cstring>

#include "platform/win/text_fold.h"

namespace {

const BYTE kRegistryStoreSignature[8] = {'T', 'A', 'L', 'R', 'E', 'G', 0x01, 0x1A};
const BYTE kKeyRecord = 1;
const BYTE kValueRecord = 2;

// Spelled as FoldCaseAscii returns them, because IsRootPath compares its folded input with these
// directly.
const char16_t* const kRoots[] = {u"hkey_classes_root", u"hkey_current_user", u"hkey_local_machine",
                                  u"hkey_users"};

// Table-driven CRC-32 with the reflected polynomial; the table is built on the first call.
// Starting from all ones makes leading zero bytes count, and empty input gives 0.
DWORD Crc32(const BYTE* p, size_t cb) {
    static const std::array<DWORD, 256> table = [] {
        std::array<DWORD, 256> t{};
        for (DWORD i = 0; i < 256; i++) {
            DWORD c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < cb; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// The count is in UTF-16 units, not bytes, and there is no terminator: "ab" becomes 02 00 00 00 61
// 00 62 00.
void PutText(std::vector<BYTE>& out, std::u16string_view text) {
    PutU32(out, static_cast<DWORD>(text.size()));
    for (char16_t ch : text) {
        out.push_back(static_cast<BYTE>(ch & 0xFF));
        out.push_back(static_cast<BYTE>(ch >> 8));
    }
}

// The length and checksum take eight bytes, which Parse skips to reach the body.
void PutRecord(std::vector<BYTE>& out, const std::vector<BYTE>& body) {
    PutU32(out, static_cast<DWORD>(body.size()));
    PutU32(out, Crc32(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Reads fields of one record body; every read is checked against what is left.
class CBodyReader {
  public:
    // Keeps a bare pointer, so the bytes must outlive the reader. m_pos never passes m_cb, so the
    // unsigned difference m_cb - m_pos in the checks cannot wrap.
    CBodyReader(const BYTE* p, size_t cb) : m_p(p), m_cb(cb) {}
    bool U8(BYTE& v) {
        if (m_cb - m_pos < 1) return false;
        v = m_p[m_pos++];
        return true;
    }
    bool U32(DWORD& v) {
        if (m_cb - m_pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; i++) v |= static_cast<DWORD>(m_p[m_pos + i]) << (8 * i);
        m_pos += 4;
        return true;
    }
    bool Text(std::u16string& text) {
        DWORD nChars;
        // Halving what is left, instead of doubling nChars, avoids 32-bit overflow: 0x80000000
        // doubled would be 0 and pass. The check also comes before resize, so a bad count cannot
        // ask for a huge string.
        if (!U32(nChars) || nChars > (m_cb - m_pos) / 2) return false;
        text.resize(nChars);
        for (DWORD i = 0; i < nChars; i++) {
            text[i] = static_cast<char16_t>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
            m_pos += 2;
        }
        return true;
    }
    bool Bytes(std::vector<BYTE>& data) {
        DWORD cb;
        if (!U32(cb) || cb > m_cb - m_pos) return false;
        data.assign(m_p + m_pos, m_p + m_pos + cb);
        m_pos += cb;
        return true;
    }
    bool AtEnd() const { return m_pos == m_cb; }

  private:
    const BYTE* m_p;
    size_t m_cb;
    size_t m_pos = 0;
};

// A stored path must name a root and have no empty components.
bool IsValidPath(std::u16string_view strPath) {
    // Without a backslash nSlash is npos, and substr then yields the whole path, which must itself
    // be a root.
    size_t nSlash = strPath.find(u'\\');
    if (!CRegistryStore::IsRootPath(strPath.substr(0, nSlash))) return false;
    if (nSlash == std::u16string_view::npos) return true;
    if (strPath.back() == u'\\') return false;
    return strPath.find(u"\\\\") == std::u16string_view::npos;
}

}  // namespace

std::u16string RegistryLeafName(std::u16string_view strPath) {
    size_t nSlash = strPath.rfind(u'\\');
    return std::u16string(nSlash == std::u16string_view::npos ? strPath : strPath.substr(nSlash + 1));
}

bool CRegistryStore::IsRootPath(std::u16string_view strPath) {
    std::u16string strFolded = FoldCaseAscii(strPath);
    for (const char16_t* pszRoot : kRoots) {
        if (strFolded == pszRoot) return true;
    }
    return false;
}

RegistryKey* CRegistryStore::FindKey(std::u16string_view strPath) {
    auto it = m_keys.find(FoldCaseAscii(strPath));
    return it == m_keys.end() ? nullptr : &it->second;
}

// Recurses on the parent first, which keeps the rule that parents exist. The inner call passes no
// pbCreated, so new parents are not reported. An existing key keeps its first spelling, and the
// reference survives later insertions because map nodes do not move.
RegistryKey& CRegistryStore::CreateKey(std::u16string_view strPath, bool* pbCreated) {
    size_t nSlash = strPath.rfind(u'\\');
    if (nSlash != std::u16string_view::npos) CreateKey(strPath.substr(0, nSlash));
    auto [it, bInserted] = m_keys.try_emplace(FoldCaseAscii(strPath));
    if (bInserted) it->second.strPath = std::u16string(strPath);
    if (pbCreated) *pbCreated = bInserted;
    return it->second;
}

// The key and its descendants are erased separately, since other keys can sort between them: "a b"
// falls between "a" and "a\x". The backslash in the prefix spares siblings such as "ab". strPath
// is not used after the first erase, so it may point into the key being deleted.
void CRegistryStore::DeleteKeyTree(std::u16string_view strPath) {
    std::u16string strFolded = FoldCaseAscii(strPath);
    std::u16string strPrefix = strFolded + u"\\";
    m_keys.erase(strFolded);
    auto it = m_keys.lower_bound(strPrefix);
    while (it != m_keys.end() && it->first.compare(0, strPrefix.size(), strPrefix) == 0)
        it = m_keys.erase(it);
}

std::vector<const RegistryKey*> CRegistryStore::SubKeys(std::u16string_view strPath) const {
    std::u16string strPrefix = FoldCaseAscii(strPath) + u"\\";
    std::vector<const RegistryKey*> result;
    for (auto it = m_keys.lower_bound(strPrefix);
         it != m_keys.end() && it->first.compare(0, strPrefix.size(), strPrefix) == 0; ++it) {
        // A further backslash marks a deeper descendant: under "a\", "a\b" is listed and "a\b\c"
        // is not.
        if (it->first.find(u'\\', strPrefix.size()) == std::u16string::npos) result.push_back(&it->second);
    }
    return result;
}

// The result points into the key's vector, so adding or removing values can invalidate it.
RegistryValue* CRegistryStore::FindValue(RegistryKey& key, std::u16string_view strName) {
    std::u16string strFolded = FoldCaseAscii(strName);
    for (RegistryValue& value : key.values) {
        if (FoldCaseAscii(value.strName) == strFolded) return &value;
    }
    return nullptr;
}

std::vector<BYTE> CRegistryStore::Serialize() const {
    std::vector<BYTE> out(std::begin(kRegistryStoreSignature), std::end(kRegistryStoreSignature));
    std::vector<BYTE> body;
    // Parents sort before their children, so a reader meets them first.
    for (const auto& [strFolded, key] : m_keys) {
        body.clear();
        body.push_back(kKeyRecord);
        PutText(body, key.strPath);
        PutRecord(out, body);
        for (const RegistryValue& value : key.values) {
            body.clear();
            body.push_back(kValueRecord);
            PutU32(body, value.dwType);
            PutText(body, value.strName);
            PutU32(body, static_cast<DWORD>(value.data.size()));
            body.insert(body.end(), value.data.begin(), value.data.end());
            PutRecord(out, body);
        }
    }
    return out;
}

// The old contents go first, even if the bytes prove unsound. Empty input counts as a sound, empty
// store.
bool CRegistryStore::Parse(const std::vector<BYTE>& bytes) {
    m_keys.clear();
    if (bytes.size() < sizeof(kRegistryStoreSignature) ||
        std::memcmp(bytes.data(), kRegistryStoreSignature, sizeof(kRegistryStoreSignature)) != 0)
        return bytes.empty();
    size_t nPos = sizeof(kRegistryStoreSignature);
    RegistryKey* pKey = nullptr;
    while (nPos < bytes.size()) {
        CBodyReader header(bytes.data() + nPos, bytes.size() - nPos);
        DWORD cbBody, crc;
        // Both header reads succeed before the subtraction, so at least eight bytes remain and it
        // cannot wrap.
        if (!header.U32(cbBody) || !header.U32(crc) || cbBody > bytes.size() - nPos - 8) return false;
        const BYTE* pBody = bytes.data() + nPos + 8;
        if (Crc32(pBody, cbBody) != crc) return false;
        CBodyReader body(pBody, cbBody);
        BYTE nKind;
        if (!body.U8(nKind)) return false;
        if (nKind == kKeyRecord) {
            std::u16string strPath;
            if (!body.Text(strPath) || !body.AtEnd() || !IsValidPath(strPath)) return false;
            pKey = &CreateKey(strPath);
        } else if (nKind == kValueRecord) {
            RegistryValue value;
            if (pKey == nullptr || !body.U32(value.dwType) || !body.Text(value.strName) ||
                !body.Bytes(value.data) || !body.AtEnd())
                return false;
            // A repeated name, compared without case, replaces the earlier value, so names stay
            // unique within a key.
            if (RegistryValue* pOld = FindValue(*pKey, value.strName)) {
                *pOld = std::move(value);
            } else {
                pKey->values.push_back(std::move(value));
            }
        } else {
            return false;
        }
        nPos += 8 + cbBody;
    }
    return true;
}
