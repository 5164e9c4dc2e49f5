/*
 * Turns a ConfigProblem into the sentence shown for it, in English or in Russian. Both languages
 * start from the same location prefix built by Where and then add one clause per problem kind. The
 * Russian text is put together in UTF-8 and converted to Windows-1251 only as a whole. The English
 * text is converted by the Language overload, so every text handed to the desktop program is
 * Windows-1251.
 */
#include "files/ConfigProblem.h"

#include "model/Cp1251.h"

namespace {

// Builds the location prefix: the channel word and slot when the problem lies in a channel, else
// the enclosing element, then the field after ": ". For example, channel 5 with field freq_rx
// gives "channel 5: freq_rx". With no channel and no element, the field stands alone without the
// separator.
std::string Where(const ConfigProblem& p, const char* channelWord) {
    std::string where = p.channel >= 0 ? channelWord + std::to_string(p.channel) : p.element;
    // An UnknownElement's field is the skipped element's own name, which its message quotes
    // anyway, so it is kept out of the prefix.
    if (!p.field.empty() && p.kind != ConfigProblemKind::UnknownElement) {
        where += (where.empty() ? "" : ": ") + p.field;
    }
    return where;
}

} // namespace

std::string ConfigProblemText(const ConfigProblem& p) {
    const std::string where = Where(p, "channel ");
    switch (p.kind) {
    case ConfigProblemKind::NotANumber:
        return where + ": \"" + p.text + "\" is not a number, read as " + p.readAs;
    case ConfigProblemKind::UnknownElement:
        return where + ": element \"" + p.field + "\" is not part of the format, skipped";
    case ConfigProblemKind::RepeatedElement:
        return where + ": given again, the first one is used";
    case ConfigProblemKind::ChannelWithoutSlot:
        return p.text.empty() ? where + ": no id, skipped"
                              : where + ": id \"" + p.text + "\" is not a slot number, skipped";
    case ConfigProblemKind::SlotOutOfRange:
        return where + ": slot " + p.text + " is outside 0-199, skipped";
    case ConfigProblemKind::SlotRepeated:
        // For SlotRepeated, readAs carries the line of the earlier element, not a value that was
        // taken.
        return where + ": slot given again (first at line " + p.readAs + "), this one replaces it";
    // This problem concerns the whole file, so its text has no location prefix.
    case ConfigProblemKind::Utf8DeclaredAs1251:
        return "the file declares encoding windows-1251 but is written in UTF-8: its texts "
               "read as garbled characters";
    }
    // Reached only for a kind value outside the listed cases.
    return where;
}

// notr: begin. The Russian texts of the problems, paired with the English ones above.
std::string ConfigProblemTextRu(const ConfigProblem& p) {
    const std::string where = Where(p, "канал ");
    // where holds the Russian channel word; text stays UTF-8 until the single conversion at the
    // return.
    std::string text;
    switch (p.kind) {
    case ConfigProblemKind::NotANumber:
        text = where + ": «" + p.text + "» — не число, прочитано " + p.readAs;
        break;
    case ConfigProblemKind::UnknownElement:
        text = where + ": элемент «" + p.field + "» не входит в формат, пропущен";
        break;
    case ConfigProblemKind::RepeatedElement:
        text = where + ": задано повторно, взято первое значение";
        break;
    case ConfigProblemKind::ChannelWithoutSlot:
        text = p.text.empty() ? where + ": нет номера ячейки (id), пропущен"
                              : where + ": «" + p.text + "» — не номер ячейки (id), пропущен";
        break;
    case ConfigProblemKind::SlotOutOfRange:
        text = where + ": ячейка " + p.text + " вне 0-199, пропущена";
        break;
    case ConfigProblemKind::SlotRepeated:
        text = where + ": ячейка задана повторно (впервые в строке " + p.readAs + "), взята эта";
        break;
    case ConfigProblemKind::Utf8DeclaredAs1251:
        text = "файл объявлен в кодировке windows-1251, но записан в UTF-8: тексты прочитаны "
               "искажёнными";
        break;
    }
    return Utf8ToCp1251(text);
}
// notr: end

std::string ConfigProblemText(const ConfigProblem& problem, Language language) {
    // ConfigProblem Text(problem) returns UTF-8, so only the English branch needs converting here;
    // the Russian function already converts.
    return language == Language::Russian ? ConfigProblemTextRu(problem)
                                         : Utf8ToCp1251(ConfigProblemText(problem));
}
