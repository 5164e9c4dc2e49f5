#pragma once

class ChannelsContext;

// Moving the channels that follow a slot by one slot, as a list is edited: the channels keep
// their content and their numbers, only their slots change.

// Makes slot empty and moves slots slot..198 one down. Refused (false, nothing changed) when
// slot 199 is used: its channel would be pushed out of the table.
bool InsertEmptySlot(ChannelsContext& table, int slot);

// Removes the channel of slot and moves slots slot+1..199 one up; slot 199 becomes empty.
// False (nothing changed) for a slot outside 0..199.
bool DeleteSlotShifting(ChannelsContext& table, int slot);
