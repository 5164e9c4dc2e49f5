#pragma once

#include <QString>
#include <string>

// How a frequency range set is shown (status bar, the range picker): the core's text of the
// set (Windows-1251, "( 33-48.5 МГц)" or "Rx:(…МГц) Tx:(…МГц)") in the program's language.
// The core's text itself, which files keep, does not change.
QString ShownRangeText(const std::string& cp1251);
