// The password digest and the prompt that asks for it when a protected document is loaded. The
// digests are frozen: documents already keyed with them must keep opening.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "files/password.h"
#include "platform/win/codepage.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

namespace {

using Digest = std::array<BYTE, 8>;

std::string Cp949(const std::u16string& text) {
    return WideToCp949(text);
}

// 256 syllables from 가 on, most of them outside KS X 1001: the longest password, 512 bytes.
std::u16string LongestHangul() {
    std::u16string text;
    for (int i = 0; i < 256; ++i) text += char16_t(0xAC00 + i);
    return text;
}

struct DigestCase {
    std::u16string password;
    Digest digest;
    BYTE check;
};

const DigestCase kTelbi = {u"텔비나루", {0xEF, 0xE6, 0x47, 0xB1, 0xDD, 0xD5, 0x90, 0x2C}, 0x4B};

std::vector<DigestCase> FrozenCases() {
    return {
        {u"abcd", {0x70, 0xFD, 0x3C, 0xC5, 0x89, 0xF0, 0x86, 0x9D}, 0x16},
        kTelbi,
        {LongestHangul(), {0xFD, 0x67, 0x49, 0x66, 0x9E, 0xC7, 0x29, 0xDF}, 0x1A},
    };
}

}  // namespace

TEST(PasswordDigest, FrozenVectors) {
    for (const DigestCase& c : FrozenCases()) {
        const std::string bytes = Cp949(c.password);
        const auto* p = reinterpret_cast<const BYTE*>(bytes.data());
        // Whatever the buffers held before, the same password gives the same digest.
        for (BYTE fill : {BYTE(0x00), BYTE(0xFF)}) {
            Digest digest;
            digest.fill(fill);
            BYTE check = BYTE(~fill);
            ASSERT_TRUE(ComputeDigest(p, int(bytes.size()), digest.data(), &check));
            EXPECT_EQ(digest, c.digest) << bytes.size() << " bytes";
            EXPECT_EQ(check, c.check) << bytes.size() << " bytes";
        }
        EXPECT_TRUE(CheckPassword(p, int(bytes.size()), c.check));
        EXPECT_FALSE(CheckPassword(p, int(bytes.size()), BYTE(c.check + 1)));
        EXPECT_TRUE(ComparePassword(p, int(bytes.size()), c.digest.data()));
        Digest other = c.digest;
        other[7] ^= 1;
        EXPECT_FALSE(ComparePassword(p, int(bytes.size()), other.data()));
        EXPECT_FALSE(CompareDigest(c.digest.data(), other.data()));
    }
    EXPECT_EQ(Cp949(LongestHangul()).size(), 512u);
}

TEST(PasswordDigest, ShortOrMissingInputGivesNoDigest) {
    const BYTE abcd[] = {'a', 'b', 'c', 'd'};
    Digest digest;
    digest.fill(0x77);
    BYTE check = 0x77;
    EXPECT_FALSE(ComputeDigest(abcd, 3, digest.data(), &check));
    EXPECT_FALSE(ComputeDigest(abcd, 0, digest.data(), &check));
    EXPECT_FALSE(ComputeDigest(nullptr, 4, digest.data(), &check));
    EXPECT_FALSE(ComputeDigest(abcd, 4, nullptr, &check));
    EXPECT_EQ(digest, (Digest{0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}));
    EXPECT_EQ(check, 0x77);
    // Three Hangul syllables are six bytes, enough for the digest; the dialog refuses them first.
    EXPECT_TRUE(
        ComputeDigest(reinterpret_cast<const BYTE*>(Cp949(u"가나다").data()), 6, digest.data(), nullptr));
    EXPECT_FALSE(CheckPassword(abcd, 3, 0));
    EXPECT_FALSE(ComparePassword(abcd, 3, digest.data()));
}

namespace {

// A prompt for the password of a document keyed with "텔비나루", answered by scripts.
class PasswordPrompt : public ::testing::Test {
  protected:
    PasswordPrompt() { m_digest.fill(0xEE); }

    // The dialog of the next attempt gets text in its edit, then OK is pressed.
    void Answer(const std::u16string& text) {
        m_driver.Queue([text](HWND hDlg) {
            SetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, text.c_str());
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
    }

    BOOL Prompt(const std::function<BOOL(const BYTE*)>& accept = {}) {
        return PromptPassword(m_digest.data(), kTelbi.check, accept);
    }

    void ExpectBoxes(const std::vector<std::u16string>& texts) {
        ASSERT_EQ(m_boxes.Boxes().size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const MessageBoxRecorder::Box& box = m_boxes.Boxes()[i];
            EXPECT_EQ(box.text, texts[i]) << i;
            EXPECT_EQ(box.caption, u"암호 오류") << i;
            EXPECT_EQ(box.type & MB_ICONMASK,
                      box.text == kMismatch ? UINT(MB_ICONEXCLAMATION) : UINT(MB_ICONINFORMATION))
                << i;
        }
    }

    static constexpr const char16_t* kMismatch = u"암호가 일치하지 않습니다.";
    static constexpr const char16_t* kTooShort = u"암호는 최소 4자 이상이어야 합니다.";
    const Digest kUnset = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};

