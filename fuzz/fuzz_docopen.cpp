// Document files from bytes: the bytes go to a file of their own, which the document opens as the
// open command does. Whatever the bytes, the open ends in a document with its file or in one without
// any, never in a crash, and leaves a file that is not empty as it was; a file that opened saves back
// into itself and opens again.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "model/document/document.h"
#include "platform/ole/storage.h"
#include "platform/win/utf.h"
#include "support/fuzz_program.h"
#include "support/fuzz_support.h"

namespace {

// One file for the whole run, in the run's own folder.
const std::string& InputPath() {
    static const std::string path = FuzzScratchFolder() + "/input.zod";
    return path;
}

void CloseFile(CTalDoc& doc) {
    doc.SetStorage(nullptr);
}

}  // namespace

// The font configuration is loaded once, before the first input: an input whose document asks for a
// font first must not count the library's process-wide tables as its leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    FuzzLoadFontConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The replay runs no initializer of its own.
    static const int s_started = LLVMFuzzerInitialize(nullptr, nullptr);
    (void)s_started;
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
    const std::u16string name = Utf8ToUtf16(path);

    CTalDoc doc;
    doc.SetPathName(name.c_str(), FALSE);
    const BOOL opened = doc.OpenStorage(name.c_str());
    FUZZ_CHECK(opened == (doc.GetStorage() != nullptr));
    if (size > 0) {
        // Opening writes nothing: only an empty file becomes a compound file.
        std::ifstream in(path, std::ios::binary);
        const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        FUZZ_CHECK(kept.size() == size && std::memcmp(kept.data(), data, size) == 0);
    }
    if (opened) {
        FUZZ_CHECK(!doc.IsModified());
        if (doc.SaveToStorage(name.c_str())) {
            CloseFile(doc);
            FUZZ_CHECK(doc.OpenStorage(name.c_str()));
        }
    }
    CloseFile(doc);
    return 0;
}
