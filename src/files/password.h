// The document password: the 8-byte digest that keys a protected document's streams, its check
// byte, and the prompt that asks for the password when such a document is loaded.
#pragma once

#include <functional>

#include "platform/win/types.h"

// Digest of a password of len CP949 bytes (at least 4); FALSE for a shorter one. check gets the
// XOR of the digest's bytes.
BOOL ComputeDigest(const BYTE* password, int len, BYTE digest[8], BYTE* check);

// Asks for the password, three attempts. An answer whose check byte equals check is offered to
// accept (when given), which may still refuse it; the accepted digest goes to digest. FALSE when
// the user cancelled or three attempts failed; digest is then unchanged.
BOOL PromptPassword(BYTE digest[8], BYTE check, const std::function<BOOL(const BYTE* digest)>& accept = {});
