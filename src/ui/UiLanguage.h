#pragma once

#include "model/Language.h"

// The language the desktop program shows its texts in: the one given for this run
// (--lang), else the one chosen in the menu and remembered, else Russian.
Language CurrentUiLanguage();
