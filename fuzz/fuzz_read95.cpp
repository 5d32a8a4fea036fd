// 95/4.5 documents read into their tree, the password prompt answered with the seeds' password
// (twice, so that a file stored with another one is refused). Whatever the bytes, the read ends in a
// tree or a refusal, and a tree holds only what its converter can take: indices within their
// tables, frames on their own pages, serials counted, nesting within its bound.

#include <string>

#include "files/read95_reader.h"
#include "platform/afx/exceptions.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"
#include "res/dialog_ids.h"
#include "support/fuzz_program.h"
#include "support/fuzz_support.h"

namespace {

// Queues the answer to one prompt only, so the caller queues one for each prompt it expects,
// before the read starts.
void AnswerRead95Prompt(DialogDriver& driver) {
    driver.Queue([](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD95_EDIT, u"abcd");
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

// The index is built from doc by its default initializer, so doc must stay declared first. Both
// only refer to the reader's document, which has to outlive the tree.
struct Read95Tree {
    const TL95Document& doc;
    const TL95AnchoredIndex anchored{doc};
};

void CheckRead95Frame(const Read95Tree& tree, const TL95Frame& frame, const TL95Page* page, int depth);

void CheckRead95Chars(const Read95Tree& tree, const std::vector<TL95Char>& chars, int depth) {
    const TL95Document& doc = tree.doc;
    for (const TL95Char& c : chars) {
        // With three attributes, indices 0 to 2 pass and 3 fails; with an empty table only 0
        // passes, meaning no entry.
        FUZZ_CHECK(c.Attr() < doc.charAtts.size() || (doc.charAtts.empty() && c.Attr() == 0));
        FUZZ_CHECK(c.Kind() <= kTL95Field);
        if (c.Kind() == kTL95Anchor) FUZZ_CHECK(tree.anchored.Find(c.Value()) != nullptr);
        if (c.note) CheckRead95Chars(tree, c.note->chars, depth + 1);
        // A field whose frame was not resolved passes; a resolved one must carry the serial the
        // field stores.
        if (c.field && c.field->frame) FUZZ_CHECK(c.field->frame->serial == c.field->FrameSerial());
    }
}

// A null page skips the page check for the frame and everything below it. Depth is 1 at the top
// and grows by one per child frame or table cell.
void CheckRead95Frame(const Read95Tree& tree, const TL95Frame& frame, const TL95Page* page, int depth) {
    const TL95Document& doc = tree.doc;
    FUZZ_CHECK(depth <= CREAD95::kMaxNesting);
    FUZZ_CHECK(frame.serial >= 1 && frame.serial <= doc.lastSerial);
    FUZZ_CHECK(frame.Kind() <= kTL95Footer && frame.Kind() != 12);
    if (page) FUZZ_CHECK(frame.page == page);
    FUZZ_CHECK(!frame.HasTextArtFlag() || frame.textArt);
    for (const auto& child : frame.children) CheckRead95Frame(tree, *child, page, depth + 1);
    for (const TL95Line& line : frame.lines) {
        FUZZ_CHECK(line.frame == &frame);
        // Index 0 passes even with an empty table; any other must lie inside it. The cast would
        // turn a negative index into a huge one, which fails.
        FUZZ_CHECK(line.ParaAtt() == 0 || size_t(line.ParaAtt()) < doc.paraAtts.size());
        FUZZ_CHECK(line.Style() == 0 || line.Style() < doc.styles.size());
        // The character count stored at offset 22 of the raw line must match what was read.
        FUZZ_CHECK(line.chars.size() == GetW(&line.raw[22]));
        CheckRead95Chars(tree, line.chars, depth);
    }
    if (frame.table) {
        FUZZ_CHECK(frame.table->frame == &frame);
        for (const TL95Row& row : frame.table->rows)
            for (const TL95Cell& cell : row.cells) {
                // Compares addresses, so moving a cell after its frame was linked to it would fail
                // here.
                FUZZ_CHECK(cell.frame && cell.frame->cell == &cell && cell.frame->Kind() == kTL95CellText);
                CheckRead95Frame(tree, *cell.frame, page, depth + 1);
            }
    }
}

}  // namespace

// Under libFuzzer this runs twice, once from the engine and once from the static below, so its
// calls must tolerate repetition.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    FuzzLoadFontConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The replay runs no initializer of its own.
    static const int s_started = LLVMFuzzerInitialize(nullptr, nullptr);
    (void)s_started;
    const std::string path = FuzzScratchFolder() + "/input.tal";
    FuzzWriteFile(path, data, size);
    DialogDriver driver;
    AnswerRead95Prompt(driver);
    AnswerRead95Prompt(driver);
    CREAD95 reader;
    // Only a CException counts as a refusal; any other exception escapes and ends the run.
    try {
        reader.Read(Utf8ToUtf16(path).c_str());
    } catch (CException&) {
        return 0;
    }
    const TL95Document& doc = reader.m_doc;
    const Read95Tree tree{doc};
    // There is one entry per slot, but an entry may be null, hence the skip below.
    FUZZ_CHECK(doc.SlotCount() >= 3 && doc.pages.size() == size_t(doc.SlotCount()));
    for (const auto& page : doc.pages) {
        if (!page) continue;
        if (page->columnArea) CheckRead95Frame(tree, *page->columnArea, page.get(), 1);
        for (const auto* list : {&page->body, &page->objects})
            for (const auto& frame : *list) CheckRead95Frame(tree, *frame, page.get(), 1);
    }
    // Anchored frames are held by the document rather than a page, so no page is passed.
    for (const auto& frame : doc.anchored) CheckRead95Frame(tree, *frame, nullptr, 1);
    return 0;
}
