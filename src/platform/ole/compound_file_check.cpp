#include "platform/ole/compound_file_check.h"

#include <algorithm>
#include <cstring>

#include "platform/ole/stg_node.h"

namespace {

const BYTE kCompoundFileCheckSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kLowestMark = 0xFFFFFFFC;  // DIFAT, FAT, end of chain, free
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr size_t kSector = 512;
constexpr size_t kMiniSector = 64;
constexpr uint32_t kMiniCutoff = 4096;
constexpr size_t kEntrySize = 128;
constexpr size_t kHeaderFatSlots = 109;
constexpr size_t kSlotsPerSector = kSector / 4;

uint16_t Get16(const BYTE* p) {
    return (uint16_t)(p[0] | p[1] << 8);
}
uint32_t Get32(const BYTE* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// One allocation table with the sectors it addresses; each sector may belong to one chain only,
// which rules out loops and keeps the bytes we hand out within the size of the file.
class CSectorMap {
  public:
    void Init(uint32_t nSectors) {
        m_nSectors = nSectors;
        m_used.assign(nSectors, false);
    }
    bool Claim(uint32_t n) {
        if (n >= m_nSectors || m_used[n]) return false;
        m_used[n] = true;
        return true;
    }
    // Follows a chain from nStart, claiming its sectors; appends them to pSectors when given.
    bool Follow(uint32_t nStart, uint32_t& nCount, std::vector<uint32_t>* pSectors = nullptr) {
        nCount = 0;
        for (uint32_t n = nStart; n != kEndOfChain; n = m_table[n]) {
            if (n >= m_table.size() || !Claim(n)) return false;
            if (pSectors) pSectors->push_back(n);
            nCount++;
        }
        return true;
    }

    std::vector<uint32_t> m_table;

  private:
    uint32_t m_nSectors = 0;
    std::vector<bool> m_used;
};

class CChecker {
  public:
    CChecker(const BYTE* pData, size_t cbData) : m_pData(pData), m_cbData(cbData) {}
    HRESULT Run(CfbDirectory& dir);

  private:
    const BYTE* Sector(uint32_t n) const { return m_pData + (n + 1) * kSector; }
    bool ReadFat();
    bool ReadTable(const std::vector<uint32_t>& sectors, std::vector<uint32_t>& table) const;
    const BYTE* Entry(uint32_t nEntry) const {
        return Sector(m_dirSectors[nEntry / (kSector / kEntrySize)]) +
               nEntry % (kSector / kEntrySize) * kEntrySize;
    }
    bool ReadName(const BYTE* pEntry, std::u16string& strName) const;
    bool CheckStream(uint32_t nStart, CfbEntry& entry);
    HRESULT WalkTree(CfbDirectory& dir);

    const BYTE* m_pData;
    size_t m_cbData;
    uint32_t m_nSectors = 0;
    CSectorMap m_fat;
    CSectorMap m_miniFat;
    std::vector<uint32_t> m_dirSectors;
};

bool CChecker::ReadTable(const std::vector<uint32_t>& sectors, std::vector<uint32_t>& table) const {
    table.clear();
    table.reserve(sectors.size() * kSlotsPerSector);
    for (uint32_t nSector : sectors) {
        const BYTE* p = Sector(nSector);
        for (size_t i = 0; i < kSlotsPerSector; i++) {
            // As libgsf requires: a sector in the table's range or one of the marks.
            uint32_t nValue = Get32(p + i * 4);
            if (nValue >= sectors.size() * kSlotsPerSector && nValue < kLowestMark) return false;
            table.push_back(nValue);
        }
    }
    return true;
}

bool CChecker::ReadFat() {
    uint32_t nFat = Get32(m_pData + 0x2C);
    uint32_t nFirstDifat = Get32(m_pData + 0x44);
    uint32_t nDifat = Get32(m_pData + 0x48);
    if (nFat == 0 || nFat > m_nSectors) return false;
    // The header lists the first 109 FAT sectors; the chain of DIFAT sectors lists the rest.
    uint32_t nNeeded =
        nFat <= kHeaderFatSlots
            ? 0
            : (uint32_t)((nFat - kHeaderFatSlots + kSlotsPerSector - 2) / (kSlotsPerSector - 1));
    if (nDifat != nNeeded) return false;
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < kHeaderFatSlots && fatSectors.size() < nFat; i++)
        fatSectors.push_back(Get32(m_pData + 0x4C + i * 4));
    uint32_t nDifatSector = nFirstDifat;
    for (uint32_t i = 0; i < nDifat; i++) {
        if (!m_fat.Claim(nDifatSector)) return false;
        const BYTE* p = Sector(nDifatSector);
        for (size_t j = 0; j < kSlotsPerSector - 1 && fatSectors.size() < nFat; j++)
            fatSectors.push_back(Get32(p + j * 4));
        nDifatSector = Get32(p + (kSlotsPerSector - 1) * 4);
    }
    for (uint32_t nSector : fatSectors)
        if (!m_fat.Claim(nSector)) return false;
    return ReadTable(fatSectors, m_fat.m_table);
}

bool CChecker::ReadName(const BYTE* pEntry, std::u16string& strName) const {
    uint16_t cbName = Get16(pEntry + 0x40);
    if (cbName < 4 || cbName > 64 || cbName % 2 != 0) return false;
    size_t cch = cbName / 2 - 1;
    if (Get16(pEntry + cch * 2) != 0) return false;
    strName.clear();
    for (size_t i = 0; i < cch; i++) {
        WCHAR ch = Get16(pEntry + i * 2);
        if (ch == 0) return false;
        strName.push_back(ch);
    }
    // Names reach libgsf as UTF-8, and every element read must be one the storage API can open.
    return StgIsValidName(strName);
}

bool CChecker::CheckStream(uint32_t nStart, CfbEntry& entry) {
    // libgsf follows the chain of an empty stream too, so its start is checked like any other.
    const uint32_t nSize = entry.nSize;
    uint32_t nCount;
    entry.bMini = nSize < kMiniCutoff;
    if (entry.bMini) {
        // libgsf reads a whole mini chain into a buffer of the cutoff size.
        return m_miniFat.Follow(nStart, nCount, &entry.sectors) &&
               nCount >= (nSize + kMiniSector - 1) / kMiniSector && nCount <= kMiniCutoff / kMiniSector;
    }
    return m_fat.Follow(nStart, nCount, &entry.sectors) && nCount >= (nSize + kSector - 1) / kSector;
}

HRESULT CChecker::WalkTree(CfbDirectory& dir) {
    uint32_t nEntries = (uint32_t)(m_dirSectors.size() * (kSector / kEntrySize));
    dir.assign(1, CfbEntry());
    dir[0].bStorage = true;
    std::vector<bool> seen(nEntries, false);
    std::vector<uint32_t> depth(nEntries, 0);
    seen[0] = true;
    size_t nElements = 0;

    struct Link {
        uint32_t nEntry;
        uint32_t nParent;
    };
    std::vector<Link> pending{{Get32(Entry(0) + 0x4C), 0}};
    while (!pending.empty()) {
        Link link = pending.back();
        pending.pop_back();
        if (link.nEntry == kNoEntry) continue;
        // Each entry is reached once: a second visit means the links loop or are shared.
        if (link.nEntry >= nEntries || seen[link.nEntry] || ++nElements > STG_MAX_ELEMENTS)
            return STG_E_DOCFILECORRUPT;
        seen[link.nEntry] = true;
        const BYTE* pEntry = Entry(link.nEntry);
        BYTE bType = pEntry[0x42];
        if (bType != STGTY_STORAGE && bType != STGTY_STREAM) return STG_E_DOCFILECORRUPT;
        if (dir.size() <= link.nEntry) dir.resize(link.nEntry + 1);
        CfbEntry& entry = dir[link.nEntry];
        if (!ReadName(pEntry, entry.strName)) return STG_E_DOCFILECORRUPT;
        entry.bStorage = bType == STGTY_STORAGE;
        dir[link.nParent].children.push_back(link.nEntry);
        pending.push_back({Get32(pEntry + 0x44), link.nParent});
        pending.push_back({Get32(pEntry + 0x48), link.nParent});
        if (entry.bStorage) {
            depth[link.nEntry] = depth[link.nParent] + 1;
            if (depth[link.nEntry] > STG_MAX_DEPTH) return STG_E_DOCFILECORRUPT;
            pending.push_back({Get32(pEntry + 0x4C), link.nEntry});
        } else {
            if (Get32(pEntry + 0x4C) != kNoEntry) return STG_E_DOCFILECORRUPT;
            // Version 3 keeps the size in 32 bits; the high half is not ours to read.
            entry.nSize = Get32(pEntry + 0x78);
            if (!CheckStream(Get32(pEntry + 0x74), entry)) return STG_E_DOCFILECORRUPT;
        }
    }
    return S_OK;
}

HRESULT CChecker::Run(CfbDirectory& dir) {
    if (!CompoundFileHasSignature(m_pData, m_cbData)) return STG_E_FILEALREADYEXISTS;
    if (m_cbData < kSector || Get16(m_pData + 0x1A) != 3 || Get16(m_pData + 0x1C) != 0xFFFE ||
        Get16(m_pData + 0x1E) != 9 || Get16(m_pData + 0x20) != 6 || Get32(m_pData + 0x38) != kMiniCutoff)
        return STG_E_INVALIDHEADER;
    // Only whole sectors count; libgsf reads sectors whole.
    size_t nSectors = (m_cbData - kSector) / kSector;
    if (nSectors >= 0xFFFFFFF0) return STG_E_DOCFILECORRUPT;
    m_nSectors = (uint32_t)nSectors;
    m_fat.Init(m_nSectors);
    if (!ReadFat()) return STG_E_DOCFILECORRUPT;

    uint32_t nCount;
    if (!m_fat.Follow(Get32(m_pData + 0x30), nCount, &m_dirSectors) || nCount == 0)
        return STG_E_DOCFILECORRUPT;
    std::vector<uint32_t> miniFatSectors;
    // libgsf complains when the header's count of mini FAT sectors and their chain disagree.
    if (!m_fat.Follow(Get32(m_pData + 0x3C), nCount, &miniFatSectors) || nCount != Get32(m_pData + 0x40))
        return STG_E_DOCFILECORRUPT;
    if (!ReadTable(miniFatSectors, m_miniFat.m_table)) return STG_E_DOCFILECORRUPT;

    const BYTE* pRoot = Entry(0);
    if (pRoot[0x42] != 5 || Get32(pRoot + 0x44) != kNoEntry || Get32(pRoot + 0x48) != kNoEntry)
        return STG_E_DOCFILECORRUPT;
    // The root's chain holds the mini stream, followed even when empty; a mini sector counts only
    // when it is there whole.
    uint32_t nMiniStream = Get32(pRoot + 0x78);
    std::vector<uint32_t> container;
    if (!m_fat.Follow(Get32(pRoot + 0x74), nCount, &container) || (uint64_t)nCount * kSector < nMiniStream)
        return STG_E_DOCFILECORRUPT;
    m_miniFat.Init(nMiniStream / kMiniSector);

    HRESULT hr = WalkTree(dir);
    if (SUCCEEDED(hr)) dir[0].sectors = std::move(container);
    return hr;
}

}  // namespace

