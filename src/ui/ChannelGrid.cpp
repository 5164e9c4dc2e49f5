/*
 * Shows the channel table as a scrolling grid with a fixed header row and a fixed slot column. Row
 * r shows slot r − 1 and row 0 is the header. UpdateOrder builds order_, the shown rows after the
 * used-only filter and the sort, and index_, which maps each row to its display position or 0 when
 * hidden. LayoutGrid sizes the columns using a copy of the CellPainter; cellRect, cellAt and
 * paintEvent turn display positions into pixels and back. Mouse and key events drive MoveCurrent,
 * ToggleMark and column dragging. View changes emit viewChanged so SaveView can persist them.
 */
#include "ui/ChannelGrid.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QSettings>
#include <QStringList>
#include <QToolTip>

#include <algorithm>

#include "model/ChannelNumbers.h"
#include "model/ChannelsContext.h"
#include "ui/GridToolTips.h"

namespace {

// Colour of the 2-pixel lines between the cells.
QColor GridLineColour() {
    return QColor(160, 160, 160);
}

} // namespace

ChannelGrid::ChannelGrid(ChannelsContext& channels, CellPainter& painter, QWidget* parent)
    : QAbstractScrollArea(parent), channels_(channels), painter_(painter) {
    // The font is set on the widget, and LayoutGrid and paintEvent hand it to the painter, so a
    // later setFont re-sizes the grid through changeEvent.
    QFont gridFont(QStringLiteral("Lucida Console"));
    gridFont.setStyleHint(QFont::Monospace);
    gridFont.setBold(true);
    gridFont.setPointSize(FontPointSize);
    setFont(gridFont);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    // Every pixel is painted by paintEvent. The viewport stays non-opaque, so that update() on
    // the grid itself (not only on its viewport) repaints the cells.
    viewport()->setAutoFillBackground(false);
    // Initially every row is shown in slot order, so each row's display position equals the row
    // itself.
    for (int row = 1; row < RowCount; ++row) {
        order_.push_back(row);
        index_[static_cast<std::size_t>(row)] = row;
    }
    for (int column = 0; column < ColumnCount; ++column)
        columns_.push_back(column);
    // Gives the grid its first column widths and scroll ranges.
    LayoutGrid();
}

bool ChannelGrid::SetColumnOrder(const std::vector<int>& order) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The order must be a permutation of every column with the slot column first; the size test
    // comes first, so front() is never read on an empty list.
    if (order.size() != static_cast<std::size_t>(ColumnCount) || order.front() != 0)
        return false;
    for (int column = 0; column < ColumnCount; ++column) {
        if (sorted[static_cast<std::size_t>(column)] != column)
            return false;
    }
    // An unchanged order returns true without a relayout or a viewChanged signal.
    if (order == columns_)
        return true;
    columns_ = order;
    LayoutGrid();
    emit viewChanged();
    return true;
}

void ChannelGrid::MoveColumn(int column, int before) {
    // The slot column cannot move and nothing can be placed before it.
    if (column <= 0 || column >= ColumnCount || column == before || before <= 0)
        return;
    std::vector<int> order = columns_;
    order.erase(std::find(order.begin(), order.end(), column));
    const auto at =
        before >= ColumnCount ? order.end() : std::find(order.begin(), order.end(), before);
    order.insert(at, column);
    SetColumnOrder(order);
}

void ChannelGrid::SetColumnHidden(int column, bool hidden) {
    if (column <= 0 || column >= ColumnCount || hidden_[static_cast<std::size_t>(column)] == hidden)
        return;
    hidden_[static_cast<std::size_t>(column)] = hidden;
    LayoutGrid();
    emit viewChanged();
}

void ChannelGrid::SaveView(QSettings& store) const {
    // Column lists are stored as strings of column numbers in display order, with hidden columns
    // in a separate list.
    store.setValue(QStringLiteral("GridUsedOnly"), usedOnly_);
    store.setValue(QStringLiteral("GridSortColumn"), sortColumn_);
    store.setValue(QStringLiteral("GridSortDescending"), sortDescending_);
    QStringList order, hidden;
    for (int column : columns_) {
        order << QString::number(column);
        if (IsColumnHidden(column))
            hidden << QString::number(column);
    }
    store.setValue(QStringLiteral("GridColumns"), order);
    store.setValue(QStringLiteral("GridHiddenColumns"), hidden);
}

