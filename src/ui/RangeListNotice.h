#pragma once

#include <QString>

#include "files/RangeListFile.h"

// What the desktop program says of an event of a range-list save (Russian); empty for the
// events it keeps to itself.
QString RangeListNoticeText(const RangeListEvent& event);
