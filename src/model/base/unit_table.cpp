#include "model/base/unit_table.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr TLUnitRow kUnitRows[5] = {
    {568, 71, 284, 568, 71, u"mm"},       {568, 57, 284, 568, 142, u"cm"},
    {1440, 180, 720, 1440, 90, u"inch"},  {20, 120, 720, 720, 100, u"point"},
    {240, 240, 1440, 1440, 120, u"pica"},
};

}  // namespace

// Filled from the start, so that a ruler made before the application's start-up finds its rows.
TLUnitRow g_UnitTable[5] = {kUnitRows[0], kUnitRows[1], kUnitRows[2], kUnitRows[3], kUnitRows[4]};

void InitUnitTable() {
    std::copy(std::begin(kUnitRows), std::end(kUnitRows), g_UnitTable);
}
