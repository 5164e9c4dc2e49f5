/*
 * Holds every channel slot, arranged as tables that start at slot 0 and at TABLE_CHANNELS, and
 * converts one table at a time to and from a radio image. BuildImage checks that every channel of
 * the table fits the record format of the chosen version before writing the header, records and
 * seal. ParseImage checks the CRC, the table size and the version before filling any channel. The
 * range helpers consult the frequency-range set returned by ranges.current(), whose begin/end
 * lists end at the first zero entry. Without a current set, nothing is in range, minimums fall
 * back to a fixed value and digit counts are 9.
 */
#include "model/ChannelsContext.h"

#include <algorithm>
#include <cstdio>

#include "model/Cp1251.h"
#include "model/MessageCatalog.h"

namespace {

// Minimum frequency reported when there is no current range set or its first begin entry is zero.
constexpr uint32_t FALLBACK_MIN_FREQ = 33000000;

std::string Trimmed(std::string text) {
    // Only leading blanks are removed from the text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

bool InRange(const uint32_t* begins, const uint32_t* ends, uint32_t f) {
    for (int i = 0; i < FREQ_RANGE_SLOTS; ++i) {
        // The first slot with a zero begin or end ends the list; the slots after it are never
        // examined.
        if (begins[i] == 0 || ends[i] == 0)
            return false;
        if (begins[i] <= f && f <= ends[i])
            return true;
    }
    return false;
}

uint32_t MinFreq(const uint32_t* begins) {
    return begins[0] != 0 ? begins[0] : FALLBACK_MIN_FREQ;
}

// Returns true only when freq was moved, and false when freq lies inside a range or the list is
// empty. With ranges [100,200] and [300,400], 250 moves up to 300, down to 200, and with direction
// 0 to 400. 50 moving down goes to 100, and 500 goes to 400, the end of the last filled range.
bool Snap(const uint32_t* begins, const uint32_t* ends, int32_t& freq, int direction) {
    const int64_t f = freq;
    for (int i = 0; i < FREQ_RANGE_SLOTS; ++i) {
        if (begins[i] == 0 || ends[i] == 0) {
            if (i == 0)
                return false;
            freq = static_cast<int32_t>(ends[i - 1]);
            return true;
        }
        if (begins[i] <= f && f <= ends[i])
            return false;
        if (f < begins[i]) {
            if (direction > 0) {
                freq = static_cast<int32_t>(begins[i]);
                return true;
            }
            if (direction < 0) {
                // Below the first range there is no earlier end, so downward snapping also lands
                // on the first begin.
                freq = static_cast<int32_t>(i == 0 ? begins[i] : ends[i - 1]);
                return true;
            }
        }
    }
    // Reached only when all range slots are filled and freq lies above every range.
    freq = static_cast<int32_t>(ends[FREQ_RANGE_SLOTS - 1]);
    return true;
}

int FreqDigits(const uint32_t* begins, const uint32_t* ends) {
    uint32_t largest = 0;
    for (int i = 0; i < FREQ_RANGE_SLOTS; ++i)
        largest = std::max({largest, begins[i], ends[i]});
    // Nine digits are used when no bound is set or any bound reaches 100000000 Hz. For example, a
    // largest bound of 470000000 gives 9 and 87500000 gives 8.
    return largest == 0 || largest >= 100000000 ? 9 : 8;
}

bool KnownStart(int start) {
    // Only the first slot of either table is accepted as a start.
    return start == 0 || start == TABLE_CHANNELS;
}

} // namespace

ChannelsContext::ChannelsContext() {
    InitAll();
}

void ChannelsContext::InitAll() {
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        channels[i].Reset();
        // Default numbers restart in each table, so slot i gets i mod TABLE_CHANNELS.
        channels[i].number = i % TABLE_CHANNELS;
    }
}

bool ChannelsContext::BuildImage(uint8_t* image, uint16_t version, int start, Language language) {
    // The requested version is stored even when the build is then refused.
    tableVersion = version;
    lastError.clear();
    if ((version != CHANNEL_TABLE_V1 && version != CHANNEL_TABLE_V2) || !KnownStart(start))
        return false;

    // A frequency or channel number the record cannot carry would arrive wrapped to some
    // other value: refuse the whole table instead.
    for (int k = 0; k < TABLE_CHANNELS; ++k) {
        const Channel& channel = channels[start + k];
        // The first channel that does not fit stops the build with a message, and the image is
        // left untouched.
        if (channel.FitsRecord(version))
            continue;
        // In version 2 only the channel number can fail to fit. In version 1 a frequency can, and
        // the receive side is named when its step count reaches 0xFFFF, otherwise the transmit
        // side.
        if (version == CHANNEL_TABLE_V2) {
            lastError = MessageCatalog(language).Format(
                "Номер %d канала %d не может быть записан в таблицу каналов (допустимо 0..255)!!!",
                channel.number, start + k);
        } else {
            const int32_t freq =
                channel.freq_rx / FREQ_STEP_V1 >= 0xFFFF ? channel.freq_rx : channel.freq_tx;
            lastError = MessageCatalog(language).Format(
                "Частота канала %d (%s МГц) не может быть записана в таблицу каналов версии "
                "%d.%d!!!",
                start + k, Trimmed(MhzText(static_cast<uint32_t>(freq))).c_str(), version >> 8,
                version & 0xFF);
        }
        return false;
    }

    // Records follow the header at IMAGE_HEADER_SIZE + CHANNEL_RECORD_SIZE × k, and the result of
    // SealImage decides success.
    StartImage(image, version, CHANNEL_TABLE_SIZE);
    for (int k = 0; k < TABLE_CHANNELS; ++k)
        channels[start + k].ToRecord(image + IMAGE_HEADER_SIZE + CHANNEL_RECORD_SIZE * k, version);
    return SealImage(image);
}