void ChannelGrid::RestoreView(const QSettings& store) {
    // SortBy clamps the stored column, so an out-of-range value still sorts by a valid column.
    SortBy(store.value(QStringLiteral("GridSortColumn"), 0).toInt(),
           store.value(QStringLiteral("GridSortDescending")).toBool());
    SetUsedOnly(store.value(QStringLiteral("GridUsedOnly")).toBool());
    std::vector<int> order;
    for (const QString& column : store.value(QStringLiteral("GridColumns")).toStringList())
        order.push_back(column.toInt());
    SetColumnOrder(order); // ignored unless every column is there once, the slot column first
    for (const QString& column : store.value(QStringLiteral("GridHiddenColumns")).toStringList())
        SetColumnHidden(column.toInt(), true);
}

bool ChannelGrid::IsColumnHidden(int column) const {
    return column > 0 && column < ColumnCount && hidden_[static_cast<std::size_t>(column)];
}

void ChannelGrid::ResetView() {
    std::vector<int> order;
    for (int column = 0; column < ColumnCount; ++column)
        order.push_back(column);
    // Members are set directly and UpdateOrder runs once, so only one viewChanged is emitted for
    // the whole reset.
    columns_ = order;
    hidden_.fill(false);
    LayoutGrid();
    usedOnly_ = false;
    sortColumn_ = 0;
    sortDescending_ = false;
    UpdateOrder();
    emit viewChanged();
}

namespace {

// What a column sorts by, receive side first.
std::array<int64_t, 2> SortKey(const Channel& c, int column) {
    // Keys compare lexicographically, receive side first: (145000000, 145600000) sorts before
    // (145000000, 146000000).
    switch (column) {
    case 1:
        return {c.number, 0};
    case 2:
        return {c.band_rx, c.band_tx};
    case 3:
        return {c.freq_rx, c.freq_tx};
    case 4:
        return {c.subtone_rx, c.subtone_tx};
    case 5:
        return {c.tone_rx, c.tone_tx};
    case 6:
        return {c.squelch, 0};
    case 7:
        return {c.tx_power_low, c.tx_power_high};
    default: {
        const bool marks[] = {c.active, c.scan,  c.scrambler, c.tx_limit, c.tx_busy,
                              c.flag0,  c.flag1, c.flag2,     c.flag3,    c.flag4,
                              c.flag5,  c.flag6, c.flag7};
        // Columns 8..20 sort by their mark, false before true; any other column gets a constant
        // key and keeps slot order.
        return {column >= 8 && column < 21 ? marks[column - 8] : 0, 0};
    }
    }
}

} // namespace

void ChannelGrid::UpdateOrder() {
    std::vector<int> rows;
    for (int row = 1; row < RowCount; ++row) {
        // Row r reads channel r − 1 because row 0 is the header.
        if (!usedOnly_ || channels_.channels[static_cast<std::size_t>(row - 1)].IsUsed())
            rows.push_back(row);
    }
    if (sortColumn_ > 0) {
        // The stable sort keeps slot order among equal keys. Used channels come before empty slots
        // in both directions, because that test runs before the direction is applied.
        std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
            const Channel& ca = channels_.channels[static_cast<std::size_t>(a - 1)];
            const Channel& cb = channels_.channels[static_cast<std::size_t>(b - 1)];
            if (ca.IsUsed() != cb.IsUsed())
                return ca.IsUsed(); // empty slots last
            const auto ka = SortKey(ca, sortColumn_);
            const auto kb = SortKey(cb, sortColumn_);
            return sortDescending_ ? kb < ka : ka < kb;
        });
    } else if (sortDescending_) {
        std::reverse(rows.begin(), rows.end());
    }
    // An unchanged order leaves selection, scroll bars and the current row alone.
    if (rows == order_)
        return;
    order_ = std::move(rows);
    index_.fill(0);
    for (std::size_t i = 0; i < order_.size(); ++i)
        index_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i) + 1;
    // Rows not shown are not selected: a bulk edit reaches only what the user sees.
    for (int row = 1; row < RowCount; ++row) {
        if (index_[static_cast<std::size_t>(row)] == 0)
            selected_[static_cast<std::size_t>(row)] = false;
    }
    // A current row that the filter hid moves to the first shown row, or to 0 when nothing is
    // shown, and the range anchor follows it.
    if (currentRow_ >= 1 && IndexOf(currentRow_) == 0) {
        currentRow_ = order_.empty() ? 0 : order_.front();
        anchorRow_ = currentRow_;
        emit currentRowChanged(currentRow_);
    }
    UpdateScrollBars();
    viewport()->update();
}

