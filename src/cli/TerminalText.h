#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// UTF-8 for the terminal from Windows-1251 text, with CR LF line ends turned into plain
// newlines and every other control character shown escaped (see EscapeControls).
std::string TerminalText(const std::string& cp1251);

// The UTF-8 text with its control characters made visible, so that text from a radio or a
// file cannot drive the terminal: ESC becomes "\x1b", a lone CR "\x0d", DEL "\x7f", the C1
// controls U+0080..U+009F "\u0085" and so on, and a backslash stays as it is. Newlines and
// tabs are kept when keepLayout is true (a report's lines), escaped otherwise.
std::string EscapeControls(std::string_view utf8, bool keepLayout = true);

// Writes one line for the terminal: the text with every control character escaped (newlines
// and tabs too, so that a value of any length stays one line), then a newline. The tool's
// errors and warnings and every line it prints from a file's or a radio's text go out here.
void WriteTerminalLine(std::ostream& out, std::string_view utf8);

// How many problems of one file are listed; the rest are counted.
inline constexpr std::size_t LISTED_PROBLEMS = 200;

// Writes the lines line(0) ... line(count - 1) through WriteTerminalLine, each after prefix,
// the first LISTED_PROBLEMS of them, then "… and N more" for the others.
void WriteProblemLines(std::ostream& out, const std::string& prefix, std::size_t count,
                       const std::function<std::string(std::size_t)>& line);
