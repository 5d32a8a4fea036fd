// What every fuzz harness shares: a quiet headless process and the check that stops a run when a
// property that must hold does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Once per process: the headless host (nothing may open the display), the program's strings, and
// message boxes answered at once and silently, as a damaged file shows its message many times a
// second here.
void FuzzInit();

// A folder of the run's own in the temporary folder, made at the first call and removed at exit,
// for harnesses that hand their input to a reader of files.
const std::string& FuzzScratchFolder();

[[noreturn]] void FuzzFail(const char* what, const char* file, int line);

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : FuzzFail(#cond, __FILE__, __LINE__))

// The harness, as libFuzzer calls it; the replay main calls it too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
