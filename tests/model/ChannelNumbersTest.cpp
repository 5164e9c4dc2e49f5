#include <gtest/gtest.h>

#include "model/ChannelNumbers.h"
#include "model/ChannelsContext.h"

namespace {

void Use(ChannelsContext& table, int slot, int number) {
    Channel& channel = table.channels[static_cast<std::size_t>(slot)];
    channel.freq_rx = channel.freq_tx = 156800000;
    channel.number = number;
}

} // namespace

// A number shows twice only when two used slots of one table have it: the same number in the
// other table, or on an empty slot, is no clash.
TEST(ChannelNumbers, SharedWithinOneTableOnly) {
    ChannelsContext table;
    Use(table, 3, 7);
    Use(table, 10, 7);
    Use(table, 107, 7); // the second table numbers its own channels
    Use(table, 20, 8);
    table.channels[30].number = 8; // empty slot
    EXPECT_EQ(SlotsWithSharedNumber(table), (std::vector<int>{3, 10}));
}

// Renumbering gives the pasted slots the lowest free numbers and leaves the rest alone; a
// table with no free number left keeps the clash.
TEST(ChannelNumbers, RenumbersToLowestFreeNumbers) {
    ChannelsContext table;
    Use(table, 0, 0);
    Use(table, 1, 1);
    Use(table, 5, 0);
    Use(table, 6, 1);
    Use(table, 7, 3);
    EXPECT_EQ(RenumberSharedNumbers(table, {5, 6, 7}), (std::vector<int>{5, 6}));
    EXPECT_EQ(table.channels[5].number, 2);
    EXPECT_EQ(table.channels[6].number, 4);
    EXPECT_EQ(table.channels[0].number, 0);
    EXPECT_TRUE(SlotsWithSharedNumber(table).empty());

    ChannelsContext full;
    for (int slot = 0; slot < TABLE_CHANNELS; ++slot)
        Use(full, slot, slot);
    Use(full, 150, 4);
    Use(full, 151, 4);
    full.channels[99].number = 5; // 5 twice, 99 free
    EXPECT_EQ(RenumberSharedNumbers(full, {99, 151}), (std::vector<int>{99, 151}));
    EXPECT_EQ(full.channels[99].number, 99);
    EXPECT_EQ(full.channels[151].number, 0);
}
