#include <gsf/gsf.h>

#include <memory>

#include "platform/ole/compound_file.h"
#include "platform/win/utf.h"

namespace {

struct CompoundFileWriterGObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
typedef std::unique_ptr<GsfOutput, CompoundFileWriterGObjectUnref> OutputPtr;

bool WriteStorage(GsfOutfile* pOutfile, const CStgNode& node) {
    for (const auto& [strKey, pChild] : node.m_children) {
        std::string strName = Utf16ToUtf8(pChild->m_strName);
        OutputPtr pOutput(gsf_outfile_new_child(pOutfile, strName.c_str(), pChild->m_bStorage));
        if (!pOutput) return false;
        bool bOk = pChild->m_bStorage
                       ? WriteStorage(GSF_OUTFILE(pOutput.get()), *pChild)
                       : pChild->m_data.empty() ||
                             gsf_output_write(pOutput.get(), pChild->m_data.size(), pChild->m_data.data());
        if (!gsf_output_close(pOutput.get()) || !bOk) return false;
    }
    return true;
}

}  // namespace

HRESULT CompoundFileBuild(const CStgNode& root, std::vector<BYTE>& bytes) {
    StgInitGsf();
    OutputPtr pSink(gsf_output_memory_new());
    OutputPtr pOle(GSF_OUTPUT(gsf_outfile_msole_new_full(pSink.get(), 512, 64)));
    if (!pOle) return STG_E_WRITEFAULT;
    bool bOk = WriteStorage(GSF_OUTFILE(pOle.get()), root);
    if (!gsf_output_close(pOle.get()) || !bOk) return STG_E_WRITEFAULT;
    const guint8* pBytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pSink.get()));
    gsf_off_t cbBytes = gsf_output_size(pSink.get());
    if (!pBytes || cbBytes <= 0) return STG_E_WRITEFAULT;
    try {
        bytes.assign(pBytes, pBytes + cbBytes);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}
