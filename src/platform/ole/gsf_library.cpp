/*
 * Loads libgsf at run time and fills a table of function pointers that the rest of the code calls
 * through. The outcome of the first attempt, success or null, is kept for the life of the process,
 * so a failed load is not tried again.
 */
#include "platform/ole/gsf_library.h"

#include <dlfcn.h>

namespace {

template <typename F>
bool Find(void* handle, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    return fn != nullptr;
}

const GsfLibrary* Load() {
    static GsfLibrary lib;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
    void* h = dlopen(TAL_GSF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    // A lookup through this handle also searches the library's dependencies, which is how GLib's
    // functions are found. One missing function rejects the whole table.
    bool ok = Find(h, "gsf_init", lib.init) && Find(h, "gsf_output_memory_new", lib.outputMemoryNew) &&
              Find(h, "gsf_outfile_msole_new_full", lib.outfileMsoleNewFull) &&
              Find(h, "gsf_outfile_new_child", lib.outfileNewChild) &&
              Find(h, "gsf_output_write", lib.outputWrite) && Find(h, "gsf_output_close", lib.outputClose) &&
              Find(h, "gsf_output_memory_get_bytes", lib.outputMemoryGetBytes) &&
              Find(h, "gsf_output_size", lib.outputSize) && Find(h, "g_object_unref", lib.objectUnref) &&
              Find(h, "g_log_set_default_handler", lib.logSetDefaultHandler) &&
              Find(h, "g_log_set_writer_func", lib.logSetWriterFunc);
    return ok ? &lib : nullptr;
}

}  // namespace

const GsfLibrary* GsfLoad() {
    // Initialisation of a local static is thread-safe, so concurrent first callers share one Load.
    static const GsfLibrary* lib = Load();
    return lib;
}
