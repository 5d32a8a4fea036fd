/*
 * Checks how the configuration folder follows from XDG_CONFIG_HOME and HOME: an absolute
 * XDG_CONFIG_HOME wins, while a relative or unset one gives way to .config under HOME. EnvScope
 * changes a variable for one scope and then puts back its former state, set or unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win/user_dirs.h"

namespace {

struct EnvScope {
    EnvScope(const char* name, const char* value) : m_name(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(UserDirs, ConfigFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::u16string expected;
    } cases[] = {
        {"/x/cfg", "/home/u", u"/x/cfg/talword"},
        {nullptr, "/home/u", u"/home/u/.config/talword"},
        {"relative", "/home/u", u"/home/u/.config/talword"},
        {"", nullptr, u""},
    };
    for (const Case& c : cases) {
        EnvScope xdg("XDG_CONFIG_HOME", c.xdg);
        EnvScope home("HOME", c.home);
        EXPECT_EQ(GetUserConfigDir(), c.expected);
    }
    EnvScope xdg("XDG_CONFIG_HOME", nullptr);
    EnvScope home("HOME", nullptr);
    // With neither variable set there is no path to create.
    EXPECT_FALSE(CreateUserConfigDir());
}
