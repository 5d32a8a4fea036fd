// The password of a 95/4.5 document: the dialog that asks it, its stored form and the one-byte key
// its coded data is read with.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"
#include "platform/win/types.h"

class TLDlgPassword95 : public CDialog {
  public:
    explicit TLDlgPassword95(CWnd* pParentWnd = nullptr);

    CString m_strPassword;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Ends only with 4 to 9 characters; otherwise says so and stays open.
    void OnOK() override;
};

// The stored form of the first length bytes of text: each byte inverted and shifted left by one,
// kept to 8 bits; the key is the sum of those bytes. 0 without text, output, or with length below 4.
// The output (zeroed by the caller) has room for 9 bytes and the NUL; at most 9 bytes are encoded.
int EncodePassword95(const BYTE* text, int length, BYTE* output, BYTE* key);

// Asks for the password of the stored (NUL-terminated) form, twice at most. 1 when it was given, the
// key then set; 0 when cancelled, refused or missing.
int AskPassword95(const BYTE* stored, BYTE* key);
// How many prompts of AskPassword95 have ended without the password (cancelled, refused or wrong
// twice): their own messages were the last the user saw.
int Password95Refusals();
