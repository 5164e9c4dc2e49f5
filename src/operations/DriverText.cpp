#include "operations/DriverText.h"

#include <cstdarg>
#include <cstdio>

#include "model/Cp1251.h"

namespace driver_detail {

std::string Text(const char* utf8Format, ...) {
    const std::string format = Utf8ToCp1251(utf8Format);
    char buffer[1024];
    va_list args;
    va_start(args, utf8Format);
    int n = std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    va_end(args);
    if (n < 0) {
        return std::string();
    }
    return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

} // namespace driver_detail
