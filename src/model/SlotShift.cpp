/*
 * Shifts the channel array of a ChannelsContext by one slot, to open or close a gap, and fills the
 * freed slot with a reset channel.
 */
#include "model/SlotShift.h"

#include <algorithm>
#include <cstddef>

#include "model/ChannelsContext.h"

namespace {

// The new channel is given the slot's number taken modulo TABLE_CHANNELS.
Channel EmptySlot(int slot) {
    Channel channel;
    channel.Reset();
    channel.number = slot % TABLE_CHANNELS; // as in a new configuration
    return channel;
}

} // namespace

bool InsertEmptySlot(ChannelsContext& table, int slot) {
    if (slot < 0 || slot >= CHANNEL_COUNT || table.channels[CHANNEL_COUNT - 1].IsUsed())
        return false;
    auto& c = table.channels;
    // move_backward is used because source and destination overlap and the destination lies after
    // the source.
    std::move_backward(c.begin() + slot, c.end() - 1, c.end());
    c[static_cast<std::size_t>(slot)] = EmptySlot(slot);
    return true;
}

bool DeleteSlotShifting(ChannelsContext& table, int slot) {
    if (slot < 0 || slot >= CHANNEL_COUNT)
        return false;
    auto& c = table.channels;
    std::move(c.begin() + slot + 1, c.end(), c.begin() + slot);
    c[CHANNEL_COUNT - 1] = EmptySlot(CHANNEL_COUNT - 1);
    return true;
}
