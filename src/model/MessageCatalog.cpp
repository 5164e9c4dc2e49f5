/*
 * Translates Russian UTF-8 message texts into the chosen language and returns them in
 * Windows-1251. The English catalog is parsed once from compiled-in .po text into entries sorted
 * by Russian text. Tr searches these entries and falls back to the Russian text. Format converts
 * only the format string, so its arguments are passed through unconverted.
 */
#include "model/MessageCatalog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/Cp1251.h"
#include "model/PoCatalog.h"

// Defined in the file the build generates from translations/zorvex_core_en.po.
extern const char ZORVEX_CORE_CATALOG_EN[];
extern const unsigned long ZORVEX_CORE_CATALOG_EN_SIZE;

namespace {

struct Entry {
    std::string russian;
    std::string english;
};

// The English catalog, read once from the compiled-in text and never changed after.
const std::vector<Entry>& EnglishEntries() {
    // This is a function-local static, so it is built on first use. Messages with an empty id or
    // translation are dropped, so Tr returns the Russian text for them.
    static const std::vector<Entry> entries = [] {
        std::vector<PoMessage> messages;
        std::string error;
        std::vector<Entry> sorted;
        if (!ReadPoCatalog(MessageCatalog::EnglishCatalogText(), messages, error)) {
            return sorted; // the catalog test reports the error; Russian texts stay
        }
        for (PoMessage& m : messages) {
            if (!m.id.empty() && !m.str.empty()) {
                sorted.push_back({std::move(m.id), std::move(m.str)});
            }
        }
        // Tr's lower_bound depends on this order; its strcmp comparer orders bytes the same way as
        // std::string's operator<.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Entry& a, const Entry& b) { return a.russian < b.russian; });
        return sorted;
    }();
    return entries;
}

std::string VFormat(const std::string& format, va_list args) {
    va_list again;
    va_copy(again, args);
    char buffer[1024];
    const int n = std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    if (n < 0) {
        va_end(again);
        return std::string();
    }
    // Results under 1024 bytes come from the stack buffer. Longer ones are formatted again from
    // the va_copy, because the first vsnprintf has used up args.
    if (static_cast<size_t>(n) < sizeof buffer) {
        va_end(again);
        return std::string(buffer, static_cast<size_t>(n));
    }
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format.c_str(), again);
    va_end(again);
    text.resize(static_cast<size_t>(n));
    return text;
}

} // namespace

std::string_view MessageCatalog::EnglishCatalogText() {
    return std::string_view(ZORVEX_CORE_CATALOG_EN, ZORVEX_CORE_CATALOG_EN_SIZE);
}

const char* MessageCatalog::Tr(const char* russian) const {
    if (language_ == Language::Russian) {
        return russian;
    }
    const std::vector<Entry>& entries = EnglishEntries();
    const auto it = std::lower_bound(
        entries.begin(), entries.end(), russian,
        [](const Entry& e, const char* key) { return std::strcmp(e.russian.c_str(), key) < 0; });
    if (it == entries.end() || it->russian != russian) {
        return russian;
    }
    // The pointer stays valid for the whole run, because the static entries never change.
    return it->english.c_str();
}

std::string MessageCatalog::Cp1251(const char* russian) const {
    return Utf8ToCp1251(Tr(russian));
}

std::string MessageCatalog::Format(const char* russianFormat, ...) const {
    va_list args;
    va_start(args, russianFormat);
    std::string text = FormatList(russianFormat, args);
    va_end(args);
    return text;
}

std::string MessageCatalog::FormatList(const char* russianFormat, va_list args) const {
    return VFormat(Utf8ToCp1251(Tr(russianFormat)), args);
}
