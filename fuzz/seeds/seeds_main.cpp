// Writes the fuzzers' seed inputs with the project's own writers, so that fuzzing starts from what
// real files hold rather than from nothing: one object of each serializable class, a two-page
// document with frames, an anchored frame, a table and every attribute table, small compound files.
//   fuzz_seeds <folder>   writes <folder>/<reader>/<name>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "seeds/seed_writer.h"
#include "support/fuzz_support.h"

void CSeedWriter::Write(const std::string& strReader, const std::string& strName,
                        const std::vector<BYTE>& bytes) {
    std::filesystem::path folder = std::filesystem::path(m_strFolder) / strReader;
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / strName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) Fail("cannot write " + (folder / strName).string());
}

void CSeedWriter::Fail(const std::string& strWhat) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", strWhat.c_str());
    ++m_nFailures;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    FuzzInit();
    CSeedWriter out(argv[1]);
    WriteCodePageSeeds(out);
    WriteObjectSeeds(out);
    WriteStorageSeeds(out);
    WriteLzwSeeds(out);
    WriteDocOpenSeeds(out);
    WritePasswordSeeds(out);
    WriteHwpSeeds(out);
    WriteRead95Seeds(out);
    WriteOpen95Seeds(out);
    WriteHwpObjectSeeds(out);
    return out.Failures() ? 1 : 0;
}
