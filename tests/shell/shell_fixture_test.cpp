#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"

// The fixture itself: a script whose program ends before its last step fails the test, so checks
// that never ran cannot pass.
using ShellScript = ShellFixture;

TEST_F(ShellScript, AStepTheProgramNeverReachedFailsTheRun) {
    bool lateStepRan = false;
    Then([&] {
        ASSERT_NE(Frame(), nullptr);
        Frame()->PostMessage(WM_CLOSE);
    });
    Then([&] { lateStepRan = true; });
    Then([&] { lateStepRan = true; });
    EXPECT_NONFATAL_FAILURE(Run(), "2 step(s) of the script never ran: the program ended early");
    EXPECT_FALSE(lateStepRan);

    // The script is empty again: the next run of the same fixture starts clean and passes.
    bool ran = false;
    Then([&] { ran = true; });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ran);
}

TEST_F(ShellScript, StepsOfAProgramThatNeverStartedFailTheRun) {
    bool ran = false;
    Then([&] { ran = true; });
    // A shell command the program does not carry out ends its start.
    EXPECT_NONFATAL_FAILURE(Run({u"/dde"}),
                            "1 step(s) of the script never ran: the program ended before it started");
    EXPECT_FALSE(Started());
    EXPECT_FALSE(ran);
}

// A changed document asks to be saved as the program closes; the headless run answers no file, so
// the program ends when its loop runs dry and its windows close after it. The next run of the same
// test still runs its script.
TEST_F(ShellScript, ARunAfterAProgramThatClosedAfterItsLoopRunsItsScript) {
    Then([] {
        InputKey('A', TRUE);
        InputKey('A', FALSE);
    });
    EXPECT_EQ(Run(), 0);
    bool ran = false;
    Then([&] { ran = true; });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ran);
}
