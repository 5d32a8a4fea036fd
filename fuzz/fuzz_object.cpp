// Objects through the archive's object protocol, with a document attached as the document reader
// does: ReadObject on whatever classes the input names (every registered class can be named), class
// records and back-references; strings; the collections of values. What loaded is written again.
// The first byte chooses the reader.
#include <algorithm>
#include <vector>

#include "common/mem_archive.h"
#include "platform/afx/arrays.h"
#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/lists.h"
#include "support/fuzz_document.h"
#include "support/fuzz_support.h"

namespace {

// A loading archive that can tell which objects it created and which of them are still alive: the
// collections of objects do not own their elements, so the harness frees each one exactly once.
class CObjectLoader : public CArchive {
  public:
    using CArchive::CArchive;
    std::vector<CObject*> Alive() const {
        std::vector<CObject*> objects;
        for (const LoadEntry& entry : m_loadArray)
            if (entry.pOb && std::find(objects.begin(), objects.end(), entry.pOb) == objects.end())
                objects.push_back(entry.pOb);
        return objects;
    }
};

void WriteBack(CTalDoc& doc, const std::vector<CObject*>& objects) {
    try {
        memarchive::Store([&](CArchive& ar) {
            ar.m_pDocument = &doc;
            for (CObject* object : objects) ar.WriteObject(object);
        });
    } catch (CException&) {
        // Refusing to write what cannot be written is sound too.
    }
}

template <class Collection>
void ReadValues(CArchive& ar) {
    Collection values;
    values.Serialize(ar);
    memarchive::Store([&](CArchive& out) { values.Serialize(out); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    memarchive::Bytes bytes(data + 1, data + size);
    CFuzzDocument fuzzDoc;
    CMemFile file;
    file.Attach(bytes.data(), UINT(bytes.size()));
    CObjectLoader ar(&file, CArchive::load);
    ar.m_pDocument = &fuzzDoc.doc;
    std::vector<CObject*> topLevel;
    try {
        switch (mode % 4) {
            case 0:
                while (ar.GetBytesLeft() > 0) topLevel.push_back(ar.ReadObject(nullptr));
                break;
            case 1:
                while (ar.GetBytesLeft() > 0) {
                    CString text;
                    ar >> text;
                    memarchive::Store([&](CArchive& out) { out << text; });
                }
                break;
            case 2:
                while (ar.GetBytesLeft() > 0) {
                    switch (ar.ReadCount() % 4) {
                        case 0:
                            ReadValues<CDWordArray>(ar);
                            break;
                        case 1:
                            ReadValues<CWordArray>(ar);
                            break;
                        case 2:
                            ReadValues<CStringArray>(ar);
                            break;
                        default:
                            ReadValues<CStringList>(ar);
                            break;
                    }
                }
                break;
            default:
                // An object of a requested class, as typed extraction asks.
                while (ar.GetBytesLeft() > 0) {
                    const CRuntimeClass* requested =
                        mode & 4 ? RUNTIME_CLASS(CObList) : RUNTIME_CLASS(CObArray);
                    topLevel.push_back(ar.ReadObject(requested));
                }
                break;
        }
    } catch (CException&) {
        // The sound failure: a damaged archive.
    }
    std::vector<CObject*> alive = ar.Alive();
    topLevel.erase(std::remove(topLevel.begin(), topLevel.end(), nullptr), topLevel.end());
    WriteBack(fuzzDoc.doc, topLevel);
    for (CObject* object : alive) delete object;
    return 0;
}
