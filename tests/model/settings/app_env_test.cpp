/*
 * Tests the settings object TLAppEnv: its stored layout, its defaults and its environment file.
 * Serialize puts a signature and fixed-size parts first and further objects after them, so the
 * tests reach single bytes by the part's start plus an offset within it. Reading is tried on
 * changed, cut and damaged copies of bytes the class wrote itself. Other tests cover copying
 * between two settings objects, column defaults taken from the global g_AppEnv, and path building.
 * The file test deletes and rewrites Tal99l.Env in the user configuration directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/mem_archive.h"
#include "model/format/bullet.h"
#include "model/format/dbrush.h"
#include "model/format/text_att.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/user_dirs.h"

using namespace memarchive;

namespace {

// Where each part starts in the stored bytes. The 40 bytes before kGeneral are the 22-byte
// signature and zeros; kFaces to kObjects is 64 bytes, two face names of 32. A part that changes
// size moves those after it.
const size_t kGeneral = 40, kTable = 648, kView = 900, kFaces = 1960, kObjects = 2024;

Bytes StoreEnv(TLAppEnv& env) {
    return Store([&](CArchive& ar) { env.Serialize(ar); });
}

std::string EnvPath() {
    return GetUserConfigDir() + "/Tal99l.Env";
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& b) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

TEST(AppEnv, DefaultsAsStored) {
    TLAppEnv env;
    Bytes b = StoreEnv(env);
    ASSERT_GT(b.size(), kObjects);
    const char sig[] = "Tal Environment File\x07\x1A";
    EXPECT_EQ(0, memcmp(b.data(), sig, 22));
    for (size_t i = 22; i < 40; ++i) EXPECT_EQ(0, b[i]) << i;
    EXPECT_EQ(0, memcmp(&b[kGeneral + 6], "TAL70.STY\0", 10));
    EXPECT_EQ(1, b[kGeneral + 0]);  // backup
    EXPECT_EQ(100, b[kGeneral + 264]);
    EXPECT_EQ(2, b[kGeneral + 285]);
    EXPECT_EQ(1, b[kGeneral + 598]);
    // Hanging marks ".,!?" then 0; the line-end set starts with the grave accent.
    EXPECT_EQ('.', b[kGeneral + 354]);
    // Entries are two bytes wide, so the fourth mark is at 354 + 3 * 2 = 360 and the closing 0 at
    // 362.
    EXPECT_EQ('?', b[kGeneral + 360]);
    EXPECT_EQ(0, b[kGeneral + 362]);
    EXPECT_EQ(0x60, b[kGeneral + 450]);
    EXPECT_EQ(0x808080u, DwordAt(b, kGeneral + 528));
    EXPECT_EQ(0xFFFFFFFFu, DwordAt(b, kGeneral + 572));
    EXPECT_EQ(60u, DwordAt(b, kTable + 0));
    EXPECT_EQ(63u, DwordAt(b, kTable + 24));
    EXPECT_EQ(2u, DwordAt(b, kTable + 28 + 12));
    EXPECT_EQ(1, b[kTable + 221]);
    EXPECT_EQ(100, b[kView + 2]);
    EXPECT_EQ(1, b[kView + 312]);
    // "바탕" in CP949, NUL-padded.
    const BYTE face[] = {0xB9, 0xD9, 0xC5, 0xC1, 0};
    EXPECT_EQ(0, memcmp(&b[kFaces], face, 5));
    EXPECT_EQ(0, memcmp(&b[kFaces + 32], face, 5));
    EXPECT_EQ(200, env.m_pTextAtt->m_wHanSize);
    EXPECT_EQ(18, env.m_pBullets->GetSize());
}

TEST(AppEnv, WideScreenOptions) {
    TLAppEnv env;
    const int wide[] = {306, 308, 311, 314, 315, 316};
    // The six options depend on the screen value passed in, off for 240 and on for 1024, while
    // option 305 is on even for 240.
    env.SetDefaultsForScreen(240);
    for (int at : wide) EXPECT_EQ(0, env.GetByte(at)) << at;
    EXPECT_EQ(1, env.GetByte(305));
    env.SetDefaultsForScreen(1024);
    for (int at : wide) EXPECT_EQ(1, env.GetByte(at)) << at;
}

TEST(AppEnv, RoundTripForcesSetEndsAndDropsFillBytes) {
    TLAppEnv env;
    env.SetByte(ENV_OVERWRITE, 1);
    env.m_strHanFace = u"돋움";
    env.m_pPaper->SetSize(16838, 11906);
    env.m_pColumn->m_wTop = 999;
    Bytes b = StoreEnv(env);
    // The set has 32 entries of two bytes, so the last one starts at 62. A value there leaves the
    // set without its closing 0, which reading must put back.
    b[kGeneral + 386 + 62] = 0x41;  // 32nd entry of the line-start set
    b[kTable + 124] = 0xAB;         // fill bytes
    b[kGeneral + 6 + 257] = 'X';    // unterminated style-sheet name
    // With 'X' at position 257 the name field holds no NUL up to its end. Reading ends the string
    // in that last byte, hence a length of 257.
    memset(&b[kGeneral + 6], 'Y', 257);

    TLAppEnv back;
    Loader in(b);
    back.Serialize(in.ar);
    EXPECT_EQ(1, back.GetByte(ENV_OVERWRITE));
    EXPECT_EQ(CString(u"돋움"), back.m_strHanFace);
    EXPECT_EQ(16838, back.m_pPaper->m_nWidth);
    EXPECT_EQ(999, back.m_pColumn->m_wTop);
    EXPECT_EQ(0, back.m_wLineStartSet[31]);
    EXPECT_EQ(0, back.m_byTable[124]);
    EXPECT_EQ(257, back.GetStyleSheetName().GetLength());
    // The new object already had its 18 default bullets, so 18 again means that reading replaces
    // the list and does not add to it.
    EXPECT_EQ(18, back.m_pBullets->GetSize());
}

TEST(AppEnv, TruncatedBodyThrows) {
    TLAppEnv env;
    Bytes b = StoreEnv(env);
    // The cuts fall inside the signature, inside the part at kView and inside the second face
    // name.
    for (size_t cut : {size_t(10), size_t(1000), size_t(2000)}) {
        Loader in(Bytes(b.begin(), b.begin() + long(cut)));
        TLAppEnv back;
        EXPECT_THROW(back.Serialize(in.ar), CArchiveException) << cut;
    }
}

TEST(AppEnv, FileRoundTripAndDamagedFileLeftAlone) {
    std::filesystem::remove(EnvPath());
    TLAppEnv env;
    env.SetByte(ENV_CENTRE_DRAW, 1);
    env.WriteEnv();
    ASSERT_TRUE(std::filesystem::exists(EnvPath()));

    TLAppEnv back;
    back.ReadEnv();
    EXPECT_EQ(1, back.GetByte(ENV_CENTRE_DRAW));

    // A damaged file: the built-in values, and the file stays as it was.
    Bytes damaged = ReadFileBytes(EnvPath());
    damaged.resize(1500);
    WriteFileBytes(EnvPath(), damaged);
    MessageBoxRecorder boxes;
    back.ReadEnv();
    // The earlier read left 1 in this option, so 0 shows that a failed read resets the object and
    // does not keep old or half-read values.
    EXPECT_EQ(0, back.GetByte(ENV_CENTRE_DRAW));
    EXPECT_EQ(18, back.m_pBullets->GetSize());
    EXPECT_EQ(damaged, ReadFileBytes(EnvPath()));
    std::filesystem::remove(EnvPath());
}

TEST(AppEnv, InitPaths) {
    WCHAR buf[16];
    // The result is the length without the closing NUL, 11 for this path. A buffer of 5 characters
    // is too small for it and gives 0.
    EXPECT_EQ(11, GetTalInitEnvPath(buf, 16, 1));
    EXPECT_EQ(std::u16string(u"\\Tal99l.Env"), std::u16string(buf));
    EXPECT_EQ(8, GetTalInitEnvPath(buf, 16, 0));
    EXPECT_EQ(std::u16string(u"\\Tal.ini"), std::u16string(buf));
    EXPECT_EQ(1, GetTalInitEnvPath(buf, 16, 7));
    EXPECT_EQ(0, GetTalInitEnvPath(buf, 5, 1));
    MessageBoxRecorder boxes;
    EXPECT_EQ(0, GetTalInitEnvPath(nullptr, 16, 1));
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST(AppEnv, ColumnDefaultsComeFromTheSettings) {
    ASSERT_NE(nullptr, g_AppEnv.m_pColumn);
    EXPECT_EQ(g_AppEnv.m_pColumn->m_wLeft, g_AppEnv.m_pColumn2->m_wRight);
    WORD saved = g_AppEnv.m_pColumn->m_wTop;
    g_AppEnv.m_pColumn->m_wTop = 1234;
    TLColumn first, other;
    first.LoadDefault(1);
    other.LoadDefault(0);
    // Put back before the checks, so a failed one cannot leave 1234 in the global settings for
    // later tests.
    g_AppEnv.m_pColumn->m_wTop = saved;
    EXPECT_EQ(1234, first.m_wTop);
    EXPECT_EQ(g_AppEnv.m_pColumn2->m_wTop, other.m_wTop);
}

TEST(AppEnv, CopyFromLeavesViewAndBullets) {
    TLAppEnv a, b;
    a.SetByte(ENV_SMART_PUNCT, 1);
    a.m_byView[12] = 9;
    a.m_pPaper->SetSize(1000, 2000);
    a.m_pBullets->DeleteAll();
    b.CopyFrom(a);
    EXPECT_EQ(1, b.GetByte(ENV_SMART_PUNCT));
    // 1 is b's own default: the 9 set in a is not copied, and a's emptied bullet list does not
    // empty b's.
    EXPECT_EQ(1, b.m_byView[12]);
    EXPECT_EQ(1000, b.m_pPaper->m_nWidth);
    EXPECT_EQ(18, b.m_pBullets->GetSize());
}

TEST(AppEnv, HoldsADefaultCellFillThatCopiesWithTheSettings) {
    TLAppEnv a, b;
    const TLDBrush fresh;
    EXPECT_EQ(a.m_cellFill.m_nFillKind, fresh.m_nFillKind);
    EXPECT_EQ(a.m_cellFill.m_nPattern, fresh.m_nPattern);
    EXPECT_EQ(a.m_cellFill.m_crFace, fresh.m_crFace);
    EXPECT_EQ(a.m_cellFill.m_wSteps, fresh.m_wSteps);

    a.m_cellFill.SetFillKind(FILL_PLAIN);
    a.m_cellFill.m_crFace = RGB(10, 20, 30);
    a.m_cellFill.m_colors.Add(7);
    b.CopyFrom(a);
    EXPECT_EQ(b.m_cellFill.m_nFillKind, FILL_PLAIN);
    EXPECT_EQ(b.m_cellFill.m_crFace, RGB(10, 20, 30));
    // The colour array has to arrive with its element, not just the plain fields.
    ASSERT_EQ(b.m_cellFill.m_colors.GetSize(), 1);
    EXPECT_EQ(b.m_cellFill.m_colors.GetAt(0), 7);
    // The file keeps the block's size; the fill's bytes in it stay clear.
    const Bytes stored = StoreEnv(a);
    for (size_t i = 0; i < ENV_CELL_FILL_SIZE; ++i) EXPECT_EQ(stored[kTable + ENV_CELL_FILL + i], 0) << i;
}
