/*
 * Checks the global memory blocks, the registered format names and the clipboard store that is
 * built on both. Data reaches the store as memory handles, made by one helper and read back whole
 * by two others, so the expected values include the terminating NUL. The store tests follow text
 * through its two encodings, first with the data present and then with a null handle that promises
 * it for later.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/clipboard_store.h"
#include "platform/win/codepage.h"
#include "platform/win/global_memory.h"
#include "platform/win/last_error.h"

namespace {

// A movable block's handle is not its address, so the bytes can be copied in only between lock and
// unlock. The tests hand the block to the store and do not free it themselves.
HGLOBAL Block(const void* pData, size_t cb) {
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, cb);
    std::memcpy(GlobalLock(hMem), pData, cb);
    GlobalUnlock(hMem);
    return hMem;
}

// Copies the whole block by its size, not up to a NUL, so terminators and embedded zeros show in
// comparisons.
std::string ClipboardStoreBytes(HANDLE hMem) {
    const char* p = static_cast<const char*>(GlobalLock(hMem));
    std::string bytes(p, GlobalSize(hMem));
    GlobalUnlock(hMem);
    return bytes;
}

// Copies into a string of its own rather than casting the byte pointer; an odd last byte would be
// dropped.
std::u16string Wide(HANDLE hMem) {
    std::string bytes = ClipboardStoreBytes(hMem);
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

TEST(GlobalMemory, FixedAndMovableBlocks) {
    HGLOBAL hFixed = GlobalAlloc(GPTR, 16);
    ASSERT_NE(nullptr, hFixed);
    // A fixed block's handle is its memory.
    EXPECT_EQ(hFixed, GlobalLock(hFixed));
    EXPECT_EQ(std::string(16, '\0'), ClipboardStoreBytes(hFixed));
    EXPECT_EQ(nullptr, GlobalFree(hFixed));

    HGLOBAL hMovable = GlobalAlloc(GHND, 3);
    void* p = GlobalLock(hMovable);
    ASSERT_NE(nullptr, p);
    EXPECT_NE(hMovable, p);
    EXPECT_EQ(p, GlobalLock(hMovable));
    // Two locks are held here. The first unlock leaves one and returns TRUE; the second reaches
    // zero and returns FALSE, and only the error code of ERROR_SUCCESS tells that from a failure.
    EXPECT_TRUE(GlobalUnlock(hMovable));
    EXPECT_FALSE(GlobalUnlock(hMovable));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
    EXPECT_EQ(3u, GlobalSize(hMovable));
    EXPECT_EQ(nullptr, GlobalFree(hMovable));
    // A freed handle is no block any more.
    EXPECT_EQ(hMovable, GlobalFree(hMovable));
    EXPECT_EQ(nullptr, GlobalLock(hMovable));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
    EXPECT_EQ(0u, GlobalSize(hMovable));

    // An empty block is still a block: its handle is not null, and it must be freed.
    HLOCAL hLocal = LocalAlloc(LPTR, 0);
    ASSERT_NE(nullptr, hLocal);
    EXPECT_EQ(0u, LocalSize(hLocal));
    EXPECT_EQ(nullptr, LocalFree(hLocal));
    // Within 17 bytes of the largest SIZE_T, so a size sum that wrapped around would wrongly
    // succeed with a small block.
    EXPECT_EQ(nullptr, GlobalAlloc(GMEM_FIXED, ~static_cast<SIZE_T>(0) - 16));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
}

TEST(ClipboardFormats, RegisteredNamesShareIds) {
    UINT cfData = RegisterClipboardFormatW(u"텔비나루 데이터");
    UINT cfDescriptor = RegisterClipboardFormatW(u"Object Descriptor");
    // Registered formats start at 0xC000, clear of the predefined ones such as CF_TEXT.
    EXPECT_GE(cfData, 0xC000u);
    EXPECT_GE(cfDescriptor, 0xC000u);
    EXPECT_NE(cfData, cfDescriptor);
    // Names match without regard to case, and the first spelling is the one reported below.
    EXPECT_EQ(cfDescriptor, RegisterClipboardFormatW(u"OBJECT descriptor"));
    EXPECT_EQ(cfData, RegisterClipboardFormatW(u"텔비나루 데이터"));

    WCHAR szName[64];
    EXPECT_EQ(17, GetClipboardFormatNameW(cfDescriptor, szName, 64));
    EXPECT_EQ(std::u16string(u"Object Descriptor"), szName);
    // The size counts the NUL, so 4 leaves three characters, and the return value leaves the NUL
    // out.
    EXPECT_EQ(3, GetClipboardFormatNameW(cfDescriptor, szName, 4));
    EXPECT_EQ(std::u16string(u"Obj"), szName);
    // A predefined format has no registered name.
    EXPECT_EQ(0, GetClipboardFormatNameW(CF_TEXT, szName, 64));

    EXPECT_EQ(0u, RegisterClipboardFormatW(u""));
    EXPECT_EQ(0u, RegisterClipboardFormatW(nullptr));
    EXPECT_EQ(0u, RegisterClipboardFormatW(std::u16string(256, u'x').c_str()));
}

TEST(ClipboardStore, TextIsOfferedInBothEncodings) {
    CClipboardStore store;
    const std::u16string text = u"한글 text 漢字";
    const std::string cp949 = WideToCp949(text);

    store.Empty(nullptr);
    store.SetData(CF_UNICODETEXT, Block(text.c_str(), (text.size() + 1) * 2));
    EXPECT_TRUE(store.IsFormatAvailable(CF_TEXT));
    // The stored format comes first, then the one derived from it.
    EXPECT_EQ((std::vector<UINT>{CF_UNICODETEXT, CF_TEXT}), store.Formats());
    HANDLE hText = store.GetData(CF_TEXT);
    ASSERT_NE(nullptr, hText);
    EXPECT_EQ(cp949 + '\0', ClipboardStoreBytes(hText));
    // Asking again gives the same block.
    EXPECT_EQ(hText, store.GetData(CF_TEXT));

    // New text replaces the conversion of the old.
    store.SetData(CF_UNICODETEXT, Block(u"new", 6));  // no NUL: the block's end stops the text
    // The conversion adds the NUL that the source block lacked.
    EXPECT_EQ(std::string("new") + '\0', ClipboardStoreBytes(store.GetData(CF_TEXT)));

    store.Empty(nullptr);
    store.SetData(CF_TEXT, Block(cp949.c_str(), cp949.size() + 1));
    EXPECT_EQ(text + u'\0', Wide(store.GetData(CF_UNICODETEXT)));
    EXPECT_FALSE(store.IsFormatAvailable(CF_BITMAP));
    EXPECT_EQ(nullptr, store.GetData(CF_BITMAP));
}

TEST(ClipboardStore, DelayedRendering) {
    CClipboardStore store;
    UINT cfData = RegisterClipboardFormatW(u"텔비나루 데이터");
    HWND hOwner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    store.Empty(hOwner);
    EXPECT_EQ(hOwner, store.GetOwner());
    // A null handle promises the format: it is listed as available, but GetData gives null until
    // the owner supplies a block.
    store.SetData(cfData, nullptr);
    store.SetData(CF_UNICODETEXT, nullptr);

    EXPECT_TRUE(store.IsFormatAvailable(cfData));
    EXPECT_TRUE(store.IsFormatAvailable(CF_TEXT));
    EXPECT_EQ(nullptr, store.GetData(cfData));
    EXPECT_EQ(nullptr, store.GetData(CF_TEXT));
    EXPECT_EQ(cfData, store.FormatToRender(cfData));
    // The owner promised only Unicode text, so that is what it has to be asked for when someone
    // wants CF_TEXT.
    EXPECT_EQ(static_cast<UINT>(CF_UNICODETEXT), store.FormatToRender(CF_TEXT));
    EXPECT_EQ((std::vector<UINT>{cfData, CF_UNICODETEXT}), store.DelayedFormats());

    // The owner renders the text when asked; then the converted form is there too.
    store.SetData(CF_UNICODETEXT, Block(u"가", 4));
    // 0 means that nothing is left to render for this format.
    EXPECT_EQ(0u, store.FormatToRender(CF_TEXT));
    EXPECT_EQ(std::string("\xB0\xA1") + '\0', ClipboardStoreBytes(store.GetData(CF_TEXT)));
    EXPECT_EQ((std::vector<UINT>{cfData}), store.DelayedFormats());

    DWORD dwSequence = store.GetSequenceNumber();
    store.Empty(nullptr);
    // Emptying counts as a change of the clipboard, and it drops the unfulfilled promise for
    // cfData as well.
    EXPECT_NE(dwSequence, store.GetSequenceNumber());
    EXPECT_FALSE(store.IsFormatAvailable(cfData));
    EXPECT_TRUE(store.Formats().empty());
}

}  // namespace
