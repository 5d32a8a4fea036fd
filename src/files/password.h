// The document password: the 8-byte digest that keys a protected document's streams, its check
// byte, and the prompt that asks for the password when such a document is loaded.
#pragma once

#include <functional>
#include <memory>

#include "platform/win/types.h"

class TLDlgPassword;

// The shortest password, in characters of the dialog and in bytes of the digest.
constexpr int kMinPasswordLength = 4;
// The longest password the dialog takes, in characters.
constexpr int kMaxPasswordLength = 256;

// Digest of a password of len CP949 bytes (at least 4); FALSE for a shorter one. check gets the
// XOR of the digest's bytes.
BOOL ComputeDigest(const BYTE* password, int len, BYTE digest[8], BYTE* check);

// Whether the password is valid and its digest has the check byte check.
BOOL CheckPassword(const BYTE* password, int len, BYTE check);
// Whether the password is valid and its digest is digest.
BOOL ComparePassword(const BYTE* password, int len, const BYTE digest[8]);
BOOL CompareDigest(const BYTE a[8], const BYTE b[8]);

// Asks for the password, three attempts. An answer whose check byte equals check is offered to
// accept (when given), which may still refuse it; the accepted digest goes to digest. FALSE when
// the user cancelled or three attempts failed; digest is then unchanged.
BOOL PromptPassword(BYTE digest[8], BYTE check, const std::function<BOOL(const BYTE* digest)>& accept = {});

// The prompt of one load: owns the password dialog (no parent) for as long as it lives.
class TLPasswordPrompt {
  public:
    TLPasswordPrompt();
    ~TLPasswordPrompt();
    TLPasswordPrompt(const TLPasswordPrompt&) = delete;
    TLPasswordPrompt& operator=(const TLPasswordPrompt&) = delete;

    // PromptPassword's attempts, with this prompt's dialog.
    BOOL Ask(BYTE digest[8], BYTE check, const std::function<BOOL(const BYTE* digest)>& accept);

  private:
    std::unique_ptr<TLDlgPassword> m_pDlg;
    int m_nMaxLength = kMaxPasswordLength;
};
