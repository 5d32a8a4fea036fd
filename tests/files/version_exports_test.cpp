/*
 * Loads the built version library at run time and uses it as an outside program would, through
 * symbols looked up by name. The names are checked first, then each of the five functions is
 * called once through its pointer, and the library is closed last because the pointers are useless
 * after that.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/win/types.h"

// The shared library other programs load: its five functions by their plain names.
TEST(VersionExports, TheLibraryLoadsAndNamesItsFiveFunctions) {
    void* handle = dlopen(TAL_VERSION_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(handle) << dlerror();
    for (const char* name :
         {"ConvertZodToTal97", "GetHeaderVersion", "GetTalFileVersion", "GetTalVersion", "SetVerboseMode"})
        EXPECT_TRUE(dlsym(handle, name)) << name;
    // Names internal to the library must stay hidden, so looking up either of these two has to
    // give null.
    EXPECT_FALSE(dlsym(handle, "g_VerboseMode"));
    EXPECT_FALSE(dlsym(handle, "OpenProbeStorage"));

    // Nothing checks these casts against the library; a changed parameter list has to be changed
    // here as well.
    auto pGetTalVersion = reinterpret_cast<int (*)(int, LPWSTR, int)>(dlsym(handle, "GetTalVersion"));
    auto pGetHeaderVersion = reinterpret_cast<int (*)(const char*)>(dlsym(handle, "GetHeaderVersion"));
    auto pGetTalFileVersion = reinterpret_cast<int (*)(LPCWSTR)>(dlsym(handle, "GetTalFileVersion"));
    auto pConvert = reinterpret_cast<int (*)(LPCWSTR, LPCWSTR)>(dlsym(handle, "ConvertZodToTal97"));
    auto pSetVerboseMode = reinterpret_cast<void (*)(int, HWND)>(dlsym(handle, "SetVerboseMode"));
    ASSERT_TRUE(pGetTalVersion && pGetHeaderVersion && pGetTalFileVersion && pConvert && pSetVerboseMode);
    WCHAR buffer[32];
    EXPECT_EQ(1, pGetTalVersion(6, buffer, 32));
    EXPECT_EQ(u"텔비나루 95/4.5", std::u16string(buffer));
    EXPECT_EQ(2, pGetHeaderVersion(std::string("QZB\0", 4).append(40, ' ').data()));
    EXPECT_EQ(-1, pGetTalFileVersion(u"/no/such/file.zod"));
    EXPECT_EQ(-3, pConvert(u"/no/such/file.zod", u""));
    pSetVerboseMode(0, nullptr);
    dlclose(handle);
}
