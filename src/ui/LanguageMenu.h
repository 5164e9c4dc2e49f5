#pragma once

#include <QObject>
#include <functional>

#include "model/Language.h"

class QAction;
class QMenu;
class QString;

// "Установки → Язык": "English" and "Русский", one of them checked. Choosing one remembers it
// for the next start and, when it is not the language the program runs in, says in both
// languages that the language changes at the next start (the windows are not retranslated
// while open).
class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // Adds the submenu to parent. running is the language the program shows now; tell shows
    // the note about the next start.
    LanguageMenu(QMenu* parent, Language running, std::function<void(const QString&)> tell);

    QAction* ActionEnglish = nullptr;
    QAction* ActionRussian = nullptr;

private:
    void Choose(Language language);

    Language running_;
    std::function<void(const QString&)> tell_;
};
