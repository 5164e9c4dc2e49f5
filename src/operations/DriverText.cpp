/*
 * Formats log text: the Russian format and its variable arguments go to the message catalog for
 * the chosen language.
 */
#include "operations/DriverText.h"

#include <cstdarg>

#include "model/MessageCatalog.h"

namespace driver_detail {

std::string Text(Language language, const char* russianFormat, ...) {
    va_list args;
    va_start(args, russianFormat);
    std::string text = MessageCatalog(language).FormatList(russianFormat, args);
    va_end(args);
    return text;
}

} // namespace driver_detail
