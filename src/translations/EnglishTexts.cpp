#include "translations/EnglishTexts.h"

#include <QString>
#include <QTranslator>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void RegisterTranslationResource() {
    Q_INIT_RESOURCE(zorvex_translations);
}

bool LoadEnglishTexts(QTranslator& translator) {
    RegisterTranslationResource(); // a second registration is ignored
    return translator.load(QStringLiteral(":/translations/zorvex_prog_en.qm"));
}
