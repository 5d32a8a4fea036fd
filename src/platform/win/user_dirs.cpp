#include "platform/win/user_dirs.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>

#include "platform/win/utf.h"

namespace {

std::string ConfigDirUtf8() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/talword";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/talword";
    return std::string();
}

}  // namespace

std::u16string GetUserConfigDir() {
    return Utf8ToUtf16(ConfigDirUtf8());
}

bool CreateUserConfigDir() {
    std::string dir = ConfigDirUtf8();
    if (dir.empty()) return false;
    for (size_t pos = dir.find('/', 1);; pos = dir.find('/', pos + 1)) {
        std::string part = pos == std::string::npos ? dir : dir.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
