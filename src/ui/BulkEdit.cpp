/*
 * Applies one field-and-value edit to a list of channel slots and reports what happened. ApplyTo
 * writes the value into a single channel. ApplyBulkEdit tries the edit on a copy of each used slot
 * and keeps the copy unless ChannelRefusal objects to a slot that was acceptable before. It
 * records the changed and refused slots in a BulkEditResult, which RefusalText turns into one line
 * per distinct reason.
 */
#include "ui/BulkEdit.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <map>

#include "model/ChannelsContext.h"
#include "ui/ChannelFit.h"

// Boolean fields read any nonzero value as true. The power and squelch fields are clamped, and the
// subtone and tone fields take the value unchecked.
void BulkEdit::ApplyTo(Channel& c) const {
    const bool on = value != 0;
    switch (field) {
    case Field::Active:
        c.active = on;
        break;
    case Field::Scan:
        c.scan = on;
        break;
    case Field::TxLimit:
        c.tx_limit = on;
        break;
    case Field::TxBusy:
        c.tx_busy = on;
        break;
    case Field::PowerLow:
        // The two power levels stay ordered. With tx_power_high 1, setting low to 3 gives low 3
        // and raises high to 3; the PowerHigh case below lowers low the same way.
        c.tx_power_low = std::clamp(value, 0, 3);
        c.tx_power_high = std::max(c.tx_power_high, c.tx_power_low);
        break;
    case Field::PowerHigh:
        c.tx_power_high = std::clamp(value, 0, 3);
        c.tx_power_low = std::min(c.tx_power_low, c.tx_power_high);
        break;
    case Field::Squelch:
        c.squelch = std::clamp(value, 1, 8);
        break;
    case Field::BandRx:
        c.band_rx = on;
        break;
    case Field::BandTx:
        c.band_tx = on;
        break;
    case Field::SubtoneRx:
        c.subtone_rx = value;
        break;
    case Field::SubtoneTx:
        c.subtone_tx = value;
        break;
    case Field::ToneRx:
        c.tone_rx = value;
        break;
    case Field::ToneTx:
        c.tone_tx = value;
        break;
    case Field::Flag: {
        // The flag index picks one of the eight flags; an index outside 0..7 leaves the channel as
        // it was.
        bool* flags[] = {&c.flag0, &c.flag1, &c.flag2, &c.flag3,
                         &c.flag4, &c.flag5, &c.flag6, &c.flag7};
        if (flag >= 0 && flag < 8)
            *flags[flag] = on;
        break;
    }
    }
}

BulkEditResult ApplyBulkEdit(ChannelsContext& table, const std::vector<int>& slotList,
                             const BulkEdit& edit) {
    BulkEditResult result;
    // Slots outside the table and unused slots are skipped without appearing in either list of the
    // result.
    for (int slot : slotList) {
        if (slot < 0 || slot >= CHANNEL_COUNT)
            continue;
        Channel& channel = table.channels[static_cast<std::size_t>(slot)];
        if (!channel.IsUsed())
            continue;
        // The edit is tried on a copy, so a refused slot is never touched and an edit that changes
        // nothing is not reported.
        Channel trial = channel;
        edit.ApplyTo(trial);
        if (trial == channel)
            continue;
        // A slot that could not be stored before keeps its problem; one the value would break
        // is refused.
        const QString reason = ChannelRefusal(table, trial);
        if (!reason.isEmpty() && ChannelRefusal(table, channel).isEmpty()) {
            result.refused.push_back({slot, reason});
            continue;
        }
        channel = trial;
        result.changed.push_back(slot);
    }
    return result;
}

QString RefusalText(const BulkEditResult& result) {
    // byReason gathers slot numbers per reason, and order keeps each reason's first appearance, so
    // lines follow the refusals rather than the map's sorted key order.
    std::map<QString, QStringList> byReason;
    std::vector<QString> order;
    for (const BulkEditResult::Refusal& r : result.refused) {
        if (!byReason.count(r.reason))
            order.push_back(r.reason);
        byReason[r.reason] << QString::number(r.slot);
    }
    QStringList lines;
    for (const QString& reason : order) {
        const QStringList& slotNames = byReason[reason];
        // Refusals (3, A), (5, B), (7, A) give a plural line "3, 7" with A, then a singular line
        // for 5 with B.
        lines << (slotNames.size() == 1 ? QCoreApplication::translate("BulkEdit", "Канал %1: %2.")
                                        : QCoreApplication::translate("BulkEdit", "Каналы %1: %2."))
                     .arg(slotNames.join(QStringLiteral(", ")), reason);
    }
    return lines.join(QLatin1Char('\n'));
}
