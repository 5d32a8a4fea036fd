/*
 * Saves bullet tables to the application profile and checks the entries: font names, a last-used
 * number, and one binary value with two bytes for each of the first six sets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/format/bullet.h"
#include "platform/afx/win_app.h"

namespace {

struct ProfileApp : CWinApp {
    ProfileApp() : CWinApp(u"BulletProfileTest") { SetRegistryKey(u"QUORVEL\\TalWord"); }
};

std::vector<BYTE> BulletData(CWinApp& app) {
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    std::vector<BYTE> out;
    if (app.GetProfileBinary(u"Edit config", u"Bullet_data", &pData, &nBytes))
        out.assign(pData, pData + nBytes);
    // GetProfileBinary allocates the buffer with new[] and the caller frees it.
    delete[] pData;
    return out;
}

}  // namespace

TEST(BulletProfile, BuiltInBulletsAsTheProfileHoldsThem) {
    ProfileApp app;
    TLBulletArray table;
    table.AddDefaultBullets();
    table.AddDefaultNumberings();
    table.SaveUserBullets();
    // A result of 99 would show that the entry was not written.
    EXPECT_EQ(app.GetProfileInt(u"Edit config", u"강조점 입력", 99), 0u);
    for (int i = 1; i <= 5; ++i) {
        CString entry;
        entry.Format(u"BulletFont%d", i);
        EXPECT_EQ(app.GetProfileString(u"Edit config", entry), CString(u"바탕")) << i;
    }
    EXPECT_EQ(app.GetProfileString(u"Edit config", u"BulletFont6"), CString(u"WingDings"));
    // Codes are stored high byte first, but the one-byte code FC is followed by 00. The numberings
    // add nothing.
    EXPECT_EQ(BulletData(app),
              (std::vector<BYTE>{0xA1, 0xA9, 0xA1, 0xDC, 0xA1, 0xE1, 0xA2, 0xBA, 0xA2, 0xD1, 0xFC, 0x00}));
}

TEST(BulletProfile, EmptySetsAndShortTables) {
    ProfileApp app;
    TLBulletArray table;
    table.AddDefaultBullets();
    table.GetBullet(0)->Reset();  // no levels: entry 00 00 and its Latin face, empty here
    table.GetBullet(1)->m_strHanFace = u"";
    table.m_nLastUsedBullet = 3;
    table.SaveUserBullets();
    EXPECT_EQ(app.GetProfileInt(u"Edit config", u"강조점 입력", 99), 3u);
    // An empty face name is saved as 바탕.
    EXPECT_EQ(app.GetProfileString(u"Edit config", u"BulletFont1"), CString(u"바탕"));
    EXPECT_EQ(app.GetProfileString(u"Edit config", u"BulletFont2"), CString(u"바탕"));
    std::vector<BYTE> data = BulletData(app);
    ASSERT_EQ(data.size(), 12u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[1], 0);

    TLBulletArray shortTable;  // fewer than six sets: nothing is read past the end
    shortTable.SaveUserBullets();
    // Twelve zeros replace the data the first table left in the profile.
    EXPECT_EQ(BulletData(app), std::vector<BYTE>(12, 0));
}
