// HWP files opened the way the program opens them: by their extension through the document template,
// in the running program with its main frame and view, message boxes answered. An import that
// succeeds lays the whole text out and draws its first pages. Whatever the bytes, nothing crashes,
// the view stays on the document's contents, a failed import leaves the document empty, and a
// damaged file that opens with what could be read says so once.

#include <string>

#include "common/open_road.h"
#include "platform/afx/cstring.h"
#include "platform/win/msgbox.h"
#include "platform/win/utf.h"
#include "res/string_ids.h"
#include "support/fuzz_program.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    RunningApp();
    CTalDoc* before = RunningDocument();
    FUZZ_CHECK(before != nullptr);
    const std::string path = FuzzScratchFolder() + "/input.hwp";
    FuzzWriteFile(path, data, size);

    MessageBoxRecorder boxes;
    CTalDoc* doc = OpenThroughTemplate(Utf8ToUtf16(path).c_str());
    FUZZ_CHECK(RunningDocument() == before);
    FuzzCheckViewAttached(before);
    // One message for a failed open; none for a good one, or the damage message alone.
    if (doc && !boxes.Boxes().empty()) {
        CString damaged;
        damaged.LoadString(IDS_ERR_CONVERT_FILE);
        FUZZ_CHECK(boxes.Boxes().size() == 1u && boxes.Boxes()[0].text == LPCWSTR(damaged));
    }
    FUZZ_CHECK(doc || boxes.Boxes().size() == 1u);
    if (!doc) {
        TLLine* first = before->GetFirstTextLine();
        FUZZ_CHECK(first == nullptr || (first->NextInFlow() == nullptr && first->GetCharCount() <= 1));
        return 0;
    }
    LayOutWholeDocument(doc);
    DrawEveryPage(doc, 3);
    FuzzCheckViewAttached(doc);
    return 0;
}
