/*
 * Sets up a process in which nothing waits for a user, and ends it when a check fails. Both set-up
 * functions hang their work on function-local statics, so later calls find it done.
 */
#include "support/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "res/resources.h"
#include "shell/services.h"

void FuzzInit() {
    static const bool s_bDone = [] {
        HostSet(std::make_unique<HeadlessHost>(800, 600));
        TalLoadResources();
        InstallServices();
        SetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT type) { return MessageBoxDefaultResult(type); });
        return true;
    }();
    (void)s_bDone;
}

const std::string& FuzzScratchFolder() {
    static const std::string s_folder = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "talfuzz-XXXXXX").string();
        // mkdtemp writes over the X's in place, so the same string then names the folder.
        FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
        return folder;
    }();
    // Registered after s_folder is built: exit handlers run in reverse order, so the folder is
    // removed while the string naming it still exists.
    static const bool s_bRemoved = [] {
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(s_folder, ec);
        });
        return true;
    }();
    (void)s_bRemoved;
    return s_folder;
}

void FuzzFail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}
