// Helpers for the structured storage tests: scratch folders, whole files, trees of elements.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/scratch_dir.h"
#include "platform/ole/storage.h"
#include "platform/win/utf.h"

namespace oletest {

// Lets storage tests describe a compound file as a sorted map from paths to bytes, write it
// through IStorage and read it back by enumeration. CreateFileWithTree and ReadFileTree hold the
// root storage while WriteTree and ReadTree do the walking. Their HRESULT covers only creating,
// opening and committing the file; trouble with single elements shows up as gtest failures. The
// remaining helpers handle whole files as raw bytes and run shell commands.
inline std::string ReadBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& strPath, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the file is closed when
    // the function returns.
    std::ofstream(strPath, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), (std::streamsize)bytes.size());
}

// Recognisable bytes that differ from stream to stream.
inline std::string Pattern(size_t cb, unsigned nSeed) {
    std::string bytes(cb, '\0');
    // i * 31 alone repeats every 256 bytes; i >> 9 adds one more per 512-byte block, so
    // neighbouring blocks differ. With nSeed 1, byte 0 is 7, byte 1 is 38 and byte 512 is 8.
    for (size_t i = 0; i < cb; i++) bytes[i] = (char)((i * 31 + nSeed * 7 + (i >> 9)) & 0xFF);
    return bytes;
}

// A tree as paths ("Sub/Inner") to bytes; storages map to kStorage.
typedef std::map<std::string, std::string> Tree;
// Told apart by value alone, so a stream can't hold exactly this text.
inline const std::string kStorage = "<storage>";

// Elements inside a compound file have to be opened with STGM_SHARE_EXCLUSIVE, so both modes carry
// it.
inline const DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
inline const DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

// Writes the tree into a storage; parents come before their elements in a sorted map.
inline void WriteTree(IStorage* pRoot, const Tree& tree) {
    for (const auto& [strPath, bytes] : tree) {
        IStorage* pParent = pRoot;
        // The extra reference lets each step down release pParent alike, while the caller keeps
        // its own on pRoot.
        pParent->AddRef();
        std::string strRest = strPath;
        // Opens one storage per slash and leaves the last name: "A/B/c" opens A, then B, and
        // strRest ends as "c". Storages on the way are opened, not created, so "A" and "A/B" need
        // their own kStorage entries.
        for (size_t nSlash; (nSlash = strRest.find('/')) != std::string::npos;) {
            IStorage* pNext = nullptr;
            ASSERT_EQ(pParent->OpenStorage(Utf8ToUtf16(strRest.substr(0, nSlash)).c_str(), nullptr,
                                           STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pNext),
                      S_OK)
                << strPath;
            pParent->Release();
            pParent = pNext;
            strRest = strRest.substr(nSlash + 1);
        }
        std::u16string strName = Utf8ToUtf16(strRest);
        if (bytes == kStorage) {
            IStorage* pStorage = nullptr;
            ASSERT_EQ(pParent->CreateStorage(strName.c_str(), kCreateMode, 0, 0, &pStorage), S_OK) << strPath;
            pStorage->Release();
        } else {
            IStream* pStream = nullptr;
            ASSERT_EQ(pParent->CreateStream(strName.c_str(), kCreateMode, 0, 0, &pStream), S_OK) << strPath;
            ULONG cbWritten = 0;
            EXPECT_EQ(pStream->Write(bytes.data(), (ULONG)bytes.size(), &cbWritten), S_OK);
            EXPECT_EQ(cbWritten, bytes.size());
            pStream->Release();
        }
        pParent->Release();
    }
}

// Reads every element below a storage, through enumeration.
inline void ReadTree(IStorage* pStorage, Tree& tree, const std::string& strPrefix = "") {
    IEnumSTATSTG* pEnum = nullptr;
    ASSERT_EQ(pStorage->EnumElements(0, nullptr, 0, &pEnum), S_OK);
    STATSTG stat;
    while (pEnum->Next(1, &stat, nullptr) == S_OK) {
        std::string strPath = strPrefix + Utf16ToUtf8(stat.pwcsName);
        if (stat.type == STGTY_STORAGE) {
            // Recorded before descending, so an empty storage still appears in the tree.
            tree[strPath] = kStorage;
            IStorage* pChild = nullptr;
            // EXPECT rather than ASSERT, so that after a failed open the name is still freed and
            // the enumeration goes on.
            EXPECT_EQ(pStorage->OpenStorage(stat.pwcsName, nullptr, kReadMode, nullptr, 0, &pChild), S_OK);
            if (pChild) {
                ReadTree(pChild, tree, strPath + "/");
                pChild->Release();
            }
        } else {
            IStream* pStream = nullptr;
            EXPECT_EQ(pStorage->OpenStream(stat.pwcsName, nullptr, kReadMode, 0, &pStream), S_OK);
            if (pStream) {
                std::string bytes(stat.cbSize.QuadPart, '\0');
                ULONG cbRead = 0;
                EXPECT_EQ(pStream->Read(bytes.data(), (ULONG)bytes.size(), &cbRead), S_OK);
                EXPECT_EQ(cbRead, bytes.size());
                tree[strPath] = bytes;
                pStream->Release();
            }
        }
        // Next allocates the name for each element and the caller frees it, here after its last
        // use.
        CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
}

inline HRESULT CreateFileWithTree(const std::u16string& strName, const Tree& tree) {
    IStorage* pRoot = nullptr;
    HRESULT hr = StgCreateDocfile(strName.c_str(), kCreateMode, 0, &pRoot);
    if (FAILED(hr)) return hr;
    WriteTree(pRoot, tree);
    hr = pRoot->Commit(STGC_ONLYIFCURRENT);
    pRoot->Release();
    return hr;
}

// Opens a file read-only and reads its tree; the open's result is returned.
inline HRESULT ReadFileTree(const std::u16string& strName, Tree& tree) {
    IStorage* pRoot = nullptr;
    // Denies only writers, so other readers may have the file open meanwhile.
    HRESULT hr =
        StgOpenStorage(strName.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &pRoot);
    if (FAILED(hr)) return hr;
    ReadTree(pRoot, tree);
    pRoot->Release();
    return hr;
}

// Runs a shell command and gives what it wrote to standard output.
inline bool RunCommand(const std::string& strCommand, std::string& strOutput) {
    // Cleared first, so the output is empty when popen fails.
    strOutput.clear();
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (!pPipe) return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pPipe)) > 0) strOutput.append(buffer, n);
    // pclose waits for the command and gives its exit status; a nonzero one returns false but
    // keeps the output read.
    return pclose(pPipe) == 0;
}

inline bool HasCommand(const std::string& strCommand) {
    std::string strOutput;
    // Runs the whole string and goes by its exit status alone, so pass a harmless call that exits
    // with 0.
    return RunCommand(strCommand + " >/dev/null 2>&1", strOutput);
}

}  // namespace oletest
