#include "hwp/hwp_importer.h"

#include <cstring>

#include "files/file_services.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/byte_order.h"
#include "platform/afx/cstring.h"
#include "platform/win/msgbox.h"
#include "platform/win/user_defs.h"
#include "res/string_ids.h"

namespace {

const DWORD kHwpSignatureSize = 30;
const char kHwpSignatureTail[] = "\x1A\x01\x02\x03\x04\x05";

struct HwpSignature {
    const char* text;
    int version;
};
// In the order they are compared; "V1.10" is not among them.
const HwpSignature kHwpSignatures[] = {
    {"HWP Document File V3.00 ", HWP_V300},
    {"HWP Document File V2.10 ", HWP_V210},
    {"HWP Document File V2.00 ", HWP_V200},
    {"HWP Document File V1.20 ", HWP_V120},
};

}  // namespace

HwpImporter::HwpImporter() {
    m_pending[0] = 0;
    // The first shape is always applied.
    m_charState.Reset();
    m_paraState.Reset();
}

HwpImporter::~HwpImporter() {
    m_reader.Close();
}

short HwpImporter::Read(void* buffer, DWORD count) {
    if (!buffer) return -1;
    if (m_nPos > m_nSize || count > m_nSize - m_nPos) {
        DWORD got = 0;
        if (m_nPos < m_nSize) m_reader.Read(m_nPos, m_nSize - m_nPos, static_cast<BYTE*>(buffer), &got);
        m_bDamaged = TRUE;
        return -1;
    }
    DWORD got = 0;
    m_reader.Read(m_nPos, count, static_cast<BYTE*>(buffer), &got);
    m_nPos += got;
    return short(got);
}

DWORD HwpImporter::Seek(DWORD offset, int mode) {
    switch (mode) {
        case 0:
            m_nPos = offset;
            break;
        case 1:
            m_nPos += offset;
            break;
        case 2:
            m_nPos -= offset;
            break;
        default:
            break;
    }
    return m_nPos;
}

int HwpImporter::Import(LPCWSTR path) {
    if (m_reader.Open(path) != HWP_READER_OK) return HWP_IMPORT_FAILED;
    return Run();
}

int HwpImporter::ImportBytes(const BYTE* bytes, size_t size) {
    if (m_reader.OpenBytes(bytes, size) != HWP_READER_OK) return HWP_IMPORT_FAILED;
    return Run();
}

int HwpImporter::Run() {
    m_pData = m_reader.Data();
    m_nSize = m_reader.GetSize();
    if (!m_pData || m_nSize == 0 || !ReadDocInfo()) return HWP_IMPORT_FAILED;
    m_nVersion = CheckSignature();
    if (m_nVersion == 0) {
        MessageBoxW(nullptr, u"HWP File이 아닙니다", u"아래한글 불러오기", MB_OK);
        return HWP_IMPORT_REFUSED;
    }
    // A document with a password would read as garbage: it is not taken.
    if (GetW(m_info + kHwpPasswordOffset) != 0) return HWP_IMPORT_FAILED;
    if (!SkipFrontMatter()) return HWP_IMPORT_FAILED;
    ReadParagraphs();
    // A compressed body inflated only in part, or whose trailer disagrees, is damaged as well.
    const BOOL damaged = m_bDamaged || m_reader.IsDamaged();
    // Not one paragraph of the body could be read: there is nothing to open.
    if (damaged && m_nParagraphs == 0) return HWP_IMPORT_FAILED;
    // The new document's own paragraph mark ends the last paragraph.
    if (m_nPending > 0 && m_pending[m_nPending - 1] == '\n') DropLastPendingChar();
    FlushText();
    m_nVersion = 0;
    m_reader.Close();
    m_pData = nullptr;
    // A damaged file opens with what could be read, and says that it is not all.
    if (damaged || m_bLeftOut) {
        CString text;
        text.LoadString(IDS_ERR_CONVERT_FILE);
        MessageBoxW(nullptr, text, u"아래한글 불러오기", MB_OK);
    }
    return HWP_IMPORT_DONE;
}

