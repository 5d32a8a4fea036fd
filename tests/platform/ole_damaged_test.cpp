// Damaged and hostile compound files are refused with an error result: no crash, hang or huge
// allocation (these tests run under the sanitizers).
#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "common/ole_test_support.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/glib_messages.h"

using namespace oletest;

namespace {

// Just enough of the file layout to aim damage at a chosen structure.
class Image {
  public:
    explicit Image(std::string bytes) : m_bytes(std::move(bytes)) {}

    // Reads a little-endian 32-bit value. The bytes are taken as unsigned so that those from 0x80
    // up do not spread their sign, and the top one is widened before the shift so that it cannot
    // run into an int's sign bit. The offset must leave four bytes before the end.
    uint32_t Get(size_t nOffset) const {
        const auto* p = (const unsigned char*)m_bytes.data() + nOffset;
        return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
    }
    void Set(size_t nOffset, uint32_t nValue) {
        for (int i = 0; i < 4; i++) m_bytes[nOffset + i] = (char)(nValue >> (8 * i));
    }
    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 2 at 1536.
    static size_t Sector(uint32_t n) { return 512 + (size_t)n * 512; }
    // Finds the place in the FAT that names the sector after n. A FAT sector holds 128 slots of
    // four bytes, and the header lists the FAT sectors from 0x4C on. For n = 130 that is the
    // second listed sector, at byte 8. Only FAT sectors listed in the header itself are covered,
    // which is plenty for the small sample.
    size_t FatSlot(uint32_t n) const { return Sector(Get(0x4C + 4 * (n / 128))) + n % 128 * 4; }
    uint32_t Next(uint32_t n) const { return Get(FatSlot(n)); }
    // Entries are 128 bytes, four to a sector, and the directory's sectors form a chain like a
    // stream's. Entry 6 is therefore one link along, at byte 256 of that sector.
    size_t EntryOffset(uint32_t nEntry) const {
        uint32_t nSector = Get(0x30);
        for (uint32_t i = 0; i < nEntry / 4; i++) nSector = Next(nSector);
        return Sector(nSector) + nEntry % 4 * 128;
    }
    // Compares bare names in file order and ignores which storage an entry is in, so "Inner" finds
    // "Sub/Inner". The loop ends only on a match, so the name must exist in the image.
    uint32_t FindEntry(const std::u16string& strName) const {
        for (uint32_t nEntry = 0;; nEntry++) {
            size_t nOffset = EntryOffset(nEntry);
            std::u16string strEntry;
            for (size_t i = 0; m_bytes[nOffset + i] || m_bytes[nOffset + i + 1]; i += 2)
                strEntry.push_back((WCHAR)((unsigned char)m_bytes[nOffset + i] |
                                           (unsigned char)m_bytes[nOffset + i + 1] << 8));
            if (strEntry == strName) return nEntry;
        }
    }
    // For a stream below the 4096-byte cutoff, such as "Small", this number counts mini sectors
    // and not the file's sectors.
    uint32_t StartOf(const std::u16string& strName) const {
        return Get(EntryOffset(FindEntry(strName)) + 0x74);
    }

    // Open to the damage functions, some of which change a single byte where Set would overwrite
    // four.
    std::string m_bytes;
};

// The sizes choose the storage: 8192 and 5000 bytes get ordinary sector chains, 16 sectors in the
// case of "Big", while 100 bytes go into the mini stream. The empty stream is there for the cases
// that give it a chain it should not have.
const Tree kTree = {{"Big", Pattern(8192, 1)},
                    {"Small", Pattern(100, 2)},
                    {"Sub", kStorage},
                    {"Sub/Inner", Pattern(5000, 3)},
                    {"Empty", ""}};

std::string MakeSample(const ScratchDir& dir) {
    EXPECT_EQ(CreateFileWithTree(dir.Name("sample.zod"), kTree), S_OK);
    return ReadBytes(dir.Path("sample.zod"));
}

// Reads every stream and not just the directory, so damage that only shows up in a stream's data
// is met as well.
HRESULT OpenAndReadAll(const ScratchDir& dir, const std::string& bytes) {
    WriteBytes(dir.Path("damaged.zod"), bytes);
    Tree tree;
    return ReadFileTree(dir.Name("damaged.zod"), tree);
}

}  // namespace

