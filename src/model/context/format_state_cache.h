// The alignment, spacing and style states that the menus and toolbars ask for at every idle update,
// kept from one update to the next. They stand while the document has not changed and the caret, its
// selection and the first selected text frame are where they were.
#pragma once

#include <optional>

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;

// Everything the kept states were computed from.
struct TLFormatStateKey {
    const CTalDoc* doc = nullptr;
    DWORD changes = 0;  // the document's change count
    DWORD edits = 0;    // its edit count (a line or frame freed)
    BYTE caretState = 0;
    const TLLine* line = nullptr;
    WORD index = 0;
    const TLLine* anchorLine = nullptr;
    WORD anchorIndex = 0;
    BOOL columnSel = FALSE;
    int blockLeft = 0;
    int blockRight = 0;
    bool framesSelected = false;
    const TLFrame* textFrame = nullptr;  // the first selected text frame

    bool operator==(const TLFormatStateKey&) const = default;
};

struct TLFormatStateCache {
    // Forgets every state unless they were computed for this key.
    void Validate(const TLFormatStateKey& current) {
        if (m_bValid && m_key == current) return;
        *this = TLFormatStateCache{};
        m_key = current;
        m_bValid = true;
    }

    std::optional<int> m_align;
    std::optional<int> m_lineSpacing;
    std::optional<int> m_charSpacing;
    std::optional<WORD> m_selectionStyle;

  private:
    TLFormatStateKey m_key;
    bool m_bValid = false;
};
