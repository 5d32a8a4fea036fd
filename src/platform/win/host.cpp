#include "platform/win/host.h"

#include "platform/win/user_internal.h"

namespace {

std::unique_ptr<Host>& CurrentHost() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

Host& HostGet() {
    auto& host = CurrentHost();
    if (!host) host = HostCreateDefault();
    return *host;
}

std::unique_ptr<Host> HostSet(std::unique_ptr<Host> host) {
    auto prev = std::move(CurrentHost());
    CurrentHost() = std::move(host);
    if (CurrentHost()) UserScreenChanged();
    return prev;
}
