// The main of every benchmark program. Benchmarks show nothing: they run on the headless host from the
// start, so that nothing they call opens the display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "res/resources.h"
#include "shell/services.h"

int main(int argc, char** argv) {
    HostSet(std::make_unique<HeadlessHost>(800, 600));
    // The strings, menus and dialogs the commands show.
    TalLoadResources();
    InstallServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (SDL_WasInit(0)) {
        std::fprintf(stderr, "%s: the display library was started\n", argv[0]);
        return 1;
    }
    return 0;
}
