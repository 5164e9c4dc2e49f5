#pragma once

class QTranslator;

// Loads the program's English texts (all the windows' translations, built into the program as
// ":/translations/zorvex_prog_en.qm") into translator. False when they cannot be loaded.
bool LoadEnglishTexts(QTranslator& translator);
