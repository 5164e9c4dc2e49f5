#pragma once

// Constants and text helpers shared by the operation driver's source files.

#include <cstdint>
#include <string>

#include "model/Language.h"

namespace driver_detail {

inline constexpr uint32_t COLOR_IDENTIFYING = 0xC0C000; // green 192, blue 192
inline constexpr uint32_t COLOR_READING = 0x00C000;     // green 192
inline constexpr uint32_t COLOR_WRITING = 0x0000C0;     // red 192

inline constexpr int32_t CHANNELS_ADDRESS = 0x0000;
inline constexpr int32_t SETTINGS_ADDRESS = 0x0004;
inline constexpr int32_t CHANNELS2_ADDRESS = 0x000C;
inline constexpr int32_t CHANNELS_JOB_LENGTH = 2012;
inline constexpr int32_t SETTINGS_JOB_LENGTH = 34;
inline constexpr int32_t SETTINGS_1_1_JOB_LENGTH = 38;
inline constexpr int32_t INFO_JOB_LENGTH[3] = {122, 104, 464};

// printf into Windows-1251 text in the given language: the format is the Russian UTF-8
// source text, looked up in the message catalog; the %s arguments are Windows-1251 already.
std::string Text(Language language, const char* russianFormat, ...);

inline int Major(uint16_t version) {
    return version >> 8;
}
inline int Minor(uint16_t version) {
    return version & 0xFF;
}

} // namespace driver_detail
