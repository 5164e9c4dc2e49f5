#include "model/SlotShift.h"

#include <gtest/gtest.h>

#include "model/ChannelsContext.h"

namespace {

ChannelsContext Numbered(std::initializer_list<int> used) {
    ChannelsContext table;
    for (int slot : used) {
        Channel& c = table.channels[static_cast<std::size_t>(slot)];
        c.freq_rx = c.freq_tx = 40000000 + slot * 12500;
        c.number = slot % 100;
    }
    return table;
}

} // namespace

// Insert moves every following channel one slot down, content and number alike, across the
// two tables; delete moves them back up and empties the last slot.
TEST(SlotShift, InsertAndDeleteMoveTheFollowingChannels) {
    ChannelsContext table = Numbered({3, 4, 99, 150});
    const ChannelsContext before = table;
    ASSERT_TRUE(InsertEmptySlot(table, 4));
    EXPECT_EQ(table.channels[3], before.channels[3]);
    EXPECT_FALSE(table.channels[4].IsUsed());
    EXPECT_EQ(table.channels[4].number, 4);
    EXPECT_EQ(table.channels[5], before.channels[4]);
    EXPECT_EQ(table.channels[100], before.channels[99]); // into the second table
    EXPECT_EQ(table.channels[151], before.channels[150]);
    EXPECT_FALSE(table.channels[150].IsUsed());

    ASSERT_TRUE(DeleteSlotShifting(table, 4));
    EXPECT_TRUE(table.channels == before.channels);
    ASSERT_TRUE(DeleteSlotShifting(table, 3));
    EXPECT_EQ(table.channels[3], before.channels[4]);
    EXPECT_EQ(table.channels[149], before.channels[150]);
    EXPECT_FALSE(table.channels[199].IsUsed());
    EXPECT_EQ(table.channels[199].number, 99);
}

// The last slot in use: an insert would push it out and is refused; outside slots are too.
TEST(SlotShift, RefusedWhenTheLastSlotWouldBePushedOut) {
    ChannelsContext table = Numbered({10, 199});
    const ChannelsContext before = table;
    EXPECT_FALSE(InsertEmptySlot(table, 10));
    EXPECT_TRUE(table.channels == before.channels);
    EXPECT_FALSE(InsertEmptySlot(table, 200));
    EXPECT_FALSE(DeleteSlotShifting(table, -1));
    EXPECT_TRUE(table.channels == before.channels);
    EXPECT_TRUE(DeleteSlotShifting(table, 199)); // deleting the last slot is fine
    EXPECT_FALSE(table.channels[199].IsUsed());
}
