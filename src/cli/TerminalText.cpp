/*
 * Prepares text for the terminal. TerminalText decodes Windows-1251 to UTF-8, drops the CR of each
 * CR LF pair and hands the rest to EscapeControls, which keeps newlines and tabs.
 * WriteTerminalLine escapes those too, so each call prints exactly one line. WriteProblemLines
 * sends a capped list through WriteTerminalLine.
 */
#include "cli/TerminalText.h"

#include <cstdio>
#include <string>

#include "model/Cp1251.h"

// Works byte by byte. Multi-byte UTF-8 passes unchanged, except a 0xC2 lead byte followed by
// 0x80..0x9F. Example: ESC (0x1B) becomes the four characters \x1b.
std::string EscapeControls(std::string_view utf8, bool keepLayout) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char escaped[8];
        if (keepLayout && (c == '\n' || c == '\t')) {
            text += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // U+0080..U+009F: C1 controls (CSI and others) that some terminals obey.
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned char>(utf8[i + 1]));
            text += escaped;
            ++i;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string TerminalText(const std::string& cp1251) {
    std::string utf8 = Cp1251ToUtf8(cp1251);
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Only a CR directly before LF is dropped; a lone CR reaches EscapeControls and shows as
        // \x0d.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            continue;
        }
        text += utf8[i];
    }
    return EscapeControls(text);
}

void WriteTerminalLine(std::ostream& out, std::string_view utf8) {
    out << EscapeControls(utf8, false) << '\n';
}

void WriteProblemLines(std::ostream& out, const std::string& prefix, std::size_t count,
                       const std::function<std::string(std::size_t)>& line) {
    // line(i) is called only for indices that are printed. Example: count 250 gives 200 lines,
    // then one line ending "and 50 more".
    for (std::size_t i = 0; i < count && i < LISTED_PROBLEMS; ++i) {
        WriteTerminalLine(out, prefix + line(i));
    }
    if (count > LISTED_PROBLEMS) {
        WriteTerminalLine(out, prefix + "\xE2\x80\xA6 and " +
                                   std::to_string(count - LISTED_PROBLEMS) + " more");
    }
}
