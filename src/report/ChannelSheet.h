#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CellPainter;
class ChannelsContext;
class QPagedPaintDevice;

// What heads the printed channel list.
struct SheetHeading {
    QString fileName;               // the configuration's file name; empty: not saved yet
    std::optional<uint32_t> serial; // the radio the configuration came from, when it did
    QString radioType;
    QDate date;
};

// The channel list as the grid shows it, for printing: the grid's columns (numbered as the
// grid numbers them, 0 the slot column) that are shown, in their order, and the slots in the
// order shown. Empty slots are left out when printed.
struct ChannelSheet {
    SheetHeading heading;
    std::vector<int> columns;
    std::vector<int> slotList;
};

// The pages of the sheet, laid out for the device's page (A4 unless the device says
// otherwise) before anything is painted: portrait when the columns fit its width, landscape
// when they need more; narrowed to the landscape width when they need even more.
class ChannelSheetPrinter {
public:
    // cells: the grid's painter, whose cell texts the sheet prints (its common values and
    // wattages as the grid has them).
    ChannelSheetPrinter(const ChannelSheet& sheet, const ChannelsContext& channels,
                        CellPainter& cells);

    // Whether the columns need the landscape width of an A4 page.
    bool NeedsLandscape() const;
    // Sets the device's page (A4 when it has none, the orientation by the width) and paints
    // every page on it. False when the device cannot be painted on.
    bool Print(QPagedPaintDevice& device) const;

    // The texts of one printed cell, top to bottom (the slot's cell as the grid shows it).
    QStringList CellTexts(int slot, int column) const;
    // The header text lines of a column.
    static QStringList HeaderTexts(int column);
    // The used slots of the sheet, in its order.
    const std::vector<int>& PrintedSlots() const { return printed_; }

private:
    const ChannelSheet& sheet_;
    const ChannelsContext& channels_;
    CellPainter& cells_;
    std::vector<int> printed_;
};
