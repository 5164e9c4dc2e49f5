/*
 * Turns the command line into a StartArguments record in one pass from the second argument,
 * reading the screenshot and language options, skipping other dash options and keeping the first
 * remaining argument as the file. Codes go through TakeLanguage, so a later valid --lang overrides
 * an earlier one and an unknown code is only recorded.
 */
#include "ui/StartArguments.h"

namespace {

void TakeLanguage(const QString& code, StartArguments& result) {
    Language language = Language::Russian;
    if (ParseLanguage(code.toStdString(), language)) {
        result.languageGiven = true;
        result.language = language;
        result.unknownLanguage.clear();
    } else {
        result.unknownLanguage = code;
    }
}

} // namespace

StartArguments ParseStartArguments(const QStringList& arguments) {
    StartArguments result;
    bool optionsEnded = false;
    const QString langEquals = QStringLiteral("--lang=");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg == QLatin1String("--screenshots")) {
            // A --screenshots with no folder after it is ignored, leaving screenshots false.
            if (i + 1 < arguments.size()) {
                result.screenshots = true;
                result.screenshotsDir = arguments.at(++i);
            }
        } else if (!optionsEnded && arg == QLatin1String("--lang")) {
            TakeLanguage(i + 1 < arguments.size() ? arguments.at(++i) : QString(), result);
        } else if (!optionsEnded && arg.startsWith(langEquals)) {
            TakeLanguage(arg.mid(langEquals.size()), result);
        } else if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            continue; // someone else's option
        } else if (result.configFile.isEmpty()) {
            result.configFile = arg;
        }
    }
    return result;
}
