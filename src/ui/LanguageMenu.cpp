/*
 * Adds a "Язык" submenu with two exclusive, checkable actions; the tick follows the remembered
 * choice, which may differ from the language the program runs in. Choose remembers each choice at
 * once. Only when the choice differs from the running language does it send a note about the next
 * start through the tell callback, in both languages when the English text loads.
 */
#include "ui/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <QTranslator>

#include "translations/EnglishTexts.h"
#include "ui/UiLanguage.h"

namespace {
const char* const kNextStart =
    QT_TRANSLATE_NOOP("LanguageMenu", "Язык сменится при следующем запуске программы.");
}

LanguageMenu::LanguageMenu(QMenu* parent, Language running,
                           std::function<void(const QString&)> tell)
    : QObject(parent), running_(running), tell_(std::move(tell)) {
    QMenu* menu = parent->addMenu(tr("Язык"));
    menu->setObjectName(QStringLiteral("MenuLanguage"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // Each language is named in its own words, whatever the language shown.
    ActionEnglish = new QAction(QStringLiteral("English"), group);
    ActionEnglish->setObjectName(QStringLiteral("ActionLanguageEnglish"));
    ActionRussian = new QAction(QStringLiteral("Русский"), group); // notr: a language's own name
    ActionRussian->setObjectName(QStringLiteral("ActionLanguageRussian"));
    const Language chosen = CurrentUiLanguage();
    // Copying language into the capture is needed because a lambda cannot capture a structured
    // binding before C++20.
    for (auto [action, language] : {std::pair{ActionEnglish, Language::English},
                                    std::pair{ActionRussian, Language::Russian}}) {
        action->setCheckable(true);
        action->setChecked(language == chosen);
        menu->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, language = language] { Choose(language); });
    }
}

void LanguageMenu::Choose(Language language) {
    RememberUiLanguage(language);
    // Choosing the running language again, or having no callback, stores the choice and shows
    // nothing.
    if (language == running_ || !tell_)
        return;
    // In both languages: the one shown now first, then the one chosen.
    const QString russian = QString::fromUtf8(kNextStart);
    QTranslator translator;
    const QString english =
        LoadEnglishTexts(translator) ? translator.translate("LanguageMenu", kNextStart) : QString();
    // Running in Russian with the English text loaded gives the Russian line, a line break, then
    // the English line; with no English text, only the Russian line is shown.
    tell_(english.isEmpty()               ? russian
          : running_ == Language::Russian ? russian + QLatin1Char('\n') + english
                                          : english + QLatin1Char('\n') + russian);
}