bool ChannelsContext::ParseImage(const uint8_t* image, int start, Language language) {
    lastError.clear();
    if (!KnownStart(start))
        return false;

    // The CRC over TABLE_IMAGE_SIZE bytes is checked first; on a mismatch tableVersion and every
    // channel are left unchanged.
    const uint32_t computed = ImageCrc(image, 0, TABLE_IMAGE_SIZE);
    const uint32_t stored = GetU32(image + IMAGE_CRC_OFFSET);
    if (computed != stored) {
        lastError = MessageCatalog(language).Format(
            "Ошибка контрольной суммы!!! Рассчитано: %08X. Прочитано из радиостанции %08X.",
            computed, stored);
        return false;
    }

    // tableVersion is taken from the image before the size and version checks, so it keeps the
    // read value even when those checks refuse the image.
    tableVersion = GetU16(image + IMAGE_VERSION_OFFSET);
    const uint16_t size = GetU16(image + IMAGE_SIZE_OFFSET);
    if (size != CHANNEL_TABLE_SIZE) {
        lastError = MessageCatalog(language).Format(
            "Неверный размер таблицы каналов!!! %d вместо %d", size, CHANNEL_TABLE_SIZE);
        return false;
    }
    if (tableVersion != CHANNEL_TABLE_V1 && tableVersion != CHANNEL_TABLE_V2) {
        lastError =
            MessageCatalog(language).Format("Версия %d.%d таблицы каналов не поддерживается!!!",
                                            tableVersion >> 8, tableVersion & 0xFF);
        return false;
    }

    for (int k = 0; k < TABLE_CHANNELS; ++k) {
        Channel& channel = channels[start + k];
        channel.FromRecord(image + IMAGE_HEADER_SIZE + CHANNEL_RECORD_SIZE * k, tableVersion);
        // Below version 2 the number becomes the absolute slot index start + k, unlike InitAll,
        // which restarts numbering in each table.
        if (tableVersion < CHANNEL_TABLE_V2)
            channel.number = start + k;
    }
    return true;
}

bool ChannelsContext::RxInRange(uint32_t f) const {
    const FreqRange* set = ranges.current();
    // With no current range set, no frequency counts as in range.
    return set && InRange(set->rx_begin, set->rx_end, f);
}

bool ChannelsContext::TxInRange(uint32_t f) const {
    const FreqRange* set = ranges.current();
    return set && InRange(set->tx_begin, set->tx_end, f);
}

uint32_t ChannelsContext::MinRxFreq() const {
    const FreqRange* set = ranges.current();
    return set ? MinFreq(set->rx_begin) : FALLBACK_MIN_FREQ;
}

uint32_t ChannelsContext::MinTxFreq() const {
    const FreqRange* set = ranges.current();
    return set ? MinFreq(set->tx_begin) : FALLBACK_MIN_FREQ;
}

bool ChannelsContext::SnapRxFreq(int32_t& freq, int direction) const {
    const FreqRange* set = ranges.current();
    return set && Snap(set->rx_begin, set->rx_end, freq, direction);
}

bool ChannelsContext::SnapTxFreq(int32_t& freq, int direction) const {
    const FreqRange* set = ranges.current();
    return set && Snap(set->tx_begin, set->tx_end, freq, direction);
}

// Clears every channel whose receive or transmit frequency lies outside the current ranges, and
// returns false if any channel was cleared. With no current set, every channel that has a
// frequency on either side is cleared.
bool ChannelsContext::RemoveOutOfRange() {
    bool result = true;
    for (Channel& channel : channels) {
        const bool outside =
            (channel.HasRx() && !RxInRange(static_cast<uint32_t>(channel.freq_rx))) ||
            (channel.HasTx() && !TxInRange(static_cast<uint32_t>(channel.freq_tx)));
        if (outside) {
            channel.Reset();
            result = false;
        }
    }
    return result;
}

int ChannelsContext::RxFreqDigits() const {
    const FreqRange* set = ranges.current();
    // With no current range set the width falls back to 9 digits.
    return set ? FreqDigits(set->rx_begin, set->rx_end) : 9;
}

int ChannelsContext::TxFreqDigits() const {
    const FreqRange* set = ranges.current();
    return set ? FreqDigits(set->tx_begin, set->tx_end) : 9;
}