void ChannelGrid::SetUsedOnly(bool on) {
    if (on == usedOnly_)
        return;
    usedOnly_ = on;
    UpdateOrder();
    EnsureRowVisible(currentRow_);
    emit viewChanged();
}

void ChannelGrid::SortBy(int column, bool descending) {
    // Column 0 sorts by slot and is always ascending.
    column = std::clamp(column, 0, ColumnCount - 1);
    if (column == sortColumn_ && descending == sortDescending_)
        return;
    sortColumn_ = column;
    sortDescending_ = column > 0 && descending;
    UpdateOrder();
    EnsureRowVisible(currentRow_);
    emit viewChanged();
}

void ChannelGrid::SortByHeader(int column) {
    if (column <= 0)
        SortBy(0, false);
    else
        SortBy(column, column == sortColumn_ && !sortDescending_);
}

// Returns slots in display order, so callers see the rows in the same sequence as the user.
std::vector<int> ChannelGrid::DisplayedSlots() const {
    std::vector<int> slotList;
    for (int row : order_)
        slotList.push_back(row - 1);
    return slotList;
}

int ChannelGrid::RowAtIndex(int index) const {
    if (order_.empty())
        return 0;
    // The position is clamped to the shown range, so out-of-range steps land on the first or last
    // shown row instead of failing.
    return order_[static_cast<std::size_t>(std::clamp(index, 1, Shown()) - 1)];
}

void ChannelGrid::LayoutGrid() {
    // Measure with a copy of the painter: the real one keeps whatever cell it holds.
    CellPainter measurer = painter_;
    measurer.font = font();
    int header = 0;
    int data = 0;
    int sum = 0;
    int shown = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const QSize h = measurer.MeasureCell(true, c);
        const QSize d = measurer.MeasureCell(false, c);
        // Hidden columns get width 0 but still count toward the header and data heights.
        widths_[c] = hidden_[static_cast<std::size_t>(c)] ? 0 : std::max(h.width(), d.width());
        header = std::max(header, h.height());
        data = std::max(data, d.height());
        sum += widths_[c];
        shown += hidden_[static_cast<std::size_t>(c)] ? 0 : 1;
    }
    headerHeight_ = header;
    dataHeight_ = data;

    // The cells share the visible width with the line right of every column.
    const int available = viewport()->width() - shown * GridLineWidth;
    // Only surplus width is handed out, in proportion to each width: 100 and 300 against 500
    // available become 125 and 375. A grid that is too wide keeps its measured widths and scrolls.
    if (sum > 0 && sum < available) {
        int used = 0;
        int last = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            widths_[c] = widths_[c] * available / sum;
            used += widths_[c];
            if (!hidden_[static_cast<std::size_t>(c)])
                last = c;
        }
        // With 100 and 200 against 400 available, the integer widths are 133 and 266, so the last
        // shown column gets the remaining 1 pixel.
        widths_[last] += available - used; // the rounding, to the last column shown
    }
    UpdateScrollBars();
    viewport()->update();
}

void ChannelGrid::setCurrentRow(int row) {
    MoveCurrent(row, Pick::Only);
}

ChannelGrid::Pick ChannelGrid::PickFor(Qt::KeyboardModifiers mods, bool click) {
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Ctrl only combines with a click; from the keyboard, Ctrl+arrow moves like a plain arrow.
    if (shift)
        return ctrl && click ? Pick::AddRange : Pick::Range;
    return ctrl && click ? Pick::Toggle : Pick::Only;
}

