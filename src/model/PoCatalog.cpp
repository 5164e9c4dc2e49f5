/*
 * Turns the text of a gettext catalog into a list of PoMessage records, and lists the printf
 * conversions of a format so that a translation can be checked against its source. ReadPoCatalog
 * reads the text one line at a time. It keeps track of which field (msgctxt, msgid or msgstr) the
 * following string lines extend, and whether the entry being built has a msgid and a msgstr yet.
 * The finish step appends a complete entry and resets that state. Trim, Keyword and ReadQuoted
 * split a line into its keyword and its quoted string, with the escapes resolved. On any error,
 * messages is emptied and error starts with "line N: ".
 */
#include "model/PoCatalog.h"

#include <cstring>

namespace {

// The keyword a line starts with ("msgid"...), or empty for a continuation string.
std::string_view Keyword(std::string_view line) {
    // Returns the text up to the first blank or tab, or the whole line when it has neither: for
    // `msgid "x"` the result is "msgid".
    const size_t end = line.find_first_of(" \t");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

// Also drops a trailing '\r', so a catalog with CRLF line ends reads the same as one with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A quoted string with its escapes resolved, appended to into; false with error set.
bool ReadQuoted(std::string_view s, std::string& into, std::string& error) {
    // The string must fill the trimmed text from quote to quote. A bare quote inside is refused,
    // so `"a" "b"` on one line fails. The result is appended to `into`, so the caller must pass an
    // empty string when it wants only this piece. Example: `"a\tb"` appends 'a', a tab and 'b'.
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        error = "a quoted string expected";
        return false;
    }
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            error = "a quote inside a string is not escaped";
            return false;
        }
        if (c != '\\') {
            into += c;
            continue;
        }
        // For `"abc\"`, the inner text is `abc\`, and its backslash has nothing after it to
        // escape.
        if (++i == s.size()) {
            error = "a string ends in a backslash";
            return false;
        }
        switch (s[i]) {
        case 'n':
            into += '\n';
            break;
        case 'r':
            into += '\r';
            break;
        case 't':
            into += '\t';
            break;
        case '"':
            into += '"';
            break;
        case '\\':
            into += '\\';
            break;
        default:
            error = std::string("unknown escape \\") + s[i];
            return false;
        }
    }
    return true;
}

} // namespace

// Continuation strings are appended to the field that the last keyword opened, while a keyword's
// own string replaces that field.
bool ReadPoCatalog(std::string_view text, std::vector<PoMessage>& messages, std::string& error) {
    messages.clear();
    enum class Field { None, Context, Id, Str };
    Field field = Field::None;
    PoMessage current;
    bool haveId = false;
    bool haveStr = false;
    // An entry is kept only when it has both a msgid and a msgstr. A msgctxt with nothing after it
    // is dropped here without an error.
    auto finish = [&]() {
        if (haveId && haveStr) {
            messages.push_back(current);
        }
        current = PoMessage();
        haveId = haveStr = false;
        field = Field::None;
    };
    int lineNumber = 0;
    size_t pos = 0;
    // `<=` lets the last line be read when the text does not end in '\n'. When it does, one extra
    // empty line is seen and skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            messages.clear();
            return false;
        };
        if (line.empty()) {
            continue;
        }
        // A comment after a msgstr closes that entry. A comment between a msgid and its msgstr
        // does not close the entry.
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#~") {
                continue; // obsolete entry
            }
            if (haveStr) {
                finish(); // comments start the next entry
            }
            continue;
        }
        std::string piece;
        if (line.front() == '"') {
            if (field == Field::None) {
                return fail("a string continues no msgid, msgstr or msgctxt");
            }
            if (!ReadQuoted(line, piece, error)) {
                return fail(error);
            }
            (field == Field::Context ? current.context
             : field == Field::Id    ? current.id
                                     : current.str) += piece;
            continue;
        }
        const std::string_view keyword = Keyword(line);
        const std::string_view rest = line.substr(keyword.size());
        if (keyword == "msgctxt") {
            if (haveId) {
                finish();
            }
            field = Field::Context;
        } else if (keyword == "msgid") {
            // A msgid that follows a msgstr closes the previous entry. A second msgid before any
            // msgstr is an error.
            if (haveStr) {
                finish();
            }
            if (haveId) {
                return fail("msgid without msgstr before it");
            }
            haveId = true;
            current.line = lineNumber;
            field = Field::Id;
        } else if (keyword == "msgstr") {
            // Each msgid takes exactly one msgstr.
            if (!haveId || haveStr) {
                return fail("msgstr without a msgid");
            }
            haveStr = true;
            field = Field::Str;
        } else if (keyword == "msgid_plural" || keyword.substr(0, 7) == "msgstr[") {
            return fail("plural forms are not used in this catalog");
        } else {
            return fail("unknown keyword " + std::string(keyword));
        }
        // `rest` still starts with the blank after the keyword; ReadQuoted trims it away.
        if (!ReadQuoted(rest, piece, error)) {
            return fail(error);
        }
        (field == Field::Context ? current.context
         : field == Field::Id    ? current.id
                                 : current.str) = piece;
    }
    // A trailing msgid without a msgstr is an error. Otherwise the last entry is flushed by
    // finish.
    if (haveId && !haveStr) {
        error = "line " + std::to_string(lineNumber) + ": the last msgid has no msgstr";
        messages.clear();
        return false;
    }
    finish();
    return true;
}

// Example: "%08X items, %s%%" gives "%08X", "%s" and "%%". A '%' whose conversion letter never
// comes before the end of the text, such as a trailing "%5", adds nothing. Setting i to j,
// followed by the loop's ++i, moves past the conversion letter.
std::vector<std::string> PrintfConversions(std::string_view format) {
    std::vector<std::string> conversions;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        size_t j = i + 1;
        // flags, width, precision and length, then the conversion letter
        while (j < format.size() && std::strchr("-+ #0123456789.*hlLqjzt", format[j]) != nullptr) {
            ++j;
        }
        if (j < format.size()) {
            conversions.emplace_back(format.substr(i, j - i + 1));
        }
        i = j;
    }
    return conversions;
}
