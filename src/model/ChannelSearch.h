#pragma once

#include <string_view>

struct Channel;

// Whether a used channel matches what the user typed into the grid's find field:
//   - a frequency in hertz, with or without the grid's blanks ("146 500 000"), or in MHz
//     with a decimal point or comma ("146.5", "146,5", "146");
//   - the channel number shown on the indicator ("12");
//   - a CTCSS tone ("67.0", "67,0") or a DCS code ("023", "D023");
//   - a call tone in hertz ("1000").
// Receive and transmit sides both count. An empty text and an empty slot match nothing.
bool ChannelMatches(const Channel& channel, std::string_view text);