int HwpImporter::ReadDocInfo() {
    Seek(kHwpInfoOffset, 0);
    const short got = Read(m_info, kHwpInfoSize);
    Seek(0, 0);
    return got == short(kHwpInfoSize) ? 1 : 0;
}

int HwpImporter::CheckSignature() {
    BYTE signature[kHwpSignatureSize];
    Seek(0, 0);
    if (Read(signature, kHwpSignatureSize) != short(kHwpSignatureSize)) return 0;
    if (std::memcmp(signature + 24, kHwpSignatureTail, 6) != 0) return 0;
    for (const HwpSignature& s : kHwpSignatures)
        if (std::memcmp(signature, s.text, 24) == 0) return s.version;
    return 0;
}

BOOL HwpImporter::SkipFrontMatter() {
    if (m_nVersion == HWP_V120) {
        Seek(kHwpInfoOffset + kHwpInfoSize, 0);
        return TRUE;
    }
    // Every skip is measured against the file before the position moves.
    const auto skip = [this](unsigned long long n) {
        if (m_nPos > m_nSize || n > m_nSize - m_nPos) {
            m_bDamaged = TRUE;
            return false;
        }
        Seek(DWORD(n), 1);
        return true;
    };
    const auto count = [this](WORD* out) {
        BYTE bytes[2];
        if (Read(bytes, 2) != 2) return false;
        *out = GetW(bytes);
        return true;
    };
    Seek(kHwpHeaderSize, 0);
    if (!skip(GetW(m_info + 126))) return FALSE;
    const int languages = m_nVersion == HWP_V200 ? 5 : 7;
    for (int i = 0; i < languages; ++i) {
        WORD faces = 0;
        if (!count(&faces) || !skip(1ull * faces * kHwpFaceNameSize)) return FALSE;
    }
    WORD styles = 0;
    const DWORD styleSize = m_nVersion == HWP_V200 ? 232 : 238;
    return count(&styles) && skip(1ull * styles * styleSize);
}

void HwpImporter::ReadParagraphs() {
    m_bBuilt = TRUE;
    HwpCaretToBodyLine(1, 1);
    HwpCaretToDocEnd();
    for (;;) {
        BOOL end = FALSE;
        const DWORD n = HwpMeasureParagraph(m_pData, m_nSize, m_nPos, m_nVersion, 0, &end);
        if (n == 0) {
            // The file ends or breaks inside this paragraph: what came before it stays.
            m_bDamaged = TRUE;
            return;
        }
        if (end) break;
        ++m_nParagraphs;
        // The paragraph buffer takes the paragraph with its nested lists, as large as it is.
        m_paragraph.assign(m_pData + m_nPos, m_pData + m_nPos + n);
        Seek(n, 1);
        if (ConvertParagraph(m_paragraph.data(), n, 0, n, FALSE, TRUE, 0) == 0) break;
    }
}

BOOL HwpImporter::ContentFollows() {
    // The paragraphs are read forward: what the last look found still stands ahead of this one.
    if (m_nTextAhead != 0 && m_nPos <= m_nTextAhead) return m_nTextAhead < m_nSize;
    DWORD at = m_nPos;
    for (;;) {
        BOOL end = FALSE;
        const DWORD n = HwpMeasureParagraph(m_pData, m_nSize, at, m_nVersion, 0, &end);
        if (n == 0 || end) {
            m_nTextAhead = DWORD(-1);
            return FALSE;
        }
        HwpParagraphParts parts;
        HwpSplitParagraph(m_pData, m_nSize, at, m_nVersion, &parts);
        // A paragraph of its end alone is empty.
        if (parts.chars > 1 || GetW(m_pData + at + parts.text) != 13) {
            m_nTextAhead = at;
            return TRUE;
        }
        at += n;
    }
}
