// Where the seed generator puts what it writes: <folder>/<reader>/<name>, one file per input.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

class CSeedWriter {
  public:
    explicit CSeedWriter(std::string strFolder) : m_strFolder(std::move(strFolder)) {}
    void Write(const std::string& strReader, const std::string& strName, const std::vector<BYTE>& bytes);
    int Failures() const { return m_nFailures; }
    void Fail(const std::string& strWhat);

  private:
    std::string m_strFolder;
    int m_nFailures = 0;
};

// The seeds of each reader.
void WriteCodePageSeeds(CSeedWriter& out);
void WriteObjectSeeds(CSeedWriter& out);
void WriteStorageSeeds(CSeedWriter& out);
void WriteLzwSeeds(CSeedWriter& out);
void WriteDocOpenSeeds(CSeedWriter& out);
void WritePasswordSeeds(CSeedWriter& out);
void WriteHwpSeeds(CSeedWriter& out);
void WriteRead95Seeds(CSeedWriter& out);
void WriteOpen95Seeds(CSeedWriter& out);
void WriteHwpObjectSeeds(CSeedWriter& out);
