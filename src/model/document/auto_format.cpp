/*
 * Answers yes/no questions about the opening, ending and quotation marks of a line by reading its
 * character nodes. Nodes that are not plain text are skipped or fail the test, and characters are
 * compared as CP949 codes with the lead byte high. The test for endings uses a list converted on
 * first use and kept in static storage; the other tests keep no state. The quotation balance alone
 * looks beyond the given line, back to the start of its paragraph.
 */
#include "model/document/auto_format.h"

#include <algorithm>
#include <vector>

#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "platform/win/codepage.h"

namespace {

BOOL IsOpenQuote(WORD code) {
    return code == 0xA1AE || code == 0xA1B0 || code == 0xA1B8 || code == 0xA1BA;
}

BOOL IsCloseQuote(WORD code) {
    return code == 0xA1AF || code == 0xA1B1 || code == 0xA1B9 || code == 0xA1BB;
}

// The endings as character codes of code page 949: a double-byte character keeps its lead byte in
// the high half, as the text nodes do.
const std::vector<WORD>* GetEndings() {
    static const char16_t* const kEndings[] = {u"라고",   u"라는",   u"하고",   u"하니", u"하며",
                                               u"하면서", u"하기에", u"하거늘", u"한다", u"등의"};
    static std::vector<WORD> s_endings[10];
    // The list is converted once per process; later calls return the filled vectors.
    static bool s_ready = false;
    if (!s_ready) {
        for (int i = 0; i < 10; ++i) {
            char bytes[16] = {};
            const int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(kEndings[i]), -1, bytes,
                                              sizeof(bytes), nullptr, nullptr);
            // n counts the terminating zero because the length passed is -1, so k + 1 < n stops
            // before it.
            for (int k = 0; k + 1 < n; ++k) {
                const BYTE lead = BYTE(bytes[k]);
                // k + 2 < n makes sure the trail byte is a real one and not the terminator; bytes
                // B6 F3 become the single code 0xB6F3.
                if (lead >= 0x80 && k + 2 < n) {
                    s_endings[i].push_back(WORD(lead << 8 | BYTE(bytes[k + 1])));
                    ++k;
                } else {
                    s_endings[i].push_back(lead);
                }
            }
        }
        s_ready = true;
    }
    return s_endings;
}

}  // namespace

BOOL TLAutoFormat::StartsWithNumber(const TLLine* line) {
    // The paragraph mark counts as a node, so "1." with its mark has 3 nodes and passes.
    if (!line || line->GetCharCount() < 3) return FALSE;
    const int count = line->GetCharCount() < 4 ? line->GetCharCount() : 4;
    for (int i = 0; i < count; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        const WORD code = TLCharNodeArray::IsPlainNode(node) ? node->GetCode() : 0;
        // "12." succeeds at i = 2, "." alone fails at i = 0, and "1234." runs out of the four
        // nodes before its stop.
        if (code == '.') return i > 0;
        if (code < '0' || code > '9') return FALSE;
    }
    return FALSE;
}

BOOL TLAutoFormat::StartsWithEnding(const TLLine* line) {
    if (!line || line->GetCharCount() < 3) return FALSE;
    std::vector<WORD> text;
    int bytes = 0;
    for (int i = 0; i < 3; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        // A skipped node still uses up one of the three positions.
        if (!TLCharNodeArray::IsPlainNode(node)) continue;
        text.push_back(node->GetCode());
        bytes += node->GetCode() > 0xFF ? 2 : 1;
    }
    // Two double-byte characters make 4 bytes, the length of the shortest ending; three
    // single-byte ones make 3 and stop here.
    if (bytes < 4) return FALSE;
    const std::vector<WORD>* endings = GetEndings();
    for (int i = 0; i < 10; ++i) {
        const std::vector<WORD>& ending = endings[i];
        // std::search finds an empty pattern at once, so an ending whose conversion gave nothing
        // must be passed over.
        if (!ending.empty() &&
            std::search(text.begin(), text.end(), ending.begin(), ending.end()) != text.end())
            return TRUE;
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
    // Only parity counts: one open mark gives 1 and TRUE, while two open marks give 2 and FALSE.
    return (balance & 1) != 0;
}
