#pragma once

#include <QString>
#include <array>

#include "model/Channel.h"
#include "model/FlagCaptions.h"

// The tool tips of the channel grid: what a column holds (its header), and a cell's full value
// (the flag's own caption for F0–F7, the DCS code with its polarity, both power levels in
// watts). Columns as the grid numbers them: 0 slot, 1 number, 2 band, 3 frequency,
// 4 subtone, 5 call tone, 6 squelch, 7 power, 8..12 the channel marks, 13..20 flags F0–F7.
QString HeaderToolTip(int column);

// What the grid draws common to all channels instead of a channel's own value.
struct CommonValues {
    bool power = false;
    int powerLevel = 3;
    bool squelch = false;
    int squelchLevel = 1;
};

// The tool tip of the cell of channel (slot) in column; empty for an empty slot's cells other
// than the slot column.
QString CellToolTip(const Channel& channel, int slot, int column, const FlagCaptions& captions,
                    const std::array<int32_t, 4>& watts, const CommonValues& common);
