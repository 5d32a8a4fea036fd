#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/win/scoped_override.h"

namespace {

int g_nFlag = 0;

// Sets the flag for the scope and leaves it by the way given.
int Leave(int how) {
    const ScopedOverride flag(g_nFlag, 7);
    if (how == 1) return g_nFlag;  // an early return
    if (how == 2) throw std::runtime_error("leaving");
    return g_nFlag + 1;
}

}  // namespace

// However the scope is left, the value from before it comes back; nested scopes unwind in order,
// and the form without a value puts back what the scope changed by hand.
TEST(ScopedOverride, TheOldValueComesBackOnEveryWayOut) {
    g_nFlag = 3;
    EXPECT_EQ(Leave(0), 8);
    EXPECT_EQ(g_nFlag, 3);
    EXPECT_EQ(Leave(1), 7);
    EXPECT_EQ(g_nFlag, 3);
    EXPECT_THROW(Leave(2), std::runtime_error);
    EXPECT_EQ(g_nFlag, 3);
    {
        const ScopedOverride outer(g_nFlag, 1);
        {
            const ScopedOverride inner(g_nFlag, 2);
            EXPECT_EQ(g_nFlag, 2);
        }
        EXPECT_EQ(g_nFlag, 1);
        const ScopedOverride kept(g_nFlag);
        g_nFlag = 9;
    }
    EXPECT_EQ(g_nFlag, 3);
}