bool CompoundFileHasSignature(const BYTE* pData, size_t cbData) {
    return cbData >= sizeof(kCompoundFileCheckSignature) &&
           memcmp(pData, kCompoundFileCheckSignature, sizeof(kCompoundFileCheckSignature)) == 0;
}

void CompoundFileStreamBytes(const BYTE* pData, const CfbDirectory& dir, const CfbEntry& entry,
                             std::vector<BYTE>& out) {
    out.resize(entry.nSize);
    size_t nAt = 0;
    for (uint32_t n : entry.sectors) {
        if (nAt >= out.size()) break;
        const BYTE* pFrom;
        size_t cb;
        if (entry.bMini) {
            // Mini sector n lies in the container's chain at n * 64 bytes.
            const size_t nOffset = size_t(n) * kMiniSector;
            pFrom = pData + (size_t(dir[0].sectors[nOffset / kSector]) + 1) * kSector + nOffset % kSector;
            cb = kMiniSector;
        } else {
            pFrom = pData + (size_t(n) + 1) * kSector;
            cb = kSector;
        }
        cb = std::min(cb, out.size() - nAt);
        std::memcpy(out.data() + nAt, pFrom, cb);
        nAt += cb;
    }
}

HRESULT CompoundFileCheck(const BYTE* pData, size_t cbData, CfbDirectory& dir) {
    try {
        return CChecker(pData, cbData).Run(dir);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}
