/*
 * Owns the current host and creates it lazily through the installed factory, unless HostSet has
 * put one in place. A new host is told the input mode on either path.
 */
#include "platform/win/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/user_internal.h"

namespace {

std::unique_ptr<Host>& CurrentHost() {
    static std::unique_ptr<Host> host;
    return host;
}

std::unique_ptr<Host> (*g_pfnDefaultHost)() = nullptr;

}  // namespace

void HostSetDefaultFactory(std::unique_ptr<Host> (*factory)()) {
    g_pfnDefaultHost = factory;
}

Host& HostGet() {
    auto& host = CurrentHost();
    if (!host) {
        if (!g_pfnDefaultHost) {
            std::fprintf(stderr, "a window was needed before the host factory was installed\n");
            std::abort();
        }
        host = g_pfnDefaultHost();
        if (host) ImeShowModeOn(*host);
    }
    return *host;
}

std::unique_ptr<Host> HostSet(std::unique_ptr<Host> host) {
    auto prev = std::move(CurrentHost());
    CurrentHost() = std::move(host);
    if (CurrentHost()) {
        ImeShowModeOn(*CurrentHost());
        // Comes after the swap, so code reached from here gets the new host from HostGet.
        UserScreenChanged();
    }
    return prev;
}
