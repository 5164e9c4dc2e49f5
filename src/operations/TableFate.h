#pragma once

// What a write did with one of the radio's tables.
enum class TableFate {
    NotInvolved, // not part of this operation (a read, or a radio without the table)
    Written,     // sent completely (and verified, when verify was on)
    Unchanged,   // the radio already held this image byte for byte: not sent
    NotWritten,  // meant to be written, but the write stopped before it was complete
};

// Index of the tables in OperationDriver::TableFates().
enum TableIndex : int {
    TABLE_INDEX_CHANNELS_0_99 = 0,
    TABLE_INDEX_CHANNELS_100_199 = 1,
    TABLE_INDEX_SETTINGS = 2,
};
