/*
 * Re-emits the core's two range-text shapes through the translator with their captured frequencies
 * kept, for example "( 33-48.5 МГц)" with " 33-48.5" captured. Any other text is returned as
 * converted, unchanged.
 */
#include "ui/RangeText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "ui/BoundaryText.h"

QString ShownRangeText(const std::string& cp1251) {
    const QString text = FromCp1251(cp1251);
    static const QRegularExpression joint(
        QStringLiteral("^\\((.*) МГц\\)$")); // text-ok: the core's unit, matched
    static const QRegularExpression split(QStringLiteral(
        "^Rx:\\((.*) МГц\\) Tx:\\((.*) МГц\\)$")); // text-ok: the core's unit, matched
    if (const QRegularExpressionMatch m = joint.match(text); m.hasMatch())
        return QCoreApplication::translate("RangeText", "(%1 МГц)").arg(m.captured(1));
    if (const QRegularExpressionMatch m = split.match(text); m.hasMatch())
        return QCoreApplication::translate("RangeText", "Rx:(%1 МГц) Tx:(%2 МГц)")
            .arg(m.captured(1), m.captured(2));
    return text;
}
