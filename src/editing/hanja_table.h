// The program's Hanja reading table: for each of the 473 Hangul syllables that are the reading of a
// KS X 1001 Hanja, the run of those Hanja in the standard's list (which orders its 4,888 Hanja by
// reading). The Hanja conversion and the Hanja dialog read this one table.
#pragma once

#include "platform/win/types.h"

// One reading: its syllable (UTF-16), the index of its first Hanja in the candidate list and the
// number of Hanja read so (1 to 64).
struct TLHanjaRow {
    WCHAR syllable;
    WORD first;
    BYTE count;
    BYTE reserved;
};

class TLHanjaTable {
  public:
    static constexpr int kRowCount = 473;
    static constexpr int kHanjaCount = 4888;

    // Whether the first unit of the text is a syllable with Hanja (FALSE for a null text).
    static BOOL HasHanja(LPCWSTR text);
    static BOOL HasSyllable(WCHAR code);
    // Copies the syllable's row; FALSE, row untouched, when the syllable has no Hanja.
    static BOOL GetReadingRow(WCHAR code, TLHanjaRow* row);
    // The rows, sorted by syllable.
    static const TLHanjaRow* GetRows();
    // The 4,888 Hanja in KS X 1001 order as UTF-16, made at first use; a row's candidates are the
    // count entries from its first index on.
    static const WCHAR* GetCandidates();
};