    ScopedHost m_host{640, 480};
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    Digest m_digest;
};

}  // namespace

TEST_F(PasswordPrompt, ThreeWrongPasswordsGiveUpAndLeaveTheDigest) {
    for (const char16_t* wrong : {u"텔비나라", u"abcd", u"TELBI"}) Answer(wrong);
    EXPECT_FALSE(Prompt());
    EXPECT_EQ(m_digest, kUnset);
    EXPECT_EQ(m_driver.Started(), 3);
    ExpectBoxes({kMismatch, kMismatch, kMismatch});
}

TEST_F(PasswordPrompt, CancelEndsAtOnce) {
    m_driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
    Answer(kTelbi.password);
    EXPECT_FALSE(Prompt());
    EXPECT_EQ(m_digest, kUnset);
    EXPECT_EQ(m_driver.Started(), 1);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The second dialog is the first one shown again: its texts, an empty edit of 256 characters.
TEST_F(PasswordPrompt, RightPasswordOnTheSecondAttemptSetsTheDigest) {
    Answer(u"wrong password");
    std::u16string caption, prompt, edit;
    LRESULT nLimit = 0;
    m_driver.Queue([&](HWND hDlg) {
        WCHAR text[300];
        GetWindowTextW(hDlg, text, 300);
        caption = text;
        GetDlgItemTextW(hDlg, IDC_PASSWORD_PROMPT, text, 300);
        prompt = text;
        GetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, text, 300);
        edit = text;
        nLimit = SendDlgItemMessageW(hDlg, IDC_PASSWORD_EDIT, EM_GETLIMITTEXT, 0, 0);
        SetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, kTelbi.password.c_str());
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    EXPECT_TRUE(Prompt());
    EXPECT_EQ(m_digest, kTelbi.digest);
    EXPECT_EQ(m_driver.Started(), 2);
    ExpectBoxes({kMismatch});
    EXPECT_EQ(caption, u"암호");
    EXPECT_EQ(prompt, u"암호를 입력하십시오.\n대소문자키와 한글키를 주의하십시오.");
    EXPECT_EQ(edit, u"");
    EXPECT_EQ(nLimit, 256);
}

// Three syllables are refused in the dialog, which stays open; that is no attempt, so two wrong
// answers later the third dialog still comes.
TEST_F(PasswordPrompt, ThreeSyllablesAreRefusedInTheDialogWithoutCountingAnAttempt) {
    bool bStillOpen = false;
    m_driver.Queue([&](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, u"텔비나");
        SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        bStillOpen = IsWindowVisible(hDlg);
        SetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, u"텔비나라");
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    Answer(u"텔비나라");
    Answer(kTelbi.password);
    EXPECT_TRUE(Prompt());
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_digest, kTelbi.digest);
    EXPECT_EQ(m_driver.Started(), 3);
    ExpectBoxes({kTooShort, kMismatch, kMismatch});
}

// A password whose check byte matches may still be the wrong one; the caller's test refuses it
// like any wrong password.
TEST_F(PasswordPrompt, MatchingCheckByteRefusedByTheCallerCountsAsWrong) {
    std::vector<Digest> offered;
    for (int i = 0; i < 3; ++i) Answer(kTelbi.password);
    EXPECT_FALSE(Prompt([&](const BYTE* candidate) {
        offered.emplace_back();
        std::copy(candidate, candidate + 8, offered.back().begin());
        return FALSE;
    }));
    EXPECT_EQ(m_digest, kUnset);
    EXPECT_EQ(offered, std::vector<Digest>(3, kTelbi.digest));
    ExpectBoxes({kMismatch, kMismatch, kMismatch});

    // Accepted: the digest is the one offered.
    m_boxes.Clear();
    Answer(kTelbi.password);
    EXPECT_TRUE(Prompt([](const BYTE*) { return TRUE; }));
    EXPECT_EQ(m_digest, kTelbi.digest);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The longest password goes through the dialog whole, as code page 949 bytes.
TEST_F(PasswordPrompt, LongestHangulPasswordOpens) {
    const DigestCase longest = FrozenCases()[2];
    Answer(longest.password);
    EXPECT_TRUE(PromptPassword(m_digest.data(), longest.check));
    EXPECT_EQ(m_digest, longest.digest);
}
