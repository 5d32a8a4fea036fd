// Files for the version probe: flat files with given first bytes, and compound files with given
// streams, in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "common/scratch_dir.h"
#include "platform/ole/storage.h"
#include "platform/win/codepage.h"

// The 37-byte signature of a generation, as its files begin.
inline std::string Signature(const std::string& strVersion) {
    // The result is 37 bytes only with a four-character version: 8 for the first word and its
    // space, 8 for four Korean syllables of two bytes each, 1 space, 4 for the version, 14 for the
    // text and 2 closing bytes. The version thus stands at offsets 17 to 20.
    return "QUORVEL " + WideToCp949(u"텔비나루") + " " + strVersion + " Document File\x07\x1A";
}

inline std::u16string WriteFlat(const ScratchDir& dir, const std::string& strName,
                                const std::string& strBytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path reaches a probe.
    std::ofstream(dir.Path(strName), std::ios::binary | std::ios::trunc) << strBytes;
    return dir.Name(strName);
}

inline std::u16string WriteCompound(const ScratchDir& dir, const std::string& strName,
                                    const std::map<std::u16string, std::string>& streams) {
    std::u16string path = dir.Name(strName);
    IStorage* pStorage = nullptr;
    EXPECT_EQ(S_OK, StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     &pStorage));
    // The EXPECT has already recorded the failure; the path still goes back, and the null storage
    // is not touched.
    if (!pStorage) return path;
    for (const auto& [name, bytes] : streams) {
        IStream* pStream = nullptr;
        EXPECT_EQ(S_OK,
                  pStorage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         0, &pStream));
        if (!pStream) continue;
        ULONG cb = 0;
        pStream->Write(bytes.data(), ULONG(bytes.size()), &cb);
        pStream->Release();
    }
    EXPECT_EQ(S_OK, pStorage->Commit(STGC_DEFAULT));
    pStorage->Release();
    return path;
}
