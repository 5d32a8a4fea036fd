// Installs the program's resource tables.
#include <vector>

#include "platform/win/resource.h"
#include "res/resources.h"
#include "res/resources_internal.h"
#include "res/string_ranges.h"

namespace {

// The parts of the string table joined once; the platform keeps pointers into it.
const std::vector<ResString>& StringTable() {
    static const std::vector<ResString> table = [] {
        std::vector<ResString> all;
        for (std::span<const ResString> part :
             {Strings0000(), Strings2000(), Strings2200(), Strings2300(), Strings4000()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return table;
}

}  // namespace

void TalLoadResources() {
    const std::vector<ResString>& strings = StringTable();
    SetResourceStrings(strings.data(), strings.size());
    TalLoadResourceTables();
}
