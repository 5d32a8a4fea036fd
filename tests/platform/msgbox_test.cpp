/*
 * Checks message boxes without showing one: which button counts as the default, what the handler
 * does when no recorder exists, and how a recorder captures boxes and beeps. A recorder takes over
 * for its lifetime and hands back to the one before it when it is destroyed. Its queued answers
 * are used first; once they run out, the default button answers.
 */
#include <gtest/gtest.h>

#include "platform/afx/msgbox.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"

TEST(MessageBox, DefaultButtonResult) {
    // The default-button flag picks a position in the box, not a meaning: the third button of
    // MB_YESNOCANCEL is Cancel, while MB_YESNO has only two, so asking for a third falls back to
    // Yes.
    struct Case {
        UINT type;
        int result;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK},  // a button the box does not have: the first
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageBoxDefaultResult(c.type), c.result) << c.type;
}

TEST(MessageBox, DefaultHandlerWritesToStderr) {
    ::testing::internal::CaptureStderr();
    // No recorder is alive here, so the line goes to stderr as UTF-8 and the second button, No, is
    // the answer.
    int result = MessageBoxW(nullptr, u"저장할까요?", u"제목", MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "제목: 저장할까요?\n");
    EXPECT_EQ(result, IDNO);
}

TEST(MessageBox, RecorderAnswersFromItsQueueAndRestoresThePreviousHandler) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        inner.QueueResult(IDNO);
        EXPECT_EQ(MessageBoxW(nullptr, u"first", u"cap", MB_YESNO), IDNO);
        // The queue held a single answer, so this box falls back to its second button.
        EXPECT_EQ(MessageBoxW(nullptr, u"second", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
        MessageBeep(MB_ICONHAND);
        MessageBeep(0xFFFFFFFF);

        ASSERT_EQ(inner.Boxes().size(), 2u);
        EXPECT_EQ(inner.Boxes()[0].text, u"first");
        EXPECT_EQ(inner.Boxes()[0].caption, u"cap");
        EXPECT_EQ(inner.Boxes()[0].type, UINT{MB_YESNO});
        EXPECT_EQ(inner.Boxes()[0].result, IDNO);
        EXPECT_EQ(inner.Boxes()[1].caption, u"");
        EXPECT_EQ(inner.Beeps(), (std::vector<UINT>{MB_ICONHAND, 0xFFFFFFFF}));
    }
    // The inner recorder is gone, so this box and the next beep reach the outer one, which must
    // have seen nothing of the earlier ones.
    EXPECT_EQ(MessageBoxW(nullptr, u"third", u"cap", MB_OK), IDOK);
    MessageBeep(0);
    ASSERT_EQ(outer.Boxes().size(), 1u);
    EXPECT_EQ(outer.Boxes()[0].text, u"third");
    EXPECT_EQ(outer.BeepCount(), 1);
}

TEST(MessageBox, AfxMessageBoxUsesTheProgramNameAsCaption) {
    MessageBoxRecorder rec;
    rec.QueueResult(IDCANCEL);
    EXPECT_EQ(AfxMessageBox(u"text", MB_OKCANCEL), IDCANCEL);
    // A number selects a string resource as the text, and the type defaults to MB_OK.
    EXPECT_EQ(AfxMessageBox(2057u), IDOK);
    EXPECT_EQ(AfxMessageBox(0xFFFFu, MB_YESNO), IDYES);  // no such string: an empty text

    ASSERT_EQ(rec.Boxes().size(), 3u);
    // The caption is expected to be string resource 1, whatever it says, so the test holds no copy
    // of the name.
    LPCWSTR name = FindResourceString(1);
    ASSERT_NE(name, nullptr);
    for (const auto& box : rec.Boxes()) EXPECT_EQ(box.caption, name);
    EXPECT_EQ(rec.Boxes()[0].text, u"text");
    EXPECT_EQ(rec.Boxes()[0].type, UINT{MB_OKCANCEL});
    EXPECT_EQ(rec.Boxes()[1].text, FindResourceString(2057));
    EXPECT_EQ(rec.Boxes()[1].type, UINT{MB_OK});
    EXPECT_EQ(rec.Boxes()[2].text, u"");
}
