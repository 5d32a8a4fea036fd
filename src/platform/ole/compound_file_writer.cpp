/*
 * Turns a tree of storage nodes into the bytes of a compound file, entirely in memory. The build
 * stacks a libgsf compound file on a memory sink, lets a recursive walk write the children, and
 * closes the compound file to complete the sink. Only then are the sink's bytes copied out to the
 * caller.
 */
#include <memory>

#include "platform/ole/compound_file.h"
#include "platform/ole/gsf_library.h"
#include "platform/win/utf.h"

namespace {

struct CompoundFileWriterGObjectUnref {
    // An object can only exist once the library has loaded, so GsfLoad is not null here;
    // unique_ptr skips this call for a null pointer.
    void operator()(void* p) const { GsfLoad()->objectUnref(p); }
};
typedef std::unique_ptr<GsfOutput, CompoundFileWriterGObjectUnref> OutputPtr;

// The library's type-checked casts would call into it by name; its objects are of the types asked for.
GsfOutfile* AsOutfile(GsfOutput* p) {
    return reinterpret_cast<GsfOutfile*>(p);
}

bool WriteStorage(const GsfLibrary& gsf, GsfOutfile* pOutfile, const CStgNode& node) {
    for (const auto& [strKey, pChild] : node.m_children) {
        std::string strName = Utf16ToUtf8(pChild->m_strName);
        OutputPtr pOutput(gsf.outfileNewChild(pOutfile, strName.c_str(), pChild->m_bStorage));
        if (!pOutput) return false;
        // An empty stream needs no write, since creating its child is enough to record it.
        bool bOk = pChild->m_bStorage
                       ? WriteStorage(gsf, AsOutfile(pOutput.get()), *pChild)
                       : pChild->m_data.empty() ||
                             gsf.outputWrite(pOutput.get(), pChild->m_data.size(), pChild->m_data.data());
        // The child is closed even when writing it failed, and before the next sibling is begun.
        if (!gsf.outputClose(pOutput.get()) || !bOk) return false;
    }
    return true;
}

}  // namespace

HRESULT CompoundFileBuild(const CStgNode& root, std::vector<BYTE>& bytes) {
    StgInitGsf();
    const GsfLibrary* pGsf = GsfLoad();
    if (!pGsf) return STG_E_WRITEFAULT;
    const GsfLibrary& gsf = *pGsf;
    // Declared before pOle so that it is released after the compound file that writes into it.
    OutputPtr pSink(gsf.outputMemoryNew());
    OutputPtr pOle(reinterpret_cast<GsfOutput*>(gsf.outfileMsoleNewFull(pSink.get(), 512, 64)));
    if (!pOle) return STG_E_WRITEFAULT;
    bool bOk = WriteStorage(gsf, AsOutfile(pOle.get()), root);
    // libgsf writes the directory and allocation tables on close, so the sink is incomplete until
    // this succeeds.
    if (!gsf.outputClose(pOle.get()) || !bOk) return STG_E_WRITEFAULT;
    const guint8* pBytes = gsf.outputMemoryGetBytes(reinterpret_cast<GsfOutputMemory*>(pSink.get()));
    gsf_off_t cbBytes = gsf.outputSize(pSink.get());
    if (!pBytes || cbBytes <= 0) return STG_E_WRITEFAULT;
    try {
        bytes.assign(pBytes, pBytes + cbBytes);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}
