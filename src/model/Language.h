#pragma once

#include <string_view>

// The language of the texts a program shows. Russian is the program's own; English is a
// translation of it. Files the program writes never depend on the choice.
enum class Language { Russian, English };

// "ru" or "en" (any case); false for anything else, and the language is left as it was.
bool ParseLanguage(std::string_view code, Language& language);
