// Document files opened the way the program opens them: through the document template with its
// version check, in the running program with its main frame and view, message boxes answered. The
// first byte answers the password prompt (0 the right password, 1 three wrong ones, 2 Cancel, the
// rest of the byte's values in turn); the bytes after it are the file. An open that succeeds lays the
// whole text out, draws every page into a memory device context, saves into a compound file in
// memory, and that file opens again. Whatever the bytes, nothing crashes, the view is never left on
// contents that are gone, and a refused file leaves the document that was open.

#include <string>

#include "common/open_road.h"
#include "common/password_answers.h"
#include "platform/win/utf.h"
#include "support/fuzz_program.h"
#include "support/fuzz_support.h"

namespace {

const char16_t kPassword[] = u"텔비나루";

// Two files for the whole run, in the run's own folder: an input goes to the one the open document
// does not hold.
const std::string& InputPath(int which) {
    static const std::string paths[2] = {FuzzScratchFolder() + "/input0.zod",
                                         FuzzScratchFolder() + "/input1.zod"};
    return paths[which];
}

// The prompt's answers for the open: the right password, three wrong ones, or Cancel.
void QueueAnswers(DialogDriver& driver, uint8_t choice) {
    switch (choice % 3) {
        case 0:
            AnswerPassword(driver, kPassword);
            break;
        case 1:
            for (int i = 0; i < 3; ++i) AnswerPassword(driver, u"not this one");
            break;
        default:
            CancelPassword(driver);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    RunningApp();
    if (size == 0) return 0;
    CTalDoc* before = RunningDocument();
    FUZZ_CHECK(before != nullptr);
    const std::string& path = InputPath(before->GetPathName() == Utf8ToUtf16(InputPath(0)).c_str() ? 1 : 0);
    FuzzWriteFile(path, data + 1, size - 1);

    CTalDoc* doc = nullptr;
    {
        DialogDriver driver;
        QueueAnswers(driver, data[0]);
        doc = OpenThroughTemplate(Utf8ToUtf16(path).c_str());
    }
    // One document for the program: the open replaces its contents or leaves them.
    FUZZ_CHECK(RunningDocument() == before);
    FuzzCheckViewAttached(before);
    if (!doc) return 0;
    FUZZ_CHECK(doc == before);

    FuzzUseOpenedDocument(doc, kPassword);
    FuzzCheckViewAttached(doc);
    return 0;
}
