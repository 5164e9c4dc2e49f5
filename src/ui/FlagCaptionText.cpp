/*
 * Shows a flag caption read from the configuration. The Windows-1251 text is converted to UTF-8;
 * if it equals one of the program's own captions, it is translated under the "FlagCaptions"
 * context, and otherwise it is returned unchanged.
 */
#include "ui/FlagCaptionText.h"

#include <QCoreApplication>

#include "model/Cp1251.h"

namespace {

// The captions model/FlagCaptions.cpp gives the flags.
const char* const kProgramCaptions[] = {
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф0"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф1"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф2"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф3"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф4"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф5"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф6"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф7"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф0. Задействовать волновую сеть"),
    QT_TRANSLATE_NOOP("FlagCaptions", "Ф1. Ретрансляция УКВ - волновая сеть"),
};

} // namespace

QString ShownFlagCaption(const std::string& cp1251) {
    const std::string utf8 = Cp1251ToUtf8(cp1251);
    for (const char* caption : kProgramCaptions) {
        // Only an exact match is translated, so a caption that differs from the table by any
        // character is shown as typed.
        if (utf8 == caption)
            return QCoreApplication::translate("FlagCaptions", caption);
    }
    return QString::fromStdString(utf8);
}
