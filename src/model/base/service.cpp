/*
 * Aborts a debug build, while with NDEBUG the calling TLService goes on to its zero result.
 */
#include "model/base/service.h"

#include <cstdio>
#include <cstdlib>

void ReportMissingService(const char* name) {
#ifndef NDEBUG
    std::fprintf(stderr, "service %s called before InstallServices installed it\n", name);
    std::abort();
#else
    (void)name;
#endif
}