void ChannelGrid::MoveCurrent(int row, Pick pick) {
    // Row 0 clears the selection under Pick::Only without selecting anything.
    row = std::clamp(row, 0, RowCount - 1);
    switch (pick) {
    case Pick::Only:
        selected_.fill(false);
        selected_[static_cast<std::size_t>(row)] = row >= 1;
        anchorRow_ = row;
        break;
    case Pick::Toggle:
        if (row >= 1) {
            // The current row counts as selected while nothing else is.
            if (currentRow_ >= 1 && NothingSelected())
                selected_[static_cast<std::size_t>(currentRow_)] = true;
            selected_[static_cast<std::size_t>(row)] = !selected_[static_cast<std::size_t>(row)];
        }
        anchorRow_ = row;
        break;
    case Pick::Range:
    case Pick::AddRange: {
        if (pick == Pick::Range)
            selected_.fill(false);
        // The rows between the anchor and row as they are shown.
        const int to = IndexOf(row);
        // The range starts at the anchor's display position. It starts at 1 when there is no
        // anchor, and at the target itself when the anchor is hidden, which selects just the
        // target.
        const int from = anchorRow_ < 1 ? 1 : IndexOf(anchorRow_) > 0 ? IndexOf(anchorRow_) : to;
        // The k > 0 test stops the loop when the target row is hidden and has position 0.
        for (int k = std::min(from, to); k <= std::max(from, to) && k > 0; ++k)
            selected_[static_cast<std::size_t>(RowAtIndex(k))] = true;
        break;
    }
    }
    const bool moved = row != currentRow_;
    currentRow_ = row;
    EnsureRowVisible(row);
    viewport()->update();
    // The signal only fires for a real move, so reselecting the current row stays quiet.
    if (moved)
        emit currentRowChanged(row);
}

bool ChannelGrid::isRowSelected(int row) const {
    if (row < 1 || row >= RowCount)
        return false;
    if (selected_[static_cast<std::size_t>(row)])
        return true;
    // The current row stands for the selection while nothing is selected.
    return row == currentRow_ && NothingSelected();
}

bool ChannelGrid::NothingSelected() const {
    return std::none_of(selected_.begin(), selected_.end(), [](bool on) { return on; });
}

std::vector<int> ChannelGrid::selectedSlots() const {
    std::vector<int> slotList;
    for (int row = 1; row < RowCount; ++row) {
        if (selected_[static_cast<std::size_t>(row)])
            slotList.push_back(row - 1);
    }
    // Callers always get at least the current row when one exists, matching what isRowSelected
    // shows.
    if (slotList.empty() && currentRow_ >= 1)
        slotList.push_back(currentRow_ - 1); // the current row stands for the selection
    return slotList;
}

void ChannelGrid::selectSlots(const std::vector<int>& slotList) {
    if (slotList.empty())
        return;
    // Pick::Only clears the old selection, makes the first slot current and scrolls it into view
    // before the rest are added.
    MoveCurrent(slotList.front() + 1, Pick::Only);
    for (int slot : slotList) {
        if (slot >= 0 && slot < RowCount - 1)
            selected_[static_cast<std::size_t>(slot + 1)] = true;
    }
    viewport()->update();
}

void ChannelGrid::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's right button is handled on press (it toggles cells); this is the keyboard's.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    const QRect cell = cellRect(0, std::max(1, currentRow_));
    // The keyboard menu opens at the centre of the current row's slot cell, or row 1's when no row
    // is current.
    emit contextMenuRequested(viewport()->mapToGlobal(cell.center()));
    event->accept();
}

QString ChannelGrid::ToolTipAt(int column, int row) const {
    if (row == 0)
        return HeaderToolTip(column);
    if (row < 1 || row >= RowCount)
        return QString();
    CommonValues common;
    common.power = painter_.commonPower;
    // The common power level is clamped to 0..3 because the tooltip indexes the watts table with
    // it.
    common.powerLevel = std::clamp(int(painter_.commonPowerLevel), 0, 3);
    common.squelch = painter_.commonSquelch;
    common.squelchLevel = painter_.commonSquelchLevel;
    return CellToolTip(channels_.channels[static_cast<std::size_t>(row - 1)], row - 1, column,
                       flagCaptions ? flagCaptions() : DefaultFlagCaptions(), painter_.watts,
                       common);
}

bool ChannelGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int column = 0;
        int row = 0;
        const QString text =
            cellAt(help->pos(), &column, &row) ? ToolTipAt(column, row) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), cellRect(column, row));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ChannelGrid::Refresh() {
    viewport()->update();
}

