#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "model/Language.h"

// The texts of the core (log lines, messages) in the language of one user: Russian, the
// program's own, or English from the catalog translations/zorvex_core_en.po, which is
// compiled into the program (nothing is looked up at run time). A message is looked up by
// its Russian text exactly as the source has it (UTF-8, printf conversions included).
// A small value: make one from the language wherever a text is made.
class MessageCatalog {
public:
    explicit MessageCatalog(Language language = Language::Russian) : language_(language) {}

    Language language() const { return language_; }

    // The text in this catalog's language (UTF-8): russian itself for Russian, and also for
    // a text the English catalog does not hold (the completeness test keeps that from
    // happening). The pointer lives as long as the program.
    const char* Tr(const char* russian) const;
    std::string Tr(const std::string& russian) const { return Tr(russian.c_str()); }

    // Tr, then converted to Windows-1251 (the core's 8-bit text).
    std::string Cp1251(const char* russian) const;

    // printf of the translated format into Windows-1251 text: the format is UTF-8 source
    // text, the %s arguments are Windows-1251 already. A translation keeps the format's
    // conversions in the same order (printf cannot reorder its arguments portably).
    std::string Format(const char* russianFormat, ...) const;
    std::string FormatList(const char* russianFormat, va_list args) const;

    // The English catalog's own text, as compiled in (the .po file's bytes).
    static std::string_view EnglishCatalogText();

private:
    Language language_;
};
