// Start-up of the real program: the built talword started on a virtual display (an Xvfb the benchmark
// starts once), from the spawn to the first page drawn on its window. The program says so itself
// (TAL_EXIT_AFTER_FIRST_DRAW, platform/host/sdl_host.cpp) and ends there. The processor time the
// program used on the way (cpu_ms) shows its own work where a busy machine stretches the wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Spawns argv with the given environment, its standard output on `out` (-1: /dev/null), its error
// output on /dev/null and `extra` as its descriptor 3 (-1: none). Returns the pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out, int extra) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (extra >= 0) posix_spawn_file_actions_adddup2(&actions, extra, 3);
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads `fd` until `line` has come whole, or the end; true when it came.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c;
    while (read(fd, &c, 1) == 1) {
        if (c == '\n') return true;
        line += c;
    }
    return false;
}

// One Xvfb for the whole run, ended with the program.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        m_pid = Spawn({"Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-displayfd", "3"}, {}, -1,
                      fds[1]);
        close(fds[1]);
        std::string number;
        if (m_pid > 0 && ReadLine(fds[0], number) && !number.empty()) m_name = ":" + number;
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& Name() const { return m_name; }

  private:
    pid_t m_pid = -1;
    std::string m_name;
};

// The caller's environment on the given display, with nothing that would choose another screen.
std::vector<std::string> ProgramEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
        std::string s = *v;
        std::string name = s.substr(0, s.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "TAL_HEADLESS" ||
            name == "TAL_EXIT_AFTER_FIRST_DRAW")
            continue;
        env.push_back(s);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("TAL_EXIT_AFTER_FIRST_DRAW=1");
    return env;
}

void BM_ProcessStartToFirstDraw(benchmark::State& state) {
    static VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("no virtual display (Xvfb)");
        return;
    }
    const std::vector<std::string> env = ProgramEnvironment(display.Name());
    double cpuSeconds = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        Clock::time_point start = Clock::now();
        pid_t pid = Spawn({TAL_PROGRAM}, env, fds[1], -1);
        close(fds[1]);
        std::string line;
        bool drawn = pid > 0 && ReadLine(fds[0], line) && line == "drawn";
        Clock::time_point end = Clock::now();
        close(fds[0]);
        int status = 0;
        rusage usage{};
        if (pid > 0) wait4(pid, &status, 0, &usage);
        cpuSeconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (!drawn) {
            state.SkipWithError("the program ended before its first page was drawn");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartToFirstDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
