#pragma once

#include <QString>

#include "model/Language.h"

// The language the desktop program shows its texts in: the one given for this run
// (--lang), else the one chosen in the menu and remembered, else Russian.
Language CurrentUiLanguage();

// The choice made in the menu, remembered for the next start (settings key "Language",
// "ru" or "en").
void RememberUiLanguage(Language language);

// "ru" or "en".
QString LanguageCode(Language language);

// Makes the running application speak language: English loads the program's English texts
// and leaves Qt's own texts (standard buttons, file and print dialogs) in their English
// original; Russian shows the program's own texts and installs Qt's Russian translation.
// Once per application. False when a translation was not found.
bool InstallUiTexts(Language language);
