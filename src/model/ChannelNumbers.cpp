/*
 * Counts, per channel table, how many used slots carry each indicator number 0..99, and uses those
 * counts both to find slots whose number is shared and to move them onto free numbers. NumberUse
 * builds the counts once. SlotsWithSharedNumber only reads them. RenumberSharedNumbers updates
 * them after each move, so a later slot in its list sees the moves made before it. For example,
 * with slots 3 and 7 both numbered 5 and number 0 unused, the list {3, 7} gives slot 3 the number
 * 0; slot 7 is then the only holder of 5 and keeps it.
 */
#include "model/ChannelNumbers.h"

#include <array>
#include <cstddef>

#include "model/ChannelsContext.h"

namespace {

constexpr int NUMBERS = 100; // 0..99 on the indicator

// Slots of one table are consecutive, so integer division by the table size gives the table index.
int TableOf(int slot) {
    return slot / TABLE_CHANNELS;
}

// How many used slots of each table have each number (numbers outside 0..99 not counted).
std::array<std::array<int, NUMBERS>, CHANNEL_COUNT / TABLE_CHANNELS>
NumberUse(const ChannelsContext& table) {
    // The braces value-initialise every count to zero.
    std::array<std::array<int, NUMBERS>, CHANNEL_COUNT / TABLE_CHANNELS> use{};
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        const Channel& channel = table.channels[static_cast<std::size_t>(slot)];
        if (channel.IsUsed() && channel.number >= 0 && channel.number < NUMBERS)
            ++use[static_cast<std::size_t>(TableOf(slot))]
                 [static_cast<std::size_t>(channel.number)];
    }
    return use;
}

} // namespace

std::vector<int> SlotsWithSharedNumber(const ChannelsContext& table) {
    const auto use = NumberUse(table);
    std::vector<int> shared;
    // Walking the slots in order yields the list in ascending order without a sort.
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        const Channel& channel = table.channels[static_cast<std::size_t>(slot)];
        if (channel.IsUsed() && channel.number >= 0 && channel.number < NUMBERS &&
            use[static_cast<std::size_t>(TableOf(slot))][static_cast<std::size_t>(channel.number)] >
                1)
            shared.push_back(slot);
    }
    return shared;
}

std::vector<int> RenumberSharedNumbers(ChannelsContext& table, const std::vector<int>& slotList) {
    auto use = NumberUse(table);
    std::vector<int> renumbered;
    for (int slot : slotList) {
        // Indices outside the channel array are skipped silently, not reported.
        if (slot < 0 || slot >= CHANNEL_COUNT)
            continue;
        Channel& channel = table.channels[static_cast<std::size_t>(slot)];
        auto& counts = use[static_cast<std::size_t>(TableOf(slot))];
        if (!channel.IsUsed() || channel.number < 0 || channel.number >= NUMBERS ||
            counts[static_cast<std::size_t>(channel.number)] < 2)
            continue;
        // The lowest free number is chosen first. When a table has no count at zero, the loop ends
        // without a move and the slot is not reported.
        for (int free = 0; free < NUMBERS; ++free) {
            if (counts[static_cast<std::size_t>(free)] == 0) {
                // The old number loses a holder and the new one gains it, so a number left with
                // one holder no longer counts as shared for the rest of the list.
                --counts[static_cast<std::size_t>(channel.number)];
                channel.number = free;
                ++counts[static_cast<std::size_t>(free)];
                renumbered.push_back(slot);
                break;
            }
        }
    }
    return renumbered;
}
