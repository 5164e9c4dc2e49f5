/*
 * Lower-cases the code with std::tolower and compares it exactly, so "EN" matches but " en" does
 * not.
 */
#include "model/Language.h"

#include <cctype>
#include <string>

bool ParseLanguage(std::string_view code, Language& language) {
    std::string lower;
    for (char c : code) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "ru") {
        language = Language::Russian;
        return true;
    }
    if (lower == "en") {
        language = Language::English;
        return true;
    }
    return false;
}
