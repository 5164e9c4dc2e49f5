#include "ui/GridToolTips.h"

#include <QLocale>

#include "model/Cp1251.h"

namespace {

QString Hertz(int32_t f) {
    if (f <= 0)
        return QStringLiteral("нет");
    QString digits = QString::number(f);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits + QStringLiteral(" Гц");
}

QString Band(bool wide) {
    return wide ? QStringLiteral("25,0 кГц") : QStringLiteral("12,5 кГц");
}

QString Subtone(int32_t code) {
    if (code >= 1 && code <= 50)
        return QStringLiteral("CTCSS %1 Гц")
            .arg(QString::fromLatin1(CTCSS_TONES[static_cast<std::size_t>(code)]).trimmed());
    if (code >= 51 && code <= 133) {
        const QString dcs = QString::fromLatin1(DCS_CODES[static_cast<std::size_t>(code - 50)]);
        // The radio sends every code in normal polarity.
        return QStringLiteral("DCS %1, полярность прямая (D%1N)").arg(dcs);
    }
    return QStringLiteral("нет");
}

QString Tone(int32_t hz) {
    return hz > 0 ? QStringLiteral("%1 Гц").arg(hz) : QStringLiteral("нет");
}

QString YesNo(bool on) {
    return on ? QStringLiteral("да") : QStringLiteral("нет");
}

QString Watts(const std::array<int32_t, 4>& watts, int level) {
    if (level < 0 || level > 3)
        return QStringLiteral("?");
    return QStringLiteral("%1 Вт (уровень %2)")
        .arg(watts[static_cast<std::size_t>(level)])
        .arg(level);
}

} // namespace

QString HeaderToolTip(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("Ячейка памяти радиостанции (0–199)");
    case 1:
        return QStringLiteral("Номер канала на индикаторе радиостанции (0–99)");
    case 2:
        return QStringLiteral("Полоса канала при приеме и передаче, кГц");
    case 3:
        return QStringLiteral("Рабочая частота приема и передачи, Гц");
    case 4:
        return QStringLiteral("Субтон приема и передачи: тон CTCSS (Гц) или код DCS");
    case 5:
        return QStringLiteral("Вызывной тон приема и передачи, Гц");
    case 6:
        return QStringLiteral("Порог шумоподавителя (L1–L8)");
    case 7:
        return QStringLiteral("Мощность передатчика: минимальная и максимальная, Вт");
    case 8:
        return QStringLiteral("Рабочий канал: доступен для выбора на радиостанции");
    case 9:
        return QStringLiteral("Сканируемый канал: входит в список сканирования");
    case 10:
        return QStringLiteral("УПР: устройство преобразования речи включено");
    case 11:
        return QStringLiteral("Время непрерывной передачи ограничено");
    case 12:
        return QStringLiteral("Передача на занятом канале разрешена");
    default:
        break;
    }
    if (column >= 13 && column <= 20)
        return QStringLiteral("Дополнительная функция Ф%1 (назначение зависит от опций "
                              "радиостанции)")
            .arg(column - 13);
    return QString();
}

QString CellToolTip(const Channel& c, int slot, int column, const FlagCaptions& captions,
                    const std::array<int32_t, 4>& watts, const CommonValues& common) {
    if (column == 0)
        return QStringLiteral("Ячейка %1%2")
            .arg(slot)
            .arg(c.IsUsed() ? QString() : QStringLiteral(" (пусто)"));
    if (!c.IsUsed())
        return QString();
    switch (column) {
    case 1:
        return QStringLiteral("Номер канала на индикаторе: %1").arg(c.number);
    case 2:
        return QStringLiteral("Полоса приема: %1\nПолоса передачи: %2")
            .arg(Band(c.band_rx), Band(c.band_tx));
    case 3:
        return QStringLiteral("Частота приема: %1\nЧастота передачи: %2")
            .arg(Hertz(c.freq_rx), Hertz(c.freq_tx));
    case 4:
        return QStringLiteral("Субтон приема: %1\nСубтон передачи: %2")
            .arg(Subtone(c.subtone_rx), Subtone(c.subtone_tx));
    case 5:
        return QStringLiteral("Вызывной тон приема: %1\nВызывной тон передачи: %2")
            .arg(Tone(c.tone_rx), Tone(c.tone_tx));
    case 6:
        return common.squelch
                   ? QStringLiteral("Порог ШП: L%1 (общий для всех каналов, см. Настройки)")
                         .arg(common.squelchLevel)
                   : QStringLiteral("Порог ШП: L%1").arg(c.squelch);
    case 7:
        if (common.power)
            return QStringLiteral("Мощность мин.: %1\nМощность макс.: %2\n(общая для всех "
                                  "каналов, см. Настройки)")
                .arg(Watts(watts, 0), Watts(watts, common.powerLevel));
        return QStringLiteral("Мощность мин.: %1\nМощность макс.: %2")
            .arg(Watts(watts, c.tx_power_low), Watts(watts, c.tx_power_high));
    case 8:
        return QStringLiteral("Рабочий канал: %1").arg(YesNo(c.active));
    case 9:
        return QStringLiteral("Сканируемый канал: %1").arg(YesNo(c.scan));
    case 10:
        return QStringLiteral("УПР: %1").arg(YesNo(c.scrambler));
    case 11:
        return QStringLiteral("Время передачи ограничено: %1").arg(YesNo(c.tx_limit));
    case 12:
        return QStringLiteral("Передача на занятом канале разрешена: %1").arg(YesNo(c.tx_busy));
    default:
        break;
    }
    if (column >= 13 && column <= 20) {
        const bool flags[] = {c.flag0, c.flag1, c.flag2, c.flag3,
                              c.flag4, c.flag5, c.flag6, c.flag7};
        const int flag = column - 13;
        return QStringLiteral("%1: %2").arg(
            QString::fromStdString(Cp1251ToUtf8(captions[static_cast<std::size_t>(flag)])),
            YesNo(flags[flag]));
    }
    return QString();
}
