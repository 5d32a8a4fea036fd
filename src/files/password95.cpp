/*
 * Asks for the password of a protected document, at most twice, and compares it in coded form, so
 * the stored password is not decoded. The dialog limits the typed length, AskPassword95 turns the
 * text into CP949 bytes, and EncodePassword95 yields both the bytes to compare and the one-byte
 * key. A counter at file scope outlives the dialogs and tells callers whether a prompt ended
 * without a password.
 */
#include "files/password95.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/afx/dlg_data.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "res/dialog_ids.h"

namespace {

const int kPassword95MinChars = 4;
const int kPassword95MaxChars = 9;

int g_nPassword95Refusals = 0;

int RefusePassword95() {
    ++g_nPassword95Refusals;
    return 0;
}

}  // namespace

TLDlgPassword95::TLDlgPassword95(CWnd* pParentWnd) : CDialog(IDD_PASSWORD95, pParentWnd) {}

void TLDlgPassword95::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD95_EDIT, m_strPassword);
}

void TLDlgPassword95::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int n = m_strPassword.GetLength();
    if (n < kPassword95MinChars || n > kPassword95MaxChars) {
        AfxMessageBox(u"암호는 4자 이상 10자 미만으로 입력해야 합니다.", MB_OK);
        return;
    }
    EndDialog(IDOK);
}

int EncodePassword95(const BYTE* text, int length, BYTE* output, BYTE* key) {
    if (!text || !*text || length < kPassword95MinChars || !output) return 0;
    // The buffer holds nine bytes and the NUL, whatever length was asked for.
    const int n = length > kPassword95MaxChars ? kPassword95MaxChars : length;
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) {
        // The shift drops the inverted top bit, so bytes that differ only in bit 7 encode alike.
        // For abcd, 61 62 63 64 hex become 3C 3A 38 36.
        output[i] = BYTE(BYTE(~text[i]) << 1);
        sum += text[i];
    }
    // Wraps at 256: abcd sums to 394, which leaves 138.
    if (key) *key = BYTE(sum);
    return 1;
}

int AskPassword95(const BYTE* stored, BYTE* key) {
    // Nothing is asked here, so this return does not count as a refusal.
    if (!stored || !*stored) return 0;
    TLDlgPassword95 dlg;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dlg.m_strPassword.Empty();
        if (dlg.DoModal() != IDOK) return RefusePassword95();
        const std::string bytes =
            WideToCp949(std::u16string_view(dlg.m_strPassword, size_t(dlg.m_strPassword.GetLength())));
        // The typed text's CP949 form, NUL-padded: the characters typed count as its length.
        BYTE text[2 * kPassword95MaxChars + 1] = {};
        std::memcpy(text, bytes.data(), bytes.size() < sizeof text - 1 ? bytes.size() : sizeof text - 1);
        BYTE encoded[kPassword95MaxChars + 1] = {};
        BYTE sum = 0;
        if (!EncodePassword95(text, dlg.m_strPassword.GetLength(), encoded, &sum)) {
            AfxMessageBox(u"암호 확인 오류", MB_OK);
            return RefusePassword95();
        }
        // Equality has to reach the stored NUL, so neither a prefix nor a longer password matches;
        // encoded is zeroed, which leaves a NUL after its nine bytes at most.
        size_t i = 0;
        while (i < sizeof encoded && encoded[i] == stored[i] && stored[i]) ++i;
        if (i < sizeof encoded && encoded[i] == stored[i]) {
            if (key) *key = sum;
            return 1;
        }
        AfxMessageBox(attempt == 0 ? u"암호가 틀립니다.\n대소문자에 주의하여 다시한번 입력하십시오."
                                   : u"암호가 틀립니다.",
                      MB_OK);
    }
    return RefusePassword95();
}

int Password95Refusals() {
    return g_nPassword95Refusals;
}
