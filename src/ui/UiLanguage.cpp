/*
 * Decides which language the desktop program's texts appear in and installs the translation.
 * CurrentUiLanguage prefers a --lang given on this run's command line, then the code stored under
 * the settings key "Language", then Russian. RememberUiLanguage writes that key through
 * LanguageCode. InstallUiTexts adds the English translator as a child of the application, named so
 * that a later call finds it and adds no second one.
 */
#include "ui/UiLanguage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include "translations/EnglishTexts.h"
#include "ui/RussianQtTexts.h"
#include "ui/StartArguments.h"

namespace {

const char* const kEnglishTranslatorName = "ZorvexEnglishTexts";

// Each call builds a new QSettings on the same organization and application names, so every reader
// and writer here uses the same stored values.
QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
}

} // namespace

Language CurrentUiLanguage() {
    // Without an application object there are no arguments to read, so only the remembered choice
    // counts.
    if (QCoreApplication::instance()) {
        const StartArguments start = ParseStartArguments(QCoreApplication::arguments());
        if (start.languageGiven)
            return start.language;
    }
    // Russian is the starting value, and ParseLanguage may replace it with the stored code.
    Language remembered = Language::Russian;
    ParseLanguage(ProgramSettings().value(QStringLiteral("Language")).toString().toStdString(),
                  remembered);
    return remembered;
}

void RememberUiLanguage(Language language) {
    ProgramSettings().setValue(QStringLiteral("Language"), LanguageCode(language));
}

QString LanguageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

bool InstallUiTexts(Language language) {
    if (language == Language::Russian)
        return InstallRussianQtTexts();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // An English translator already installed is found by its object name among the application's
    // direct children, so repeated calls install it only once.
    if (app->findChild<QTranslator*>(QLatin1String(kEnglishTranslatorName),
                                     Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app); // lives as long as the application
    translator->setObjectName(QLatin1String(kEnglishTranslatorName));
    // A translator that failed to load is deleted, so the next call tries again instead of finding
    // an empty one by its name.
    if (!LoadEnglishTexts(*translator)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
