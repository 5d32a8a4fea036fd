// The registry's keys and values in memory, and their file format.
//
// The file is a signature followed by records, each a 32-bit body length, the CRC-32 of the body and
// the body: a key record holds a key's full path ("HKEY_CURRENT_USER\Software\..."), a value record
// holds a value of the key before it. Reading stops at the first record that is cut off, fails its
// checksum or makes no sense, and keeps everything before it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

struct RegistryValue {
    std::u16string strName;
    DWORD dwType = 0;
    std::vector<BYTE> data;
};

struct RegistryKey {
    // As first written, for enumeration; lookups use the folded path.
    std::u16string strPath;
    std::vector<RegistryValue> values;
};

class CRegistryStore {
  public:
    // Keys by their case-folded full path; parents always exist for children.
    std::map<std::u16string, RegistryKey> m_keys;

    // A root key ("HKEY_CURRENT_USER" ...) counts as existing even when it holds nothing.
    static bool IsRootPath(std::u16string_view strPath);

    RegistryKey* FindKey(std::u16string_view strPath);
    // Creates the key and its missing parents; *pbCreated tells whether the key itself was new.
    RegistryKey& CreateKey(std::u16string_view strPath, bool* pbCreated = nullptr);
    // Removes the key with everything beneath it.
    void DeleteKeyTree(std::u16string_view strPath);
    // The direct children of a key, in the order of their folded paths.
    std::vector<const RegistryKey*> SubKeys(std::u16string_view strPath) const;

    static RegistryValue* FindValue(RegistryKey& key, std::u16string_view strName);

    std::vector<BYTE> Serialize() const;
    // Replaces the contents with what the bytes hold, as far as they are sound; false when they
    // were not sound to the end.
    bool Parse(const std::vector<BYTE>& bytes);
};

// The last component of a key path.
std::u16string RegistryLeafName(std::u16string_view strPath);
