// Document files as Save writes them: a new document, the sample document, and an empty file,
// which opens as a new document.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/document/document.h"
#include "platform/ole/storage.h"
#include "platform/win/utf.h"
#include "seeds/sample_document.h"
#include "seeds/seed_writer.h"

namespace {

// The file Save writes for the document, read back.
std::vector<BYTE> SavedBytes(CTalDoc& doc, const std::string& folder, CSeedWriter& out) {
    const std::string path = folder + "/seed.zod";
    std::filesystem::remove(path);
    // The document keeps its own storage and lets the written file go.
    IStorage* own = doc.GetStorage();
    if (own) own->AddRef();
    doc.SetStorage(nullptr);
    if (!doc.SaveToFile(Utf8ToUtf16(path).c_str(), 0)) out.Fail("a document does not save");
    doc.SetStorage(own);
    if (own) own->Release();
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void WriteDocOpenSeeds(CSeedWriter& out) {
    std::string folder = (std::filesystem::temp_directory_path() / "taldocseeds-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        out.Fail("no temporary folder for the document seeds");
        return;
    }
    {
        CTalDoc doc;
        out.Write("docopen", "new-document", SavedBytes(doc, folder, out));
    }
    {
        CSampleDocument sample;
        out.Write("docopen", "sample-document", SavedBytes(sample.doc, folder, out));
    }
    out.Write("docopen", "empty", {});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
