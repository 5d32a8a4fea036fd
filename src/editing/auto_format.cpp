/*
 * Tests a line's text for a leading number with a full stop, a leading Korean ending, a closing
 * quote near its end and a quote left open. Only plain nodes can match; their codes are compared
 * directly or joined into bytes and searched for endings from a table built on first use. The
 * quote count alone looks beyond the line, back to the start of its paragraph.
 */
#include "model/auto_format.h"

#include <string>

#include "model/char_node_array.h"
#include "model/line.h"
#include "platform/win/codepage.h"

namespace {

BOOL IsOpenQuote(WORD code) {
    return code == 0xA1AE || code == 0xA1B0 || code == 0xA1B8 || code == 0xA1BA;
}

BOOL IsCloseQuote(WORD code) {
    return code == 0xA1AF || code == 0xA1B1 || code == 0xA1B9 || code == 0xA1BB;
}

// Character codes are code page 949: a double-byte character keeps its lead byte in the high half.
void AppendCodeBytes(std::string& out, WORD code) {
    if (code > 0xFF) out += char(code >> 8);
    out += char(code & 0xFF);
}

const std::string* GetEndings() {
    static const char16_t* const kEndings[] = {u"라고",   u"라는",   u"하고",   u"하니", u"하며",
                                               u"하면서", u"하기에", u"하거늘", u"한다", u"등의"};
    static std::string s_endings[10];
    static bool s_ready = false;
    if (!s_ready) {
        for (int i = 0; i < 10; ++i) {
            char bytes[16] = {};
            int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(kEndings[i]), -1, bytes,
                                        sizeof(bytes), nullptr, nullptr);
            // n counts the terminating null: a two-syllable ending in code page 949 gives n = 5
            // and keeps 4 bytes. A failed conversion leaves the entry empty.
            s_endings[i].assign(bytes, n > 0 ? size_t(n - 1) : 0);
        }
        s_ready = true;
    }
    return s_endings;
}

}  // namespace

BOOL TLAutoFormat::StartsWithNumber(const TLLine* line) {
    if (!line || line->GetCharCount() < 3) return FALSE;
    const int count = line->GetCharCount() < 4 ? line->GetCharCount() : 4;
    // One to three digits and then a full stop pass, as in "123."; "1234" and a leading full stop
    // do not. A node that is not plain reads as 0 and fails the digit test.
    for (int i = 0; i < count; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        const WORD code = TLCharNodeArray::IsPlainNode(node) ? node->GetCode() : 0;
        if (code == '.') return i > 0;
        if (code < '0' || code > '9') return FALSE;
    }
    return FALSE;
}

BOOL TLAutoFormat::StartsWithEnding(const TLLine* line) {
    if (!line || line->GetCharCount() < 3) return FALSE;
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (TLCharNodeArray::IsPlainNode(node)) AppendCodeBytes(text, node->GetCode());
    }
    // The shortest endings take 4 bytes. The search also finds an ending that begins at the second
    // character, as after a quotation mark; an empty entry would match any text, so it is skipped.
    if (text.size() < 4) return FALSE;
    const std::string* endings = GetEndings();
    for (int i = 0; i < 10; ++i) {
        if (!endings[i].empty() && text.find(endings[i]) != std::string::npos) return TRUE;
    }
    return FALSE;
}

BOOL TLAutoFormat::EndsWithCloseQuote(const TLLine* line) {
    if (!line || line->GetCharCount() < 2) return FALSE;
    const TLCharNode* node = line->GetNodeAt(line->GetCharCount() - 2);
    return TLCharNodeArray::IsPlainNode(node) && IsCloseQuote(node->GetCode());
}

BOOL TLAutoFormat::QuoteBalance(const TLLine* line) {
    if (!line) return FALSE;
    int balance = 0;
    for (TLLine* l = TLLine::GetParaFirstLine(const_cast<TLLine*>(line)); l; l = l->NextInFlow()) {
        if (l->GetCharCount() == 0) return FALSE;
        for (int i = 0; i < l->GetCharCount(); ++i) {
            const TLCharNode* node = l->GetNodeAt(i);
            if (!TLCharNodeArray::IsPlainNode(node)) continue;
            if (IsOpenQuote(node->GetCode())) ++balance;
            if (IsCloseQuote(node->GetCode())) --balance;
        }
        if (l == line) break;
    }
    // Either kind of quote flips the parity, so TRUE means an odd number up to the end of this
    // line: one opened quote gives 1, an opened and closed pair 0.
    return (balance & 1) != 0;
}
