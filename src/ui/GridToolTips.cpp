/*
 * Builds the channel grid's tool tips as translatable text in the "GridToolTips" context.
 * HeaderToolTip maps a column number to a fixed description of that column. CellToolTip formats
 * one channel's value for a column through small helpers for frequencies, bands, subtones, call
 * tones, yes/no answers and power levels. Empty slots get a tip only in the slot column. Where
 * CommonValues says power or squelch is shared by all channels, the cell shows the shared setting
 * instead of the channel's own.
 */
#include "ui/GridToolTips.h"

#include <QCoreApplication>

#include "ui/FlagCaptionText.h"

namespace {

// Returns a frequency in hertz with a space between each group of three digits, counted from the
// right; zero or a negative value means no frequency.
QString Hertz(int32_t f) {
    if (f <= 0)
        return QCoreApplication::translate("GridToolTips", "нет", "no frequency");
    QString digits = QString::number(f);
    // For example, 145500000 has 9 digits: a space goes in at 6, then at 3, giving "145 500 000".
    // The loop stops at 0, so there is never a leading space.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return QCoreApplication::translate("GridToolTips", "%1 Гц").arg(digits);
}

// Returns the channel bandwidth: true gives 25 kHz and false gives 12.5 kHz, written with a
// decimal comma.
QString Band(bool wide) {
    return wide ? QCoreApplication::translate("GridToolTips", "25,0 кГц")
                : QCoreApplication::translate("GridToolTips", "12,5 кГц");
}

// Codes 1–50 index the CTCSS tone table directly. Codes 51–133 map onto the DCS table from entry 1
// (code 51 reads entry 1, code 133 reads entry 83). Any other code, 0 included, means no subtone.
QString Subtone(int32_t code) {
    if (code >= 1 && code <= 50)
        return QCoreApplication::translate("GridToolTips", "CTCSS %1 Гц")
            .arg(QString::fromLatin1(CTCSS_TONES[static_cast<std::size_t>(code)]).trimmed());
    if (code >= 51 && code <= 133) {
        const QString dcs = QString::fromLatin1(DCS_CODES[static_cast<std::size_t>(code - 50)]);
        // The radio sends every code in normal polarity.
        return QCoreApplication::translate("GridToolTips", "DCS %1, полярность прямая (D%1N)")
            .arg(dcs);
    }
    return QCoreApplication::translate("GridToolTips", "нет", "no subtone");
}

QString Tone(int32_t hz) {
    return hz > 0 ? QCoreApplication::translate("GridToolTips", "%1 Гц").arg(hz)
                  : QCoreApplication::translate("GridToolTips", "нет", "no call tone");
}

QString YesNo(bool on) {
    return on ? QCoreApplication::translate("GridToolTips", "да", "answer")
              : QCoreApplication::translate("GridToolTips", "нет", "answer");
}

// Looks up the watts for a power level 0–3 in the caller's table; a level outside that range gives
// "?" instead of indexing past the array.
QString Watts(const std::array<int32_t, 4>& watts, int level) {
    if (level < 0 || level > 3)
        return QStringLiteral("?");
    return QCoreApplication::translate("GridToolTips", "%1 Вт (уровень %2)")
        .arg(watts[static_cast<std::size_t>(level)])
        .arg(level);
}

} // namespace

// Returns fixed texts for columns 0–12, a numbered flag text for 13–20, and an empty string for
// any other column.
QString HeaderToolTip(int column) {
    switch (column) {
    case 0:
        return QCoreApplication::translate("GridToolTips", "Ячейка памяти радиостанции (0–199)");
    case 1:
        return QCoreApplication::translate("GridToolTips",
                                           "Номер канала на индикаторе радиостанции (0–99)");
    case 2:
        return QCoreApplication::translate("GridToolTips",
                                           "Полоса канала при приеме и передаче, кГц");
    case 3:
        return QCoreApplication::translate("GridToolTips", "Рабочая частота приема и передачи, Гц");
    case 4:
        return QCoreApplication::translate("GridToolTips",
                                           "Субтон приема и передачи: тон CTCSS (Гц) или код DCS");
    case 5:
        return QCoreApplication::translate("GridToolTips", "Вызывной тон приема и передачи, Гц");
    case 6:
        return QCoreApplication::translate("GridToolTips", "Порог шумоподавителя (L1–L8)");
    case 7:
        return QCoreApplication::translate("GridToolTips",
                                           "Мощность передатчика: минимальная и максимальная, Вт");
    case 8:
        return QCoreApplication::translate("GridToolTips",
                                           "Рабочий канал: доступен для выбора на радиостанции");
    case 9:
        return QCoreApplication::translate("GridToolTips",
                                           "Сканируемый канал: входит в список сканирования");
    case 10:
        return QCoreApplication::translate("GridToolTips",
                                           "УПР: устройство преобразования речи включено");
    case 11:
        return QCoreApplication::translate("GridToolTips", "Время непрерывной передачи ограничено");
    case 12:
        return QCoreApplication::translate("GridToolTips", "Передача на занятом канале разрешена");
    default:
        break;
    }
    if (column >= 13 && column <= 20)
        return QCoreApplication::translate(
                   "GridToolTips", "Дополнительная функция Ф%1 (назначение зависит от опций "
                                   "радиостанции)")
            .arg(column - 13);
    return QString();
}