int ChannelGrid::columnWidth(int column) const {
    return column >= 0 && column < ColumnCount ? widths_[column] : 0;
}

int ChannelGrid::rowHeight(int row) const {
    if (row < 0 || row >= RowCount) {
        return 0;
    }
    return row == 0 ? headerHeight_ : dataHeight_;
}

int ChannelGrid::ColumnLeft(int column) const {
    // In the order shown; ColumnCount gives the right edge of the last column.
    int x = 0;
    // The walk goes in display order and stops at the requested column. Hidden columns add
    // nothing; a hidden or unknown column gets the left edge of whatever follows it.
    for (int c : columns_) {
        if (c == column)
            break;
        if (!hidden_[static_cast<std::size_t>(c)])
            x += widths_[c] + GridLineWidth;
    }
    return x;
}

int ChannelGrid::RowTop(int row) const {
    if (row <= 0) {
        return 0;
    }
    const int index = row >= RowCount ? Shown() + 1 : IndexOf(row);
    if (index == 0)
        return -1; // not shown
    return headerHeight_ + GridLineWidth + (index - 1) * (dataHeight_ + GridLineWidth);
}

int ChannelGrid::ContentWidth() const {
    return ColumnLeft(ColumnCount);
}

int ChannelGrid::ContentHeight() const {
    return RowTop(RowCount);
}

QRect ChannelGrid::cellRect(int column, int row) const {
    if (column < 0 || column >= ColumnCount || row < 0 || row >= RowCount) {
        return QRect();
    }
    if ((row > 0 && IndexOf(row) == 0) || hidden_[static_cast<std::size_t>(column)])
        return QRect(); // not shown
    // The slot column ignores horizontal scrolling and the header ignores vertical scrolling; that
    // keeps them fixed.
    const int x = column == 0 ? 0 : ColumnLeft(column) - horizontalScrollBar()->value();
    const int y = row == 0 ? 0 : RowTop(row) - verticalScrollBar()->value();
    return QRect(x, y, widths_[column], rowHeight(row));
}

bool ChannelGrid::cellAt(const QPoint& pos, int* column, int* row) const {
    if (pos.x() < 0 || pos.y() < 0) {
        return false;
    }
    const int fixedWidth = widths_[0] + GridLineWidth;
    const int fixedHeight = headerHeight_ + GridLineWidth;
    // A cell owns the line to its right and below it.
    int c = -1;
    // The fixed slot column is tested on the unscrolled x; other columns are found by walking
    // shown columns in display order in scrolled coordinates.
    if (pos.x() < fixedWidth) {
        c = 0;
    } else {
        const int x = pos.x() + horizontalScrollBar()->value();
        int right = fixedWidth;
        for (int k : columns_) {
            if (k == 0 || hidden_[static_cast<std::size_t>(k)])
                continue;
            right += widths_[k] + GridLineWidth;
            if (x < right) {
                c = k;
                break;
            }
        }
    }
    int r = -1;
    if (pos.y() < fixedHeight) {
        r = 0;
    } else {
        const int y = pos.y() + verticalScrollBar()->value() - fixedHeight;
        // With rows of 20 and lines of 2, a point 45 pixels below the header lands at position 1 +
        // 45 / 22 = 3.
        const int k = 1 + y / (dataHeight_ + GridLineWidth);
        if (k <= Shown()) {
            r = RowAtIndex(k);
        }
    }
    if (c < 0 || r < 0) {
        return false;
    }
    *column = c;
    *row = r;
    return true;
}

