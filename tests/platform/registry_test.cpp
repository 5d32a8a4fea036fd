/*
 * Exercises the registry functions and the file that backs them, inside folders supplied by the
 * fixture. The usual path is to write through a key handle, call RegReloadStore to stand in for a
 * program restart, and read the value back from the file by its path. Other tests put damaged
 * bytes or a directory where the file belongs and check what is still readable and which errors
 * reach the caller. Reloading after touching the file by hand is what makes the store take notice
 * of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/registry.h"
#include "user_dirs_fixture.h"

namespace {

class RegistryTest : public UserDirsTest {
  protected:
    // The caller owns the returned handle and has to close it. EXPECT is used because ASSERT needs
    // a function returning void; on failure the test goes on with whatever handle came back.
    HKEY CreateKey(LPCWSTR lpSubKey) {
        HKEY hKey = nullptr;
        DWORD dwDisposition = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, lpSubKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &hKey, &dwDisposition));
        return hKey;
    }
    // The size passed is in bytes and counts the terminating null: u"abcdef" is stored as (6 + 1)
    // * 2 = 14 bytes, the figure the size checks rely on.
    static void SetString(HKEY hKey, LPCWSTR lpName, const std::u16string& strValue) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(hKey, lpName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                                 static_cast<DWORD>((strValue.size() + 1) * sizeof(WCHAR))));
    }
    static void SetDword(HKEY hKey, LPCWSTR lpName, DWORD dwValue) {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(hKey, lpName, 0, REG_DWORD,
                                                reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue));
    }
    // The value's type and bytes, or an empty type 0 when it cannot be read.
    static std::pair<DWORD, std::vector<BYTE>> Query(LPCWSTR lpSubKey, LPCWSTR lpName) {
        HKEY hKey;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, lpSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return {};
        DWORD dwType = 0, cb = 0;
        std::vector<BYTE> data;
        // Asking without a buffer yields the size, so the vector can be made to fit before the
        // second call copies the bytes. A missing value skips this block but still reaches
        // RegCloseKey.
        if (RegQueryValueExW(hKey, lpName, nullptr, &dwType, nullptr, &cb) == ERROR_SUCCESS) {
            data.resize(cb);
            EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(hKey, lpName, nullptr, &dwType, data.data(), &cb));
        }
        RegCloseKey(hKey);
        return {dwType, data};
    }
    // Copies the bytes into 16-bit units and drops one trailing null, so 14 stored bytes become 7
    // units and then 6 characters. Data without a terminator is returned whole, an odd last byte
    // is ignored, and empty data gives an empty string.
    static std::u16string AsString(const std::vector<BYTE>& data) {
        std::u16string str(data.size() / 2, u'\0');
        std::memcpy(str.data(), data.data(), str.size() * 2);
        if (!str.empty() && str.back() == 0) str.pop_back();
        return str;
    }
    std::vector<BYTE> FileBytes() const {
        // Binary mode and the stream buffer iterator keep each byte as it is, whitespace included.
        // A file that cannot be opened yields an empty vector.
        std::ifstream in(GetRegistryFilePath(), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const std::vector<BYTE>& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller reloads the store. Truncation keeps the tail of a longer earlier file
        // from surviving.
        std::ofstream(GetRegistryFilePath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveARestart) {
    HKEY hKey = CreateKey(u"Software\\QUORVEL\\TalWord\\Edit config");
    SetString(hKey, u"BulletFont1", u"바탕");
    SetDword(hKey, u"강조점 입력", 0x2022);
    // Zero bytes in the middle would cut the data short if it were handled as a string, so the
    // comparison after the reload covers the full 12 bytes.
    const BYTE bullet[12] = {0x22, 0x20, 0xA0, 0x25, 0xCF, 0x25, 0, 0, 0xFF, 0xFF, 1, 2};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(hKey, u"Bullet_data", 0, REG_BINARY, bullet, sizeof bullet));
    // Overwriting replaces the value, type and all.
    SetString(hKey, u"BulletFont2", u"old");
    // The name differs from BulletFont2 only in case, so this overwrites the same value. The query
    // below uses a third spelling and has to find the new text.
    SetString(hKey, u"bulletfont2", u"돋움");
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(hKey));

    RegReloadStore();

    // Neither the key path nor its case matches what was created, yet the same key is found.
    auto [dwType, data] = Query(u"software\\quorvel\\talword\\EDIT CONFIG", u"BulletFont1");
    EXPECT_EQ(REG_SZ, dwType);
    EXPECT_EQ(u"바탕", AsString(data));
    std::tie(dwType, data) = Query(u"Software\\QUORVEL\\TalWord\\Edit config", u"BULLETFONT2");
    EXPECT_EQ(u"돋움", AsString(data));
    std::tie(dwType, data) = Query(u"Software\\QUORVEL\\TalWord\\Edit config", u"강조점 입력");
    EXPECT_EQ(REG_DWORD, dwType);
    ASSERT_EQ(4u, data.size());
    // The number is kept low byte first: 0x22 | 0x20 << 8 gives 0x2022, and the two high bytes are
    // zero.
    EXPECT_EQ(0x2022u, data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
    std::tie(dwType, data) = Query(u"Software\\QUORVEL\\TalWord\\Edit config", u"Bullet_data");
    EXPECT_EQ(REG_BINARY, dwType);
    EXPECT_EQ(std::vector<BYTE>(bullet, bullet + sizeof bullet), data);

    // Only the store file is left in the folder: no temporary files.
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_strConfig)) {
        EXPECT_EQ("registry.dat", entry.path().filename().string());
        nFiles++;
    }
    EXPECT_EQ(1, nFiles);
}

TEST_F(RegistryTest, SizesMissingValuesAndHandles) {
    HKEY hKey = CreateKey(u"Software\\A");
    SetString(hKey, u"Name", u"abcdef");

    DWORD cb = 0, dwType = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(hKey, u"Name", nullptr, &dwType, nullptr, &cb));
    EXPECT_EQ(14u, cb);
    BYTE small[4];
    cb = sizeof small;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(hKey, u"Name", nullptr, &dwType, small, &cb));
    // A buffer that is too small still gets the full size back in cb, 14 and not the 4 passed in,
    // so a caller can allocate and try again.
    EXPECT_EQ(14u, cb);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(hKey, u"Missing", nullptr, &dwType, nullptr, &cb));

    HKEY hMissing;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\B", 0, KEY_READ, &hMissing));
    // hMissing had no initial value, so the null comes from the failed open itself.
    EXPECT_EQ(nullptr, hMissing);

    // An open handle names its key across a restart.
    RegReloadStore();
    // Cleared so that the 14 below has to come from the query after the reload.
    cb = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(hKey, u"Name", nullptr, &dwType, nullptr, &cb));
    EXPECT_EQ(14u, cb);

    // Opening an existing key through create reports it as existing.
    HKEY hAgain;
    DWORD dwDisposition = 0;
    // The path is spelled in another case than at creation, so this also shows that create
    // compares key names without regard to case and makes no second key.
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\a", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &hAgain, &dwDisposition));
    EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), dwDisposition);

    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(hKey));
    // The closed handle is refused even though hAgain still has the same key open: it is the
    // handle that is checked, not the key behind it.
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(hKey));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExW(hKey, u"Name", nullptr, &dwType, nullptr, &cb));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(hAgain));
}

TEST_F(RegistryTest, EnumerateAndDelete) {
    HKEY hKey = CreateKey(u"Software\\QUORVEL\\TalWord\\SearchStr");
    SetDword(hKey, u"ItemCount", 2);
    SetString(hKey, u"0", u"첫째");
    SetString(hKey, u"1", u"second");
    // Creating Deep also creates ReplaceStr above it, which the sub-key listing below depends on.
    RegCloseKey(CreateKey(u"Software\\QUORVEL\\TalWord\\ReplaceStr\\Deep"));

    std::vector<std::u16string> names;
    WCHAR szName[64];
    for (DWORD i = 0;; i++) {
        // cch is the buffer's capacity on entry and the name's length without the null on return,
        // so it has to be set again on each pass.
        DWORD cch = 64;
        LONG lResult = RegEnumValueW(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr);
        if (lResult == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, lResult);
        EXPECT_EQ(std::u16string(szName).size(), cch);
        names.push_back(szName);
    }
    // Values are listed in the order they were set, not sorted: ItemCount comes before 0.
    EXPECT_EQ((std::vector<std::u16string>{u"ItemCount", u"0", u"1"}), names);
    DWORD cchSmall = 4;
    // ItemCount needs nine characters and a null, so a capacity of 4 is refused instead of the
    // name being cut short.
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(hKey, 0, szName, &cchSmall, nullptr, nullptr, nullptr, nullptr));

    HKEY hApp;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\QUORVEL\\TalWord", 0, KEY_READ, &hApp));
    std::vector<std::u16string> subKeys;
    for (DWORD i = 0;; i++) {
        DWORD cch = 64;
        if (RegEnumKeyExW(hApp, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subKeys.push_back(szName);
    }
    // SearchStr was created first but is listed second, so sub-keys, unlike values, do not follow
    // the order of creation.
    EXPECT_EQ((std::vector<std::u16string>{u"ReplaceStr", u"SearchStr"}), subKeys);

    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(hKey, u"0"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(hKey, u"0"));
    // A key goes with everything beneath it.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(hApp, u"ReplaceStr"));
    // Reloading here shows that both deletions reached the file and were not just made in memory.
    RegReloadStore();
    // Query reports type 0 for a value it cannot read, which is how the deleted value shows up.
    EXPECT_EQ(0u, Query(u"Software\\QUORVEL\\TalWord\\SearchStr", u"0").first);
    EXPECT_EQ(u"second", AsString(Query(u"Software\\QUORVEL\\TalWord\\SearchStr", u"1").second));
    HKEY hGone;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\QUORVEL\\TalWord\\ReplaceStr\\Deep", 0, KEY_READ,
                            &hGone));
    // The open handle of a deleted key is still a handle, but its key is gone.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(hApp, u"SearchStr"));
    DWORD dwValue = 1;
    // This error differs from the ERROR_INVALID_HANDLE of a closed handle, so a caller can tell
    // the two cases apart. Both handles still have to be closed.
    EXPECT_EQ(ERROR_KEY_DELETED,
              RegSetValueExW(hKey, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dwValue), 4));
    RegCloseKey(hKey);
    RegCloseKey(hApp);
}

// Every prefix of a store file and a file with one byte changed anywhere read as far as they are
// sound: never a crash, and whatever is read is what was written.
TEST_F(RegistryTest, DamagedFileIsReadAsFarAsItIsSound) {
    HKEY hKey = CreateKey(u"Software\\QUORVEL\\TalWord");
    for (int i = 0; i < 4; i++) {
        std::u16string strName = u"File" + std::u16string(1, static_cast<char16_t>(u'1' + i));
        SetString(hKey, strName.c_str(), u"/home/user/문서" + strName + u".zod");
    }
    RegCloseKey(hKey);
    // The intact file that the damaged variants below are built from. It holds File1 to File4, in
    // that order.
    const std::vector<BYTE> good = FileBytes();
    ASSERT_GT(good.size(), 100u);

    // Installs the bytes as the store file, reloads, and returns how many of the four values can
    // be read. A value may be lost, but one that is found must have its exact text.
    auto CheckReadable = [&](const std::vector<BYTE>& bytes) {
        WriteFile(bytes);
        RegReloadStore();
        int nFound = 0;
        for (int i = 0; i < 4; i++) {
            std::u16string strName = u"File" + std::u16string(1, static_cast<char16_t>(u'1' + i));
            auto [dwType, data] = Query(u"Software\\QUORVEL\\TalWord", strName.c_str());
            if (dwType == 0) continue;
            EXPECT_EQ(u"/home/user/문서" + strName + u".zod", AsString(data));
            nFound++;
        }
        return nFound;
    };
    // Runs from an empty file to one byte short of the whole. The count is not checked, since it
    // depends on where the cut falls; the text checks inside the lambda still apply.
    for (size_t cb = 0; cb < good.size(); cb++) {
        CheckReadable(std::vector<BYTE>(good.begin(), good.begin() + static_cast<ptrdiff_t>(cb)));
    }
    for (size_t i = 0; i < good.size(); i++) {
        std::vector<BYTE> bad = good;
        // XOR with a nonzero constant changes whatever byte is there, so no pass tests an
        // undamaged file by accident.
        bad[i] ^= 0x5A;
        CheckReadable(bad);
    }
    // A huge length in the last record loses that record only.
    std::vector<BYTE> bad = good;
    EXPECT_EQ(4, CheckReadable(good));
    // Read low byte first, the length is 0x7FFFFFFF, far beyond the few bytes that follow. The
    // four records ahead of it must still load.
    bad.insert(bad.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 2});
    EXPECT_EQ(4, CheckReadable(bad));
    EXPECT_EQ(0, CheckReadable(std::vector<BYTE>(500, 0xAB)));
    // The damaged file is kept for whoever wants to look at it.
    EXPECT_EQ(500u, std::filesystem::file_size(GetRegistryFilePath() + ".damaged"));

    // A change after reading a damaged file writes the sound part back.
    WriteFile(std::vector<BYTE>(good.begin(), good.end() - 3));
    RegReloadStore();
    hKey = CreateKey(u"Software\\QUORVEL\\TalWord");
    SetString(hKey, u"File4", u"/home/user/문서File4.zod");
    RegCloseKey(hKey);
    RegReloadStore();
    // Only File4 was set again, so finding all four shows that the rewrite carried File1 to File3
    // over from the damaged file.
    EXPECT_EQ(4, CheckReadable(FileBytes()));
}

// A store file that cannot be read is not replaced by an empty one.
TEST_F(RegistryTest, UnreadableFileIsLeftAlone) {
    std::filesystem::create_directories(m_strConfig);
    // A directory in the file's place makes reading fail whatever the permissions are, even when
    // the tests run as root.
    std::filesystem::create_directory(GetRegistryFilePath());
    RegReloadStore();
    EXPECT_NE(ERROR_SUCCESS,
              RegSetValueExW(HKEY_CURRENT_USER, u"v", 0, REG_BINARY, reinterpret_cast<const BYTE*>("ab"), 2));
    EXPECT_TRUE(std::filesystem::is_directory(GetRegistryFilePath()));
}

// When the store cannot be written the caller learns it, and memory does not claim otherwise.
TEST_F(RegistryTest, FailedWriteIsReportedAndNotKept) {
    std::filesystem::create_directories(m_strRoot + "/config");
    // With a plain file where the store's folder belongs, no store file can be created beneath it.
    std::ofstream(m_strConfig) << "not a folder";
    RegReloadStore();
    HKEY hKey = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &hKey, nullptr));
    EXPECT_EQ(nullptr, hKey);
    EXPECT_NE(ERROR_SUCCESS,
              RegSetValueExW(HKEY_CURRENT_USER, u"v", 0, REG_BINARY, reinterpret_cast<const BYTE*>("ab"), 2));
    DWORD cb = 0;
    // The value must be absent from memory too; otherwise the program would see a setting that is
    // gone after the next start.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegQueryValueExW(HKEY_CURRENT_USER, u"v", nullptr, nullptr, nullptr, &cb));
}

TEST_F(RegistryTest, OnlyARealChangeWritesTheFileAgain) {
    // The file is replaced by a new one on every write: its inode tells whether it was written.
    auto inode = [] {
        struct stat st {};
        // 0 stands for a file that is not there; the ASSERT_NE in the loop stops the test in that
        // case, so two absent files cannot pass for an unchanged one.
        return stat(GetRegistryFilePath().c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    HKEY hKey = CreateKey(u"Software\\Same");
    const DWORD seven = 7, eight = 8;
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(hKey, u"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4));
    struct Step {
        DWORD type;
        const DWORD* value;
        bool written;
    };
    // The order matters: each step is compared with the value the step before it left behind,
    // starting from the REG_DWORD 7 set above.
    const Step steps[] = {
        {REG_DWORD, &seven, false},  // the same type and bytes
        {REG_BINARY, &seven, true},  // the same bytes as another type
        {REG_BINARY, &eight, true},  // other bytes
        {REG_BINARY, &eight, false},
    };
    for (const Step& step : steps) {
        const ino_t before = inode();
        ASSERT_NE(before, ino_t(0));
        EXPECT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(hKey, u"n", 0, step.type, reinterpret_cast<const BYTE*>(step.value), 4));
        EXPECT_EQ(inode() != before, step.written) << "type " << step.type << ", value " << *step.value;
    }
    RegCloseKey(hKey);
    RegReloadStore();
    const auto [type, data] = Query(u"Software\\Same", u"n");
    EXPECT_EQ(type, DWORD(REG_BINARY));
    // The last write that changed anything was 8 as REG_BINARY, stored low byte first.
    EXPECT_EQ(data, std::vector<BYTE>({8, 0, 0, 0}));
}

}  // namespace
