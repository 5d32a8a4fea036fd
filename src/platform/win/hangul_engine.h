// Hangul composition from the 2-set keyboard: a state machine with no windows. Keys go in as the
// ASCII characters of the key caps; out come the syllable being composed (the composition string)
// and the text that a key completed (the result string). The IME's window side turns these into
// composition messages.
#pragma once

#include <string>

#include "platform/win/types.h"

struct _HangulInputContext;

class CHangulEngine {
  public:
    CHangulEngine();
    ~CHangulEngine();
    CHangulEngine(const CHangulEngine&) = delete;
    CHangulEngine& operator=(const CHangulEngine&) = delete;

    // Feeds one key ('!' to '~'; upper case is the shifted key). TRUE when the key went into the
    // composition. FALSE for a key that composes nothing: the composition is then completed into the
    // result string and the caller handles the key itself.
    BOOL ProcessKey(int nAscii);
    // Takes back the last jamo of the composition; FALSE when there is no composition.
    BOOL Backspace();
    // Completes the composition: it becomes the result string.
    void Flush();
    // Drops the composition and the result.
    void Reset();

    const std::u16string& GetCompositionString() const { return m_strComposition; }
    // What the last call completed; empty when it completed nothing.
    const std::u16string& GetResultString() const { return m_strResult; }
    bool IsComposing() const { return !m_strComposition.empty(); }

  private:
    void Update(const uint32_t* pszCommitted);

    _HangulInputContext* m_pContext;
    std::u16string m_strComposition;
    std::u16string m_strResult;
};
