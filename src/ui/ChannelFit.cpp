/*
 * Turns the model's entry checks into field states for the editing UI and writes a refusal reason
 * for channels that cannot be stored. The frequency and call-tone fit functions pass their value
 * to the matching model check and convert the result. ChannelRefusal walks the channel's faults
 * from ChannelFaults and returns a translated text for the first refusing one. ApplyBulkEdit
 * treats that text being empty as meaning the channel can be stored.
 */
#include "ui/ChannelFit.h"

#include <QCoreApplication>

#include "model/ChannelCheck.h"
#include "model/ChannelsContext.h"

namespace {

QString BandText(bool band25) {
    return band25 ? QCoreApplication::translate("ChannelFit", "25 кГц")
                  : QCoreApplication::translate("ChannelFit", "12,5 кГц");
}

// The two judgements keep the same order of their three values.
FieldState Shown(EntryFit fit) {
    // The cast relies on EntryFit and FieldState listing their three values in the same order;
    // reordering either enum changes what the UI shows.
    return static_cast<FieldState>(static_cast<int>(fit));
}

} // namespace

FieldState RxFrequencyFit(const ChannelsContext& table, int32_t f, bool band25) {
    return Shown(RxFrequencyEntryFit(table, f, band25));
}

FieldState TxFrequencyFit(const ChannelsContext& table, int32_t f, bool band25) {
    return Shown(TxFrequencyEntryFit(table, f, band25));
}

FieldState CallToneFit(int32_t tone) {
    return Shown(CallToneEntryFit(tone));
}

QString ChannelRefusal(const ChannelsContext& table, const Channel& c) {
    // The first fault of frequency or call tone; the other faults are not the refusing kind.
    for (ChannelFault fault : ChannelFaults(c, table)) {
        switch (fault) {
        case ChannelFault::RxOutOfRange:
            return QCoreApplication::translate("ChannelFit", "частота приема вне диапазона");
        case ChannelFault::RxOffRaster:
            return QCoreApplication::translate("ChannelFit", "частота приема вне сетки полосы %1")
                .arg(BandText(c.band_rx));
        case ChannelFault::TxOutOfRange:
            return QCoreApplication::translate("ChannelFit", "частота передачи вне диапазона");
        case ChannelFault::TxOffRaster:
            return QCoreApplication::translate("ChannelFit", "частота передачи вне сетки полосы %1")
                .arg(BandText(c.band_tx));
        case ChannelFault::RxToneInvalid:
            return QCoreApplication::translate("ChannelFit",
                                               "вызывной тон приема вне 400..3000 Гц");
        case ChannelFault::TxToneInvalid:
            return QCoreApplication::translate("ChannelFit",
                                               "вызывной тон передачи вне 400..3000 Гц");
        default:
            break;
        }
    }
    // Empty means the channel can be stored; callers test for that with isEmpty().
    return QString();
}
