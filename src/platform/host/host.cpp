/*
 * Holds the program's one current host, which HostGet creates on first use unless HostSet has
 * already installed one.
 */
#include "platform/host/host.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/headless_host.h"
#include "platform/host/sdl_host.h"
#include "platform/win/user_internal.h"

namespace {

std::unique_ptr<Host>& CurrentHost() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

std::unique_ptr<Host> HostCreateDefault() {
    const char* headless = std::getenv("TAL_HEADLESS");
    if (!(headless && std::strcmp(headless, "1") == 0))
        if (auto sdl = SdlHost::Create(800, 600)) return sdl;
    return std::make_unique<HeadlessHost>(800, 600);
}

Host& HostGet() {
    auto& host = CurrentHost();
    if (!host) host = HostCreateDefault();
    return *host;
}

// The caller owns the returned host, null if none existed. Passing null leaves no host, so the
// next HostGet creates a default one.
std::unique_ptr<Host> HostSet(std::unique_ptr<Host> host) {
    auto prev = std::move(CurrentHost());
    CurrentHost() = std::move(host);
    if (CurrentHost()) UserScreenChanged();
    return prev;
}
