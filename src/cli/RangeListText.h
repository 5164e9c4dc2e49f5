#pragma once

#include <string>

#include "files/RangeListFile.h"

// What the command-line tool says of an event of a range-list save (UTF-8, one line without
// the "zorvex-cli: warning: " prefix); empty for the events it keeps to itself.
std::string RangeListEventText(const RangeListEvent& event);
