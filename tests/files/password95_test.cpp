// The password of 95/4.5 documents: its stored form and key, and the two attempts of the prompt,
// answered through the dialog's own controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "files/password95.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

namespace {

// The stored form of a password, NUL-terminated.
std::vector<BYTE> Stored95(const char* text) {
    std::vector<BYTE> out(10, 0);
    BYTE key = 0;
    EXPECT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>(text), int(std::string(text).size()), out.data(),
                               &key),
              1);
    return out;
}

// Types text into the prompt's edit and presses OK, in the dialog the driver is given.
void TypeAndConfirm(HWND hDlg, const char16_t* text) {
    SetDlgItemTextW(hDlg, IDC_PASSWORD95_EDIT, text);
    DialogDriver::Click(GetDlgItem(hDlg, IDOK));
}

// The texts one after the other, each once the one before has been handled; "" cancels.
void Answer(HWND hDlg, std::vector<std::u16string> texts, size_t i) {
    if (i >= texts.size()) return;
    if (texts[i].empty()) {
        DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL));
        return;
    }
    TypeAndConfirm(hDlg, texts[i].c_str());
    DialogDriver::Then([hDlg, texts, i] { Answer(hDlg, texts, i + 1); });
}

}  // namespace

TEST(Password95, StoredFormAndKey) {
    std::vector<BYTE> out(10, 0);
    BYTE key = 0;
    ASSERT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>("abcd"), 4, out.data(), &key), 1);
    EXPECT_EQ(out, (std::vector<BYTE>{0x3C, 0x3A, 0x38, 0x36, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(key, 0x8A);
    EXPECT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>("abc"), 3, out.data(), &key), 0);
    EXPECT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>(""), 4, out.data(), &key), 0);
    EXPECT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>("abcd"), 4, nullptr, &key), 0);
    // Never more than nine bytes, whatever length is asked.
    std::vector<BYTE> nine(11, 0xEE);
    nine[9] = 0;
    ASSERT_EQ(EncodePassword95(reinterpret_cast<const BYTE*>("abcdefghijkl"), 12, nine.data(), &key), 1);
    EXPECT_EQ(nine[9], 0);
    EXPECT_EQ(nine[10], 0xEE);
}

TEST(Password95, PromptAllowsTwoAttempts) {
    const std::u16string kRetry = u"암호가 틀립니다.\n대소문자에 주의하여 다시한번 입력하십시오.";
    const std::u16string kLength = u"암호는 4자 이상 10자 미만으로 입력해야 합니다.";
    struct Case {
        const char* name;
        std::vector<std::vector<std::u16string>> attempts;  // texts typed per dialog; "" cancels
        int result;
        BYTE key;
        std::vector<std::u16string> boxes;
    };
    const Case cases[] = {
        {"right", {{u"abcd"}}, 1, 0x8A, {}},
        {"cancel", {{u""}}, 0, 0, {}},
        {"right on the second", {{u"abce"}, {u"abcd"}}, 1, 0x8A, {kRetry}},
        {"case differs", {{u"ABCD"}, {u"abcD"}}, 0, 0, {kRetry, u"암호가 틀립니다."}},
        {"cancel on the second", {{u"xxxx"}, {u""}}, 0, 0, {kRetry}},
        {"too short, too long", {{u"abc", u"abcdefghij", u"abcd"}}, 1, 0x8A, {kLength, kLength}},
    };
    const std::vector<BYTE> stored = Stored95("abcd");
    for (const Case& c : cases) {
        ScopedHost host{640, 480};
        MessageBoxRecorder boxes;
        DialogDriver driver;
        for (const auto& texts : c.attempts) driver.Queue([texts](HWND hDlg) { Answer(hDlg, texts, 0); });
        BYTE key = 0;
        EXPECT_EQ(AskPassword95(stored.data(), &key), c.result) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        std::vector<std::u16string> shown;
        for (const auto& b : boxes.Boxes()) shown.push_back(b.text);
        EXPECT_EQ(shown, c.boxes) << c.name;
        EXPECT_EQ(driver.Pending(), 0) << c.name;
    }
    BYTE key = 0;
    EXPECT_EQ(AskPassword95(nullptr, &key), 0);
}