void ChannelGrid::DrawCell(QPainter& canvas, const QRect& rect, int column, int row,
                           CellDrawState state) {
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount) {
        return;
    }
    // The header row is given channel 0 only so the painter holds some channel; header cells do
    // not show channel values.
    painter_.SetChannel(row == 0 ? channels_.channels[0] : channels_.channels[row - 1]);
    painter_.SetCell(&canvas, rect, state);
    painter_.PaintCell(row, column);
    // The triangle points up for ascending and down for descending, drawn near the header's
    // bottom-right corner.
    if (row == 0 && column == sortColumn_ && column > 0) {
        // The column the rows are sorted by: a small triangle, pointing the way they go.
        const int s = 5;
        const QPoint tip(rect.right() - 2 * s,
                         sortDescending_ ? rect.bottom() - s : rect.bottom() - 2 * s);
        const QPolygon arrow = sortDescending_
                                   ? QPolygon({tip, tip + QPoint(-s, -s), tip + QPoint(s, -s)})
                                   : QPolygon({tip, tip + QPoint(-s, s), tip + QPoint(s, s)});
        canvas.save();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(Qt::black);
        canvas.drawPolygon(arrow);
        canvas.restore();
    }
    if (column == 0 && row > 0 && marked_[static_cast<std::size_t>(row - 1)]) {
        // A row the find field found: a bar down the slot cell.
        canvas.fillRect(QRect(rect.left(), rect.top(), 6, rect.height()), FoundColour());
    }
    if (column == 1 && row > 0 && sharedNumber_[static_cast<std::size_t>(row - 1)]) {
        // A number another slot of the table shows too: framed, so it is seen before the
        // radio shows it twice.
        canvas.save();
        canvas.setPen(QPen(SharedNumberColour(), 2));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(1, 1, -2, -2));
        canvas.restore();
    }
}

void ChannelGrid::SetMarkedSlots(const std::vector<int>& slotList) {
    marked_.fill(false);
    for (int slot : slotList) {
        if (slot >= 0 && slot < CHANNEL_COUNT)
            marked_[static_cast<std::size_t>(slot)] = true;
    }
    viewport()->update();
}

bool ChannelGrid::IsMarked(int slot) const {
    return slot >= 0 && slot < CHANNEL_COUNT && marked_[static_cast<std::size_t>(slot)];
}

bool ChannelGrid::HasSharedNumber(int slot) const {
    // Recomputed on each call from the current table, so the answer follows edits without a
    // refresh.
    const std::vector<int> shared = SlotsWithSharedNumber(channels_);
    return std::find(shared.begin(), shared.end(), slot) != shared.end();
}

void ChannelGrid::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect dirty = event->rect();
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const int hs = horizontalScrollBar()->value();
    const int vs = verticalScrollBar()->value();
    const int fixedWidth = widths_[0] + GridLineWidth;
    const int fixedHeight = headerHeight_ + GridLineWidth;

    // Shared numbers are recomputed on every paint so DrawCell's frames match the table as it is
    // now.
    sharedNumber_.fill(false);
    for (int slot : SlotsWithSharedNumber(channels_))
        sharedNumber_[static_cast<std::size_t>(slot)] = true;
    p.fillRect(dirty, palette().base());
    // The whole content area is filled with the line colour first; the gaps that the cells leave
    // uncovered become the grid lines.
    p.fillRect(QRect(0, 0, ContentWidth() - hs, ContentHeight() - vs), GridLineColour());
    // The painter draws with the widget's current font, the same one LayoutGrid measured with.
    painter_.font = font();

    const bool focused = hasFocus();
    auto paint = [&](int column, int row, const QRect& clip) {
        const QRect rect = cellRect(column, row);
        if (!rect.intersects(dirty) || !rect.intersects(clip)) {
            return;
        }
        CellDrawState state;
        state.fixed = row == 0 || column == 0;
        state.selected = !state.fixed && isRowSelected(row);
        // Only the channel-number cell of a selected row is marked focused, and only while the
        // grid has keyboard focus.
        state.focused = state.selected && focused && column == 1;
        DrawCell(p, rect, column, row, state);
    };

    // Display positions, not rows: the filter and the sort decide which row is where.
    const int firstRow = 1 + vs / (dataHeight_ + GridLineWidth);
    const int lastRow =
        std::min(Shown(), 1 + (vs + vh - fixedHeight) / (dataHeight_ + GridLineWidth));

    // Scrolling body first, then the fixed header row and slot column over it.
    const QRect body(fixedWidth, fixedHeight, vw - fixedWidth, vh - fixedHeight);
    // Each part is clipped to its strip, so cells scrolled under the fixed header or slot column
    // are cut off there instead of drawn over them.
    p.save();
    p.setClipRect(body);
    for (int k = firstRow; k <= lastRow; ++k) {
        for (int c : columns_) {
            if (c > 0 && !hidden_[static_cast<std::size_t>(c)])
                paint(c, RowAtIndex(k), body);
        }
    }
    p.restore();

    const QRect headerStrip(fixedWidth, 0, vw - fixedWidth, fixedHeight);
    p.save();
    p.setClipRect(headerStrip);
    for (int c : columns_) {
        if (c > 0 && !hidden_[static_cast<std::size_t>(c)])
            paint(c, 0, headerStrip);
    }
    p.restore();

    const QRect slotStrip(0, fixedHeight, fixedWidth, vh - fixedHeight);
    p.save();
    p.setClipRect(slotStrip);
    for (int k = firstRow; k <= lastRow; ++k) {
        paint(0, RowAtIndex(k), slotStrip);
    }
    p.restore();

    // The top-left corner is painted last, over both fixed strips.
    paint(0, 0, QRect(0, 0, fixedWidth, fixedHeight));
}

void ChannelGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Column widths stretch to the viewport, so every resize lays the grid out again.
    LayoutGrid();
}

void ChannelGrid::UpdateScrollBars() {
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const int fixedHeight = headerHeight_ + GridLineWidth;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, ContentWidth() - vw));
    // A horizontal page step leaves out the fixed slot column, and a single step is one width of
    // column 1.
    h->setPageStep(std::max(1, vw - widths_[0] - GridLineWidth));
    h->setSingleStep(std::max(1, widths_[1] + GridLineWidth));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, ContentHeight() - vh));
    v->setPageStep(std::max(1, vh - fixedHeight));
    v->setSingleStep(dataHeight_ + GridLineWidth);
}

void ChannelGrid::EnsureRowVisible(int row) {
    if (row < 1 || IndexOf(row) == 0) {
        return;
    }
    QScrollBar* v = verticalScrollBar();
    const int fixedHeight = headerHeight_ + GridLineWidth;
    // highest is the scroll value that puts the row just under the header; lowest puts its bottom
    // edge at the viewport's bottom.
    const int highest = RowTop(row) - fixedHeight;                       // row at the top
    const int lowest = RowTop(row) + dataHeight_ - viewport()->height(); // row at the bottom
    if (v->value() > highest) {
        v->setValue(highest);
    } else if (v->value() < lowest) {
        // Taking the minimum keeps the row's top in view when the viewport is shorter than a row.
        v->setValue(std::min(lowest, highest));
    }
}

int ChannelGrid::PageRows() const {
    const int visible = viewport()->height() - headerHeight_ - GridLineWidth;
    // A 300-pixel viewport with a 40-pixel header and rows of 20 plus 2 gives (300 − 42) / 22 = 11
    // rows; never fewer than 1.
    return std::max(1, visible / (dataHeight_ + GridLineWidth));
}

bool ChannelGrid::ToggleMark(int column, int row) {
    if (row < 1 || row >= RowCount || column < 8 || column >= ColumnCount) {
        return false;
    }
    Channel& ch = channels_.channels[row - 1];
    if (!ch.IsUsed()) {
        // Marks on empty slots cannot be toggled, and the caller learns that from the false
        // result.
        return false;
    }
    bool* fields[] = {&ch.active, &ch.scan,  &ch.scrambler, &ch.tx_limit, &ch.tx_busy,
                      &ch.flag0,  &ch.flag1, &ch.flag2,     &ch.flag3,    &ch.flag4,
                      &ch.flag5,  &ch.flag6, &ch.flag7};
    // Column 8 maps to the first field, with the same order as the painter's marks and the sort
    // keys.
    bool& field = *fields[column - 8];
    field = !field;
    viewport()->update();
    emit channelToggled(row - 1, column);
    return true;
}

void ChannelGrid::mousePressEvent(QMouseEvent* event) {
    int column = 0;
    int row = 0;
    // A press outside any cell is consumed, so no selection or drag starts.
    if (!cellAt(event->position().toPoint(), &column, &row)) {
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (row == 0) {
            emit headerMenuRequested(viewport()->mapToGlobal(event->position().toPoint()));
        } else if (column == 0 && row >= 1) {
            // A right click on an unselected row selects just that row first, so the menu acts on
            // the row under the mouse; on a selected row the selection is kept.
            if (!isRowSelected(row))
                MoveCurrent(row, Pick::Only);
            emit contextMenuRequested(viewport()->mapToGlobal(event->position().toPoint()));
        } else {
            // A right click on a data cell toggles its mark; ToggleMark ignores columns without
            // one.
            ToggleMark(column, row);
        }
    } else if (event->button() == Qt::LeftButton && row >= 1) {
        MoveCurrent(row, PickFor(event->modifiers(), true));
    } else if (event->button() == Qt::LeftButton && row == 0) {
        dragColumn_ = column; // sorts on release, or moves when dropped on another header
    }
    event->accept();
}

