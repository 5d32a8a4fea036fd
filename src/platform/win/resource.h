// The program's resources as data: the program hands its tables to the platform at start-up, so the
// platform never includes the program's headers.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

struct ResString {
    UINT id;
    const char16_t* text;
};

// Installs the string table; the table must outlive every lookup. Entries need not be sorted.
void SetResourceStrings(const ResString* table, size_t count);

// The text of a string id, or nullptr when the table has no such string.
LPCWSTR FindResourceString(UINT id);

// Copies string id into buf (at most cchMax - 1 units and a terminator); returns the units copied,
// 0 when the string does not exist.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buf, int cchMax);