TEST(OleDamaged, TruncatedAtAnySectorBoundaryIsRefused) {
    ScratchDir dir;
    std::string bytes = MakeSample(dir);
    ASSERT_EQ(bytes.size() % 512, 0u);
    // The loop stops before the full size, because the complete file is valid.
    for (size_t cb = 0; cb < bytes.size(); cb += 512) {
        HRESULT hr = OpenAndReadAll(dir, bytes.substr(0, cb));
        EXPECT_TRUE(FAILED(hr)) << "truncated to " << cb;
    }
    // Shorter than the 512-byte header, so it is refused as a header error and not as a corrupt
    // document.
    EXPECT_EQ(OpenAndReadAll(dir, bytes.substr(0, 300)), STG_E_INVALIDHEADER);
}

TEST(OleDamaged, BrokenStructuresAreRefused) {
    ScratchDir dir;
    const Image sample(MakeSample(dir));
    // Each case changes one structure of a valid image and names the exact error expected. Offsets
    // added to an entry are fields of its directory record: 0x74 is the start of its chain, 0x78
    // its size, 0x44 and 0x48 its links to neighbouring entries. Offsets used alone lie in the
    // header.
    struct {
        const char* pszWhat;
        std::function<void(Image&)> damage;
        HRESULT hr;
    } cases[] = {
        {"FAT cycle",
         [](Image& im) {
             uint32_t nFirst = im.StartOf(u"Big");
             // The third sector's slot is pointed back at the first, making a ring of three that a
             // reader following the chain without a limit would never leave.
             im.Set(im.FatSlot(im.Next(im.Next(nFirst))), nFirst);
         },
         STG_E_DOCFILECORRUPT},
        {"chain into itself", [](Image& im) { im.Set(im.FatSlot(im.StartOf(u"Big")), im.StartOf(u"Big")); },
         STG_E_DOCFILECORRUPT},
        {"chain beyond the file", [](Image& im) { im.Set(im.FatSlot(im.StartOf(u"Big")), 0x00FFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"stream larger than its chain",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Big")) + 0x78, 0x7FFFFFF0); },
         STG_E_DOCFILECORRUPT},
        {"mini stream larger than its chain",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Small")) + 0x78, 4000); },
         STG_E_DOCFILECORRUPT},
        {"mini stream container beyond the file",
         [](Image& im) { im.Set(im.EntryOffset(0) + 0x78, 0x10000000); }, STG_E_DOCFILECORRUPT},
        {"two streams share sectors",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Inner")) + 0x74, im.StartOf(u"Big")); },
         STG_E_DOCFILECORRUPT},
        {"empty stream's chain outside the table",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Empty")) + 0x74, 0x14000014); },
         STG_E_DOCFILECORRUPT},
        {"empty stream's chain in another stream's sectors",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Empty")) + 0x74, im.StartOf(u"Small")); },
         STG_E_DOCFILECORRUPT},
        {"empty stream's chain starts at a free slot",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Empty")) + 0x74, 0xFFFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"directory loops back to a parent",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Inner")) + 0x44, im.FindEntry(u"Sub")); },
         STG_E_DOCFILECORRUPT},
        {"directory link out of range",
         [](Image& im) { im.Set(im.EntryOffset(im.FindEntry(u"Big")) + 0x48, 0x7FFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"entry of no kind", [](Image& im) { im.m_bytes[im.EntryOffset(im.FindEntry(u"Small")) + 0x42] = 0; },
         STG_E_DOCFILECORRUPT},
        {"name the storage API refuses",
         [](Image& im) { im.m_bytes[im.EntryOffset(im.FindEntry(u"Small"))] = '!'; }, STG_E_DOCFILECORRUPT},
        {"name without terminator",
         [](Image& im) { im.m_bytes[im.EntryOffset(im.FindEntry(u"Small")) + 0x40] = 4; },
         STG_E_DOCFILECORRUPT},
        {"mini FAT count disagrees with its chain", [](Image& im) { im.Set(0x40, 0); }, STG_E_DOCFILECORRUPT},
        {"FAT count beyond the file", [](Image& im) { im.Set(0x2C, 0xFFFFFFFF); }, STG_E_DOCFILECORRUPT},
        {"DIFAT count beyond the file", [](Image& im) { im.Set(0x48, 0xFFFFFFFF); }, STG_E_DOCFILECORRUPT},
        {"directory chain beyond the file", [](Image& im) { im.Set(0x30, 0x7FFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"4096-byte sectors", [](Image& im) { im.m_bytes[0x1E] = 12; }, STG_E_INVALIDHEADER},
        {"mini cutoff", [](Image& im) { im.Set(0x38, 0xFFFFFFFF); }, STG_E_INVALIDHEADER},
        {"signature", [](Image& im) { im.m_bytes[0] = 'M'; }, STG_E_FILEALREADYEXISTS},
    };
    // The undamaged image must read well first; otherwise the refusals below would prove nothing.
    EXPECT_EQ(OpenAndReadAll(dir, sample.m_bytes), S_OK);
    for (const auto& test : cases) {
        // A fresh copy for each case, so damage does not add up.
        Image image = sample;
        test.damage(image);
        testing::internal::CaptureStderr();
        EXPECT_EQ(OpenAndReadAll(dir, image.m_bytes), test.hr) << test.pszWhat;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << test.pszWhat;
    }
}

// libgsf's and GLib's complaints never reach the terminal; one during a read marks the read.
TEST(OleDamaged, GLibMessagesAreTheProgramsOwn) {
    // Has to come first: the message handling under test is expected to be in place from here on.
    StgInitGsf();
    testing::internal::CaptureStderr();
    // No watch is alive, yet the warning must still be kept off stderr.
    g_log("libgsf:msole", G_LOG_LEVEL_WARNING, "outside a read");
    {
        CGLibMessageWatch outer;
        {
            CGLibMessageWatch inner;
            // Below warning level, so it is swallowed without marking the watch.
            g_log("libgsf:msole", G_LOG_LEVEL_MESSAGE, "not a warning");
            EXPECT_FALSE(inner.Warned());
            // Structured messages do not pass through the handlers that g_log uses, so this route
            // is checked separately.
            g_log_structured("GLib", G_LOG_LEVEL_WARNING, "MESSAGE", "structured");
            EXPECT_TRUE(inner.Warned());
        }
        // A warning marks the enclosing watch too, and the end of the inner one must not erase
        // that.
        EXPECT_TRUE(outer.Warned());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(OleDamaged, RandomDamageNeverCrashes) {
    ScratchDir dir;
    const std::string sample = MakeSample(dir);
    // A fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    testing::internal::CaptureStderr();
    for (int nRound = 0; nRound < 300; nRound++) {
        std::string bytes = sample;
        int nBytes = 1 + (int)(random() % 8);
        for (int i = 0; i < nBytes; i++) {
            // Mostly the header and the tables at the end, where a change matters most.
            size_t nOffset = random() % 2 ? random() % 512 : bytes.size() - 1 - random() % 2048;
            // The offset is either within the first 512 bytes or among the last 2048. The sample
            // holds over 13,000 bytes of stream data, so the subtraction cannot run below zero.
            bytes[nOffset] = (char)random();
        }
        HRESULT hr = OpenAndReadAll(dir, bytes);
        // Success is allowed, since a changed byte may land in stream data or happen to keep its
        // old value. What counts is that no other error code appears.
        EXPECT_TRUE(hr == S_OK || hr == STG_E_DOCFILECORRUPT || hr == STG_E_INVALIDHEADER ||
                    hr == STG_E_FILEALREADYEXISTS)
            << std::hex << hr;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
