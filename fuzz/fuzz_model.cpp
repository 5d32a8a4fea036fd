// Every serializable class's own Serialize, with a document attached as the document reader does,
// then the write-back of what loaded. The input starts with the class name and a NUL (any registered
// class with a schema), then the stored bytes.
#include <cstring>
#include <memory>

#include "common/mem_archive.h"
#include "platform/afx/exceptions.h"
#include "support/fuzz_document.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    const void* nul = std::memchr(data, 0, std::min<size_t>(size, 65));
    if (!nul) return 0;
    const char* name = reinterpret_cast<const char*>(data);
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    if (!pClass || pClass->m_wSchema == AFX_NO_SCHEMA) return 0;
    const uint8_t* stored = static_cast<const uint8_t*>(nul) + 1;
    memarchive::Loader in(memarchive::Bytes(stored, data + size));
    CFuzzDocument fuzzDoc;
    in.ar.m_pDocument = &fuzzDoc.doc;
    std::unique_ptr<CObject> object(pClass->CreateObject());
    if (!object) return 0;
    try {
        object->Serialize(in.ar);
    } catch (CException&) {
        // The sound failure: the class's message has been shown.
        return 0;
    }
    try {
        memarchive::Store([&](CArchive& ar) {
            ar.m_pDocument = &fuzzDoc.doc;
            object->Serialize(ar);
        });
    } catch (CException&) {
        // Refusing to write what cannot be written is sound too.
    }
    return 0;
}
