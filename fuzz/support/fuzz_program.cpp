/*
 * Brings the program up and puts a document it opened through a round trip: lay out, draw, save to
 * memory, read back. FuzzStartProgram comes before the view check, which looks at the running
 * program's view. Failures are reported through FUZZ_CHECK, which ends the process, so no function
 * here returns a status.
 */
#include "support/fuzz_program.h"

#include <sanitizer/lsan_interface.h>

#include <cstdio>

#include "common/open_road.h"
#include "common/password_answers.h"
#include "model/context/caret.h"
#include "platform/win/gdi_font.h"
#include "support/fuzz_support.h"

// The leak checker is told to look away while the process-wide tables are made; a build without it
// (the plain configuration) has nothing to tell.
#if defined(__SANITIZE_ADDRESS__)
#define TAL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAL_LEAK_CHECKER 1
#endif
#endif

namespace {

// Scoped, so that an exception thrown during start-up still turns the checker back on.
struct LeaksIgnored {
    LeaksIgnored() {
#ifdef TAL_LEAK_CHECKER
        __lsan_disable();
#endif
    }
    ~LeaksIgnored() {
#ifdef TAL_LEAK_CHECKER
        __lsan_enable();
#endif
    }
};

}  // namespace

void FuzzStartProgram() {
    {
        LeaksIgnored ignored;
        FuzzInit();
        RunningApp();
    }
    FuzzLoadFontConfiguration();
}

void FuzzLoadFontConfiguration() {
    LeaksIgnored ignored;
    GdiFamilyInstalled("serif");
}

void FuzzCheckViewAttached(CTalDoc* doc) {
    CTalView* view = RunningView();
    FUZZ_CHECK(view != nullptr && view->GetDocument() == doc);
    const TLTalOp* op = view->GetTalOp();
    FUZZ_CHECK(op != nullptr && op->m_pDoc == doc && op->m_pCaret == doc->m_pCaret.get() &&
               op->m_pSelection == doc->m_pSelectionSet.get());
}

void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    // Size 0 writes nothing and leaves the empty file that fopen has already made.
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}

void FuzzUseOpenedDocument(CTalDoc* doc, const char16_t* password) {
    LayOutWholeDocument(doc);
    DrawEveryPage(doc);
    IStorage* memory = SaveToMemory(doc);
    if (!memory) return;
    CTalDoc again;
    again.SetStorage(memory);
    DialogDriver driver;
    if (doc->m_dwFlags & DOC_PASSWORD) AnswerPassword(driver, password);
    BOOL reopened = FALSE;
    // An exception while reading counts as a failed reopen and ends in the check below.
    try {
        reopened = again.OpenStorage(nullptr);
    } catch (CException&) {
        reopened = FALSE;
    }
    FUZZ_CHECK(reopened);
    // The second document outlives the Release below, so it has to let go of the storage first.
    again.SetStorage(nullptr);
    memory->Release();
}
