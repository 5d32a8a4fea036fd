/*
 * Wraps a single libhangul input context and mirrors it into two UTF-16 members. A call changes
 * the context first and then copies out what was committed and what is still being composed, so
 * the getters need no context.
 */
#include "platform/win/hangul_engine.h"

#include <hangul.h>

#include <new>

namespace {

// Null gives an empty string. Values from 0x10000 become a surrogate pair: 0x1F600 less 0x10000 is
// 0xF600, giving 0xD83D and 0xDE00. Lone surrogates and values above 0x10FFFF are dropped.
std::u16string FromUcs4(const ucschar* psz) {
    std::u16string text;
    for (; psz && *psz; psz++) {
        ucschar ch = *psz;
        if (ch >= 0x10000 && ch <= 0x10FFFF) {
            ch -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (ch >> 10));
            text += static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
        } else if (ch < 0xD800 || (ch > 0xDFFF && ch < 0x10000)) {
            text += static_cast<char16_t>(ch);
        }
    }
    return text;
}

}  // namespace

CHangulEngine::CHangulEngine() : m_pContext(hangul_ic_new("2")) {
    if (m_pContext == nullptr) throw std::bad_alloc();
}

CHangulEngine::~CHangulEngine() {
    hangul_ic_delete(m_pContext);
}

void CHangulEngine::Update(const uint32_t* pszCommitted) {
    m_strResult = FromUcs4(pszCommitted);
    m_strComposition = FromUcs4(hangul_ic_get_preedit_string(m_pContext));
}

BOOL CHangulEngine::ProcessKey(int nAscii) {
    if (nAscii < '!' || nAscii > '~') {
        Flush();
        return FALSE;
    }
    bool bTaken = hangul_ic_process(m_pContext, nAscii);
    // A key that is taken can still commit text, when it starts the next syllable.
    Update(hangul_ic_get_commit_string(m_pContext));
    return bTaken ? TRUE : FALSE;
}

BOOL CHangulEngine::Backspace() {
    bool bTaken = hangul_ic_backspace(m_pContext);
    // Null empties the result string, so text from an earlier key is not delivered again.
    Update(nullptr);
    return bTaken ? TRUE : FALSE;
}

void CHangulEngine::Flush() {
    // The flushed text lives only until the next call into the context.
    std::u16string strFlushed = FromUcs4(hangul_ic_flush(m_pContext));
    m_strComposition.clear();
    m_strResult = std::move(strFlushed);
}

void CHangulEngine::Reset() {
    hangul_ic_reset(m_pContext);
    m_strComposition.clear();
    m_strResult.clear();
}
