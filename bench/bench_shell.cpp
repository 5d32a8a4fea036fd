// Start-up: a new application object through AfxWinMain on an 800 x 600 headless screen, from the
// start to the moment the loop first runs dry (the main window and the first page drawn), and the
// installed-font enumeration on its own for its share of that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "model/format/installed_fonts.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "shell/tal_app.h"

namespace {

void BM_StartToFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        auto host = std::make_unique<HeadlessHost>(800, 600);
        HeadlessHost* screen = host.get();
        std::unique_ptr<Host> prev = HostSet(std::move(host));
        Clock::time_point start;
        Clock::time_point drawn;
        bool closed = false;
        // The first time the loop has nothing to do, start-up and the first paint are over.
        screen->SetIdleHandler([&] {
            if (closed) return false;
            drawn = Clock::now();
            closed = true;
            if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
            return true;
        });
        {
            CTalApp app;
            start = Clock::now();
            benchmark::DoNotOptimize(AfxWinMain({}));
        }
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
        HostSet(std::move(prev));
    }
}
BENCHMARK(BM_StartToFirstDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

// The part of the start that enumerates the installed fonts: a fresh scan each time (a scan keeps
// the tables it replaces, so the runs are few).
void BM_FontEnumeration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ScanInstalledFonts());
}
BENCHMARK(BM_FontEnumeration)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
