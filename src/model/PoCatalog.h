#pragma once

#include <string>
#include <string_view>
#include <vector>

// One message of a gettext catalog (.po): the source text (msgid, with its context when it
// has one) and its translation (msgstr), both UTF-8 with the escapes resolved.
struct PoMessage {
    std::string context; // msgctxt; empty when none
    std::string id;      // msgid
    std::string str;     // msgstr; empty when not translated yet
    int line = 0;        // the line of its msgid in the catalog, from 1
};

// Reads the part of the .po format our catalogs use: comments ("#..."), msgctxt, msgid and
// msgstr, each a string or several adjacent strings on following lines (joined), with the
// escapes \n \r \t \" \\. Plural forms (msgid_plural) and obsolete entries ("#~") are not
// used: a plural form is an error, an obsolete entry is skipped. The header entry (empty
// msgid) is kept as a message like the others. False with error ("line N: ...") when the
// text does not follow the format.
bool ReadPoCatalog(std::string_view text, std::vector<PoMessage>& messages, std::string& error);

// The printf conversions of a format in order ("%d", "%s", "%08X", "%%"...): what a
// translation must keep, since printf cannot take its arguments in another order portably.
std::vector<std::string> PrintfConversions(std::string_view format);
