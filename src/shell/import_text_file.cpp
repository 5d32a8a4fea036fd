// Text import: a new document takes the file's text at its caret, in its own code page (CP949).
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "editing/quiet_drawing.h"
#include "files/doc_template.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/msgbox.h"
#include "platform/win/codepage.h"
#include "platform/win/scoped_override.h"
#include "platform/win/utf.h"
#include "res/string_ids.h"
#include "shell/active_doc.h"
#include "shell/import_text_file.h"

namespace {

// The largest text file taken; a larger one fails as an allocation would.
const ULONGLONG kMaxTextFile = 64ull * 1024 * 1024;

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = char16_t(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    return text;
}

// Files here are mostly UTF-8: a file with a UTF-8 or UTF-16 byte-order mark, or whose bytes are
// UTF-8 holding more than ASCII, is converted to the document's code page (characters it cannot
// hold become '?'), the mark dropped. FALSE: the bytes are taken as CP949 as they stand.
bool ToDocumentCodePage(std::string_view bytes, std::string& out) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        out = WideToCp949(Utf8ToUtf16(bytes.substr(3)));
    } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        out = WideToCp949(Utf16Units(bytes.substr(2), bytes[0] == '\xFE'));
    } else if (IsUtf8Text(bytes)) {
        out = WideToCp949(Utf8ToUtf16(bytes));
    } else {
        return false;
    }
    return true;
}

// A long text goes in a piece at a time, each piece ending after a line feed, at the caret that the
// one before it left at its end, and each is laid out to its end before the next comes. Taken in one,
// the text would be laid out from the first page on, every filled page passing all the text still
// after it on to the next, which costs the square of the text's length. A piece is far longer than
// a line may be, so that the pieces make the lines that the whole text makes: the result is the same.
const size_t kImportPiece = 64 * 1024;

void InsertImportedText(TLTalOp* op, const char* text, size_t length) {
    // No piece leaves the rest of its text waiting for the pages to be shown; a text of one piece
    // goes in as any insert does.
    const ScopedOverride bulk(g_bBulkEdit, length > kImportPiece ? BYTE(1) : g_bBulkEdit);
    // Nor is any piece drawn: the views are drawn once, with the caret, after the last one.
    const QuietDrawing quiet(op, length > kImportPiece);
    size_t start = 0;
    while (start < length) {
        size_t end = length;
        size_t from = start + kImportPiece;
        while (from < length) {
            const void* feed = std::memchr(text + from, '\n', length - from);
            if (!feed) break;
            const size_t after = size_t(static_cast<const char*>(feed) - text) + 1;
            // A piece that began with a zero byte would be taken as empty.
            if (after < length && text[after] == '\0') {
                from = after;
                continue;
            }
            end = after;
            break;
        }
        op->DoInsertString(text + start, int(end - start), FALSE);
        start = end;
    }
}

}  // namespace

BOOL ImportTextFile(TLDocTemplate* pTemplate, LPCWSTR path) {
    if (!pTemplate) return FALSE;
    // Only a document made new here takes the text: after Cancel at the save prompt the template
    // keeps the old one, which must stay as it was.
    const DWORD before = g_ScreenInfo.m_nDocCounter;
    if (!pTemplate->OpenDocumentFile(nullptr) || g_ScreenInfo.m_nDocCounter == before) return FALSE;

    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        AfxMessageBox(IDS_ERR_READ_FILE);
        return FALSE;
    }
    ULONGLONG nLength = 0;
    std::unique_ptr<char[]> buffer;
    try {
        nLength = file.GetLength();
        if (nLength > kMaxTextFile) {
            file.Abort();
            AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
            return FALSE;
        }
        buffer.reset(new (std::nothrow) char[size_t(nLength) + 1]());
        if (!buffer) {
            file.Abort();
            AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
            return FALSE;
        }
        // A file that changed length since it was measured gives what could be read.
        nLength = file.Read(buffer.get(), UINT(nLength));
        file.Close();
    } catch (CException&) {
        file.Abort();
        AfxMessageBox(IDS_ERR_READ_FILE);
        return FALSE;
    }

    // An empty file leaves the new document empty, and counts as opened.
    if (nLength == 0) return TRUE;
    CTalDoc* doc = GetActiveDocument();
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    TLTalOp* op = caret ? caret->m_pOp : nullptr;
    if (!op) {
        AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
        return FALSE;
    }
    std::string converted;
    if (ToDocumentCodePage(std::string_view(buffer.get(), size_t(nLength)), converted)) {
        buffer.reset();
        // A file that was only its byte-order mark leaves the document empty.
        if (!converted.empty()) InsertImportedText(op, converted.data(), converted.size());
        return TRUE;
    }
    InsertImportedText(op, buffer.get(), size_t(nLength));
    return TRUE;
}