QString CellToolTip(const Channel& c, int slot, int column, const FlagCaptions& captions,
                    const std::array<int32_t, 4>& watts, const CommonValues& common) {
    // The slot column gets a tip even for an empty slot, saying it is empty; every other column of
    // an empty slot gets none.
    if (column == 0)
        return (c.IsUsed() ? QCoreApplication::translate("GridToolTips", "Ячейка %1")
                           : QCoreApplication::translate("GridToolTips", "Ячейка %1 (пусто)"))
            .arg(slot);
    if (!c.IsUsed())
        return QString();
    switch (column) {
    case 1:
        return QCoreApplication::translate("GridToolTips", "Номер канала на индикаторе: %1")
            .arg(c.number);
    case 2:
        return QCoreApplication::translate("GridToolTips", "Полоса приема: %1\nПолоса передачи: %2")
            .arg(Band(c.band_rx), Band(c.band_tx));
    case 3:
        return QCoreApplication::translate("GridToolTips",
                                           "Частота приема: %1\nЧастота передачи: %2")
            .arg(Hertz(c.freq_rx), Hertz(c.freq_tx));
    case 4:
        return QCoreApplication::translate("GridToolTips", "Субтон приема: %1\nСубтон передачи: %2")
            .arg(Subtone(c.subtone_rx), Subtone(c.subtone_tx));
    case 5:
        return QCoreApplication::translate("GridToolTips",
                                           "Вызывной тон приема: %1\nВызывной тон передачи: %2")
            .arg(Tone(c.tone_rx), Tone(c.tone_tx));
    // With a shared squelch, the tip shows the common level and points to the settings; otherwise
    // it shows the channel's own level.
    case 6:
        return common.squelch
                   ? QCoreApplication::translate(
                         "GridToolTips", "Порог ШП: L%1 (общий для всех каналов, см. Настройки)")
                         .arg(common.squelchLevel)
                   : QCoreApplication::translate("GridToolTips", "Порог ШП: L%1").arg(c.squelch);
    case 7:
        // With a shared power, the minimum is always level 0 and the maximum is the common level.
        // Otherwise the tip uses the channel's own low and high levels, each shown in watts.
        if (common.power)
            return QCoreApplication::translate(
                       "GridToolTips", "Мощность мин.: %1\nМощность макс.: %2\n(общая для всех "
                                       "каналов, см. Настройки)")
                .arg(Watts(watts, 0), Watts(watts, common.powerLevel));
        return QCoreApplication::translate("GridToolTips", "Мощность мин.: %1\nМощность макс.: %2")
            .arg(Watts(watts, c.tx_power_low), Watts(watts, c.tx_power_high));
    case 8:
        return QCoreApplication::translate("GridToolTips", "Рабочий канал: %1")
            .arg(YesNo(c.active));
    case 9:
        return QCoreApplication::translate("GridToolTips", "Сканируемый канал: %1")
            .arg(YesNo(c.scan));
    case 10:
        return QCoreApplication::translate("GridToolTips", "УПР: %1").arg(YesNo(c.scrambler));
    case 11:
        return QCoreApplication::translate("GridToolTips", "Время передачи ограничено: %1")
            .arg(YesNo(c.tx_limit));
    case 12:
        return QCoreApplication::translate("GridToolTips",
                                           "Передача на занятом канале разрешена: %1")
            .arg(YesNo(c.tx_busy));
    default:
        break;
    }
    if (column >= 13 && column <= 20) {
        // The flags are gathered into an array so that column − 13 selects both the flag and its
        // caption with the same index.
        const bool flags[] = {c.flag0, c.flag1, c.flag2, c.flag3,
                              c.flag4, c.flag5, c.flag6, c.flag7};
        const int flag = column - 13;
        return QStringLiteral("%1: %2").arg(
            ShownFlagCaption(captions[static_cast<std::size_t>(flag)]), YesNo(flags[flag]));
    }
    return QString();
}
