// libgsf, which writes compound files, loaded by the first write instead of at start: the library
// and what it pulls in (GLib's object and I/O layers, an XML parser, Unicode tables) would otherwise
// be mapped and relocated by every start of the program. GLib's log calls come through it too.
#pragma once

#include <gsf/gsf.h>

struct GsfLibrary {
    void (*init)();
    GsfOutput* (*outputMemoryNew)();
    GsfOutfile* (*outfileMsoleNewFull)(GsfOutput* sink, guint bb, guint sb);
    GsfOutput* (*outfileNewChild)(GsfOutfile* parent, const char* name, gboolean storage);
    gboolean (*outputWrite)(GsfOutput* output, size_t num, const guint8* data);
    gboolean (*outputClose)(GsfOutput* output);
    const guint8* (*outputMemoryGetBytes)(GsfOutputMemory* memory);
    gsf_off_t (*outputSize)(GsfOutput* output);
    void (*objectUnref)(gpointer object);
    GLogFunc (*logSetDefaultHandler)(GLogFunc handler, gpointer data);
    void (*logSetWriterFunc)(GLogWriterFunc handler, gpointer data, GDestroyNotify destroy);
};

// The library with every function found, loaded once; null when it cannot be.
const GsfLibrary* GsfLoad();
