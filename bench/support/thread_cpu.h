// The CPU time of the calling thread: on a busy machine it grows far less than the clock.
#pragma once

#include <ctime>

// Seconds of CPU the calling thread has used.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
