// Document files as Save writes them: a new document, the sample document, and an empty file,
// which opens as a new document. For the open in the running program each comes after the byte that
// answers the password prompt, and the sample protected by a password comes with each answer.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/password.h"
#include "model/document/document.h"
#include "platform/ole/storage.h"
#include "platform/win/codepage.h"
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

// The answer byte of the open in the running program, then the file.
std::vector<BYTE> Answered(BYTE answer, const std::vector<BYTE>& file) {
    std::vector<BYTE> input{answer};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

}  // namespace

void WriteDocOpenSeeds(CSeedWriter& out) {
    std::string folder = (std::filesystem::temp_directory_path() / "taldocseeds-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        out.Fail("no temporary folder for the document seeds");
        return;
    }
    std::vector<BYTE> fresh, sample, protectedSample;
    {
        CTalDoc doc;
        fresh = SavedBytes(doc, folder, out);
    }
    {
        CSampleDocument doc;
        sample = SavedBytes(doc.doc, folder, out);
        const std::string password = WideToCp949(u"텔비나루");
        if (!ComputeDigest(reinterpret_cast<const BYTE*>(password.data()), int(password.size()),
                           doc.doc.m_abPwDigest, &doc.doc.m_bPwCheck))
            out.Fail("no digest for the protected seed");
        doc.doc.m_dwFlags |= DOC_PASSWORD;
        protectedSample = SavedBytes(doc.doc, folder, out);
    }
    out.Write("docopen", "new-document", fresh);
    out.Write("docopen", "sample-document", sample);
    out.Write("docopen", "empty", {});
    out.Write("docopen_app", "new-document", Answered(0, fresh));
    out.Write("docopen_app", "sample-document", Answered(0, sample));
    out.Write("docopen_app", "empty", Answered(0, {}));
    out.Write("docopen_app", "protected-right-password", Answered(0, protectedSample));
    out.Write("docopen_app", "protected-wrong-passwords", Answered(1, protectedSample));
    out.Write("docopen_app", "protected-cancelled", Answered(2, protectedSample));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
