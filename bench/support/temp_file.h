// Input files of the benchmarks: written once per name into the temporary folder, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/utf.h"

// A path in the temporary folder for name, this process's id before it; the benchmark makes the file.
inline std::string BenchTempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

// The path of the file named for the benchmark and its size (the process id added), holding the
// bytes made at the first call; empty when it cannot be written.
inline const std::u16string& BenchTempFile(const std::string& name,
                                           const std::function<std::string()>& make) {
    static std::map<std::string, std::u16string> s_files;
    static struct Cleanup {
        std::vector<std::string> files;
        ~Cleanup() {
            for (const std::string& f : files) std::filesystem::remove(f);
        }
    } s_cleanup;
    std::u16string& path = s_files[name];
    if (!path.empty()) return path;
    const std::string file = BenchTempPath(name);
    const std::string bytes = make();
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return path;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    std::fclose(out);
    s_cleanup.files.push_back(file);
    if (written) path = Utf8ToUtf16(file);
    return path;
}