void ChannelGrid::mouseMoveEvent(QMouseEvent* event) {
    int column = 0;
    int row = 0;
    // While a header is held, moving the mouse only changes the cursor; the drop is resolved on
    // release.
    if (dragColumn_ >= 0) {
        setCursor(Qt::SizeHorCursor); // a header being dragged
        event->accept();
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && cellAt(event->position().toPoint(), &column, &row) &&
        row >= 1 && row != currentRow_) {
        MoveCurrent(row, Pick::Range); // dragging selects from the row pressed
    }
    event->accept();
}

void ChannelGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragColumn_ >= 0) {
        const int pressed = dragColumn_;
        dragColumn_ = -1;
        unsetCursor();
        int column = 0;
        int row = 0;
        const QPoint at = event->position().toPoint();
        // Released over the pressed header, the column sorts. Released outside any cell, or over
        // another row of the same column, nothing happens.
        if (!cellAt(at, &column, &row) || column == pressed) {
            if (column == pressed && row == 0)
                SortByHeader(column);
        } else if (pressed > 0 && column > 0) {
            // Dropped on another column: in front of it, or after it on its right half.
            const QRect target = cellRect(column, 0);
            const auto it = std::find(columns_.begin(), columns_.end(), column);
            int before = column;
            // On a target's right half the column goes before the next shown column, skipping
            // hidden ones, or to the end when none follows.
            if (at.x() > target.center().x()) {
                auto next = std::next(it);
                while (next != columns_.end() && hidden_[static_cast<std::size_t>(*next)])
                    ++next;
                before = next == columns_.end() ? ColumnCount : *next;
            }
            MoveColumn(pressed, before);
        }
    }
    event->accept();
}

void ChannelGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        int column = 0;
        int row = 0;
        if (cellAt(event->position().toPoint(), &column, &row) && row >= 1) {
            setCurrentRow(row);
        }
        // The edit request is emitted even when the double click hit no data row; the current row
        // then stays as it was.
        emit editChannelRequested();
    }
    event->accept();
}

void ChannelGrid::keyPressEvent(QKeyEvent* event) {
    const Pick pick = PickFor(event->modifiers(), false);
    // Moves go through the rows as they are shown.
    const int at = std::max(1, IndexOf(currentRow_));
    const auto step = [&](int by) { return RowAtIndex(at + by); };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit editChannelRequested();
        break;
    case Qt::Key_Up:
        MoveCurrent(step(IndexOf(currentRow_) > 0 ? -1 : 0), pick);
        break;
    case Qt::Key_Down:
        MoveCurrent(step(IndexOf(currentRow_) > 0 ? 1 : 0), pick);
        break;
    case Qt::Key_PageUp:
        MoveCurrent(step(-PageRows()), pick);
        break;
    case Qt::Key_PageDown:
        MoveCurrent(step(PageRows()), pick);
        break;
    case Qt::Key_Home:
        MoveCurrent(RowAtIndex(1), pick);
        break;
    case Qt::Key_End:
        MoveCurrent(RowAtIndex(Shown()), pick);
        break;
    case Qt::Key_F10:
        // Only Shift+F10 opens the menu; F10 with any other modifiers goes to the base class.
        if (event->modifiers() != Qt::ShiftModifier) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        emit contextMenuRequested(
            viewport()->mapToGlobal(cellRect(0, std::max(1, currentRow_)).center()));
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ChannelGrid::scrollContentsBy(int, int) {
    // Scrolling repaints the whole viewport instead of shifting pixels, because the fixed header
    // and slot column must not move.
    viewport()->update();
}

void ChannelGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes text sizes, so column widths and row heights are measured again.
        LayoutGrid();
    }
}
