// The lines a recording device context has recorded since it was last read, kept when they start
// with one of the prefixes, in order.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/gdi_device.h"

inline std::vector<std::string> TakeRecordedLines(HDC dc, std::initializer_list<const char*> prefixes) {
    std::istringstream in(GdiTakeRecording(dc));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) {
                out.push_back(line);
                break;
            }
    return out;
}
