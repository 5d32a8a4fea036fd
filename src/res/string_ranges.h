// The string table's parts, one for each range of ids; TalLoadResources installs them as one table.
#pragma once

#include <span>

#include "platform/win/resource.h"

std::span<const ResString> Strings0000();
std::span<const ResString> Strings2000();
std::span<const ResString> Strings2200();
std::span<const ResString> Strings2300();
std::span<const ResString> Strings4000();
