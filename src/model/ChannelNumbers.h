#pragma once

#include <vector>

class ChannelsContext;

// The numbers a radio shows on its indicator (0..99). Each channel table (slots 0-99 and
// 100-199) numbers its channels on its own, so a number shared by two used slots of one table
// shows twice on the radio.

// The used slots, ascending, whose number another used slot of the same table has too.
std::vector<int> SlotsWithSharedNumber(const ChannelsContext& table);

// Gives every slot of slotList whose number another used slot of its table has too the
// lowest number 0..99 no used slot of that table has; the other slots keep theirs. Returns the
// slots renumbered; a slot stays as it was when its table has no free number left.
std::vector<int> RenumberSharedNumbers(ChannelsContext& table, const std::vector<int>& slotList);
