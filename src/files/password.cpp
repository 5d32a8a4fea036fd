#include "files/password.h"

#include <cstring>
#include <string>

#include "files/dlg_password.h"
#include "model/base/error_reporter.h"
#include "platform/afx/cstring.h"
#include "platform/win/msgbox.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

// The digest's constants. Every protected document was keyed with them: changing any of them
// locks the users out of their files.
//
// The substitution table: the AES S-box.
const BYTE kSubst[256] = {
    0x63, 0x7C, 0x77, 0x7B, 0xF2, 0x6B, 0x6F, 0xC5, 0x30, 0x01, 0x67, 0x2B, 0xFE, 0xD7, 0xAB, 0x76,
    0xCA, 0x82, 0xC9, 0x7D, 0xFA, 0x59, 0x47, 0xF0, 0xAD, 0xD4, 0xA2, 0xAF, 0x9C, 0xA4, 0x72, 0xC0,
    0xB7, 0xFD, 0x93, 0x26, 0x36, 0x3F, 0xF7, 0xCC, 0x34, 0xA5, 0xE5, 0xF1, 0x71, 0xD8, 0x31, 0x15,
    0x04, 0xC7, 0x23, 0xC3, 0x18, 0x96, 0x05, 0x9A, 0x07, 0x12, 0x80, 0xE2, 0xEB, 0x27, 0xB2, 0x75,
    0x09, 0x83, 0x2C, 0x1A, 0x1B, 0x6E, 0x5A, 0xA0, 0x52, 0x3B, 0xD6, 0xB3, 0x29, 0xE3, 0x2F, 0x84,
    0x53, 0xD1, 0x00, 0xED, 0x20, 0xFC, 0xB1, 0x5B, 0x6A, 0xCB, 0xBE, 0x39, 0x4A, 0x4C, 0x58, 0xCF,
    0xD0, 0xEF, 0xAA, 0xFB, 0x43, 0x4D, 0x33, 0x85, 0x45, 0xF9, 0x02, 0x7F, 0x50, 0x3C, 0x9F, 0xA8,
    0x51, 0xA3, 0x40, 0x8F, 0x92, 0x9D, 0x38, 0xF5, 0xBC, 0xB6, 0xDA, 0x21, 0x10, 0xFF, 0xF3, 0xD2,
    0xCD, 0x0C, 0x13, 0xEC, 0x5F, 0x97, 0x44, 0x17, 0xC4, 0xA7, 0x7E, 0x3D, 0x64, 0x5D, 0x19, 0x73,
    0x60, 0x81, 0x4F, 0xDC, 0x22, 0x2A, 0x90, 0x88, 0x46, 0xEE, 0xB8, 0x14, 0xDE, 0x5E, 0x0B, 0xDB,
    0xE0, 0x32, 0x3A, 0x0A, 0x49, 0x06, 0x24, 0x5C, 0xC2, 0xD3, 0xAC, 0x62, 0x91, 0x95, 0xE4, 0x79,
    0xE7, 0xC8, 0x37, 0x6D, 0x8D, 0xD5, 0x4E, 0xA9, 0x6C, 0x56, 0xF4, 0xEA, 0x65, 0x7A, 0xAE, 0x08,
    0xBA, 0x78, 0x25, 0x2E, 0x1C, 0xA6, 0xB4, 0xC6, 0xE8, 0xDD, 0x74, 0x1F, 0x4B, 0xBD, 0x8B, 0x8A,
    0x70, 0x3E, 0xB5, 0x66, 0x48, 0x03, 0xF6, 0x0E, 0x61, 0x35, 0x57, 0xB9, 0x86, 0xC1, 0x1D, 0x9E,
    0xE1, 0xF8, 0x98, 0x11, 0x69, 0xD9, 0x8E, 0x94, 0x9B, 0x1E, 0x87, 0xE9, 0xCE, 0x55, 0x28, 0xDF,
    0x8C, 0xA1, 0x89, 0x0D, 0xBF, 0xE6, 0x42, 0x68, 0x41, 0x99, 0x2D, 0x0F, 0xB0, 0x54, 0xBB, 0x16,
};
// The modulus of the fill's shift cycle.
constexpr int kFillModulus = 7;
// The fold shifts a byte of row j right by j mod 4, then left by its column mod 4.
constexpr int kFoldShiftCycle = 4;

constexpr int kWorkSize = 256;
constexpr int kRowSize = 16;

// The password's bytes spread over 256 bytes, each shifted left by its place in a cycle whose
// length depends on the password's length.
void PasswordFill(const BYTE* password, int len, BYTE* work) {
    const int m = len % kFillModulus + 1;
    for (int i = 0; i < kWorkSize; ++i) work[i] = BYTE(password[i % len] << (i % m % 8));
}

// Every (len / 2)th byte from the first inverted.
void Invert(int len, BYTE* work) {
    const int step = len / 2;
    for (int i = 0; i < kWorkSize; i += step) work[i] = BYTE(~work[i]);
}

