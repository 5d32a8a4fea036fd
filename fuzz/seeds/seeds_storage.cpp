// Compound files: the sample document's page streams as the page arrays write them, and a small tree
// with a large, a small and an empty stream and a storage holding a stream.
#include <memory>

#include "common/mem_archive.h"
#include "model/document/page_array.h"
#include "platform/afx/exceptions.h"
#include "platform/ole/compound_file.h"
#include "seeds/sample_document.h"
#include "seeds/seed_writer.h"

namespace {

std::unique_ptr<CStgNode> Stream(const char16_t* name, size_t size, BYTE seed) {
    auto node = std::make_unique<CStgNode>(name, false);
    for (size_t i = 0; i < size; ++i) node->m_data.push_back(BYTE(i * 31 + seed));
    return node;
}

}  // namespace

void WriteStorageSeeds(CSeedWriter& out) {
    {
        CSampleDocument sample;
        try {
            memarchive::Store([&](CArchive& ar) {
                ar.m_pDocument = &sample.doc;
                sample.doc.m_pMasterPages->Serialize(ar);
                sample.doc.m_pBodyPages->Serialize(ar);
            });
            out.Write("storage", "two-pages", sample.StorageBytes());
        } catch (CException&) {
            out.Fail("the sample document's pages do not store");
        }
    }
    CStgNode root(u"Root Entry", true);
    root.Add(Stream(u"Big", 8192, 1));
    root.Add(Stream(u"Small", 100, 2));
    root.Add(Stream(u"Empty", 0, 0));
    CStgNode* sub = root.Add(std::make_unique<CStgNode>(u"Sub", true));
    sub->Add(Stream(u"Inner", 5000, 3));
    std::vector<BYTE> bytes;
    if (CompoundFileBuild(root, bytes) == S_OK) out.Write("storage", "tree", bytes);
    CStgNode empty(u"Root Entry", true);
    if (CompoundFileBuild(empty, bytes) == S_OK) out.Write("storage", "empty", bytes);
}