void Substitute(BYTE* work) {
    for (int i = 0; i < kWorkSize; ++i) work[i] = BYTE(kSubst[(kSubst[work[i]] + i) & 0xFF] ^ work[i]);
}

// Row j's last 15 bytes into byte j of row 0, rows in order: row 0's bytes are folded into byte 0
// before the later rows fold into them.
void PasswordFold(BYTE* work) {
    for (int j = 0; j < kRowSize; ++j)
        for (int col = 1; col < kRowSize; ++col) {
            const BYTE b = BYTE(work[kRowSize * j + col] >> (j % kFoldShiftCycle));
            work[j] ^= BYTE(b << (col % kFoldShiftCycle));
        }
}

// The first 16 bytes as one 128-bit string, byte 0 and each byte's high bit first, one bit left.
void Rotate(BYTE* work) {
    const BYTE top = BYTE(work[0] >> 7);
    for (int i = 0; i < kRowSize - 1; ++i) work[i] = BYTE(work[i] << 1 | work[i + 1] >> 7);
    work[kRowSize - 1] = BYTE(work[kRowSize - 1] << 1 | top);
}

void Mix(BYTE* work) {
    for (int i = 0; i < 8; ++i) work[i] ^= work[kRowSize - 1 - i];
}

// The 64 bits of work bytes 0 to 7, each byte's high bit first, through a toggling state: a set bit
// that turns the state on, and every clear bit while it is on, update the digest byte that holds
// the bit.
void Spread(const BYTE* work, BYTE* digest) {
    bool bState = false;
    for (int i = 0; i < 8; ++i)
        for (int p = 7; p >= 0; --p) {
            const bool bBit = (work[i] >> p) & 1;
            bool bUpdate = false;
            if (bBit) {
                bUpdate = !bState;
                bState = !bState;
            } else {
                bUpdate = bState;
            }
            if (bUpdate) digest[i] = BYTE((digest[i] ^ BYTE(work[i] << p)) | (1 << p));
        }
}

}  // namespace

BOOL ComputeDigest(const BYTE* password, int len, BYTE digest[8], BYTE* check) {
    if (!password || len < kMinPasswordLength || !digest) return FALSE;
    BYTE out[8] = {};
    BYTE work[kWorkSize];
    PasswordFill(password, len, work);
    Invert(len, work);
    Substitute(work);
    PasswordFold(work);
    Rotate(work);
    Mix(work);
    Spread(work, out);
    std::memcpy(digest, out, sizeof out);
    if (check) {
        BYTE x = 0;
        for (BYTE b : out) x ^= b;
        *check = x;
    }
    return TRUE;
}

BOOL CheckPassword(const BYTE* password, int len, BYTE check) {
    BYTE digest[8];
    BYTE mine = 0;
    return ComputeDigest(password, len, digest, &mine) && mine == check;
}

BOOL ComparePassword(const BYTE* password, int len, const BYTE digest[8]) {
    BYTE mine[8];
    return ComputeDigest(password, len, mine, nullptr) && CompareDigest(mine, digest);
}

BOOL CompareDigest(const BYTE a[8], const BYTE b[8]) {
    return std::memcmp(a, b, 8) == 0;
}

TLPasswordPrompt::TLPasswordPrompt() : m_pDlg(std::make_unique<TLDlgPassword>()) {
    m_pDlg->m_nMaxLength = m_nMaxLength;
}

TLPasswordPrompt::~TLPasswordPrompt() = default;

BOOL TLPasswordPrompt::Ask(BYTE digest[8], BYTE check, const std::function<BOOL(const BYTE*)>& accept) {
    CString strCaption, strPrompt;
    strCaption.LoadString(IDS_PASSWORD_CAPTION);
    strPrompt.LoadString(IDS_PASSWORD_PROMPT);
    for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
        m_pDlg->SetTexts(strCaption, strPrompt, IDI_PASSWORD_KEY);
        if (m_pDlg->DoModal() != IDOK) return FALSE;
        const std::string password = m_pDlg->GetPasswordA();
        const auto* bytes = reinterpret_cast<const BYTE*>(password.data());
        const int len = static_cast<int>(password.size());
        BYTE candidate[8];
        BYTE candidateCheck = 0;
        if (ComputeDigest(bytes, len, candidate, &candidateCheck) && candidateCheck == check &&
            (!accept || accept(candidate))) {
            std::memcpy(digest, candidate, sizeof candidate);
            return TRUE;
        }
        TalMessageBoxId(IDS_ERR_PASSWORD_MISMATCH, IDS_PASSWORD_ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

BOOL PromptPassword(BYTE digest[8], BYTE check, const std::function<BOOL(const BYTE*)>& accept) {
    TLPasswordPrompt prompt;
    return prompt.Ask(digest, check, accept);
}
