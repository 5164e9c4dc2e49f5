/*
 * Prints the channel list as a paged table. The constructor keeps the used slots, and CellTexts
 * borrows the grid's CellPainter to get each cell's text lines. Measure turns those texts and the
 * fonts into column widths and row heights on a given device. NeedsLandscape measures on a PDF
 * page to choose the orientation, while Print measures again on the real device, shrinks an
 * over-wide table, splits the rows into pages and paints each page. CellTexts overwrites the
 * shared painter's channel, cell and last picture, so the grid's painting and the sheet's calls
 * must not interleave.
 */
#include "report/ChannelSheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>

#include "model/ChannelsContext.h"
#include "report/CellPainter.h"

namespace {

// Page margins and font sizes of the sheet.
constexpr qreal kMarginMm = 10;
constexpr qreal kBodyPoints = 8;
constexpr qreal kTitlePoints = 12;
// The short side of A4; in portrait the usable width is 210 - 2 * 10 = 190 mm.
constexpr qreal kA4ShortMm = 210;

QFont BodyFont() {
    QFont font;
    font.setPointSizeF(kBodyPoints);
    return font;
}

QFont BoldFont(qreal points) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// What the sheet's measures come to on one device, in its pixels.
struct SheetMetrics {
    qreal line = 0;            // height of a text line
    qreal pad = 0;             // inner distance of a cell's text from its edges
    qreal heading = 0;         // the heading above the table, with the gap below it
    qreal header = 0;          // the table's header row
    qreal footer = 0;          // the page number line, with the gap above it
    std::vector<qreal> widths; // by printed column
    // The table's full width is the sum of the column widths, which already include their padding.
    qreal TableWidth() const {
        qreal sum = 0;
        for (qreal w : widths)
            sum += w;
        return sum;
    }
};

// Converts using the device's horizontal logical DPI; for example, 190 mm at 96 dpi is 190 * 96 /
// 25.4, about 718 px.
qreal MmToPixels(qreal mm, const QPaintDevice& device) {
    return mm * device.logicalDpiX() / 25.4;
}

} // namespace

ChannelSheetPrinter::ChannelSheetPrinter(const ChannelSheet& sheet, const ChannelsContext& channels,
                                         CellPainter& cells)
    : sheet_(sheet), channels_(channels), cells_(cells) {
    // Keeps the sheet's order and drops slots that are out of range or unused. A slot listed twice
    // is printed twice and counted twice.
    for (int slot : sheet_.slotList) {
        if (slot >= 0 && slot < CHANNEL_COUNT && channels_.channels[slot].IsUsed())
            printed_.push_back(slot);
    }
}

QStringList ChannelSheetPrinter::HeaderTexts(int column) {
    QStringList lines;
    // Blank header lines are dropped, so they add neither height nor width.
    for (const QString& line : CellPainter::HeaderLines(column)) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

QStringList ChannelSheetPrinter::CellTexts(int slot, int column) const {
    // An out-of-range slot has no texts and gives an empty list.
    if (slot < 0 || slot >= CHANNEL_COUNT)
        return {};
    cells_.SetChannel(channels_.channels[slot]);
    // The null canvas means only the picture is composed and nothing is drawn. Only the lines'
    // texts are used, so the rectangle and the default state only have to let the painter lay the
    // cell out.
    cells_.SetCell(nullptr, QRect(0, 0, 200, 60), CellDrawState{});
    // Grid row 0 is the header row, so slot s is grid row s + 1.
    const CellPicture& cell = cells_.ComposeCell(slot + 1, column);
    auto joined = [](const CellLine& label, const CellLine& value) {
        // Trimming removes the joining blank when the label or the value is empty.
        return (label.text + QLatin1Char(' ') + value.text).trimmed();
    };
    switch (cell.layout) {
    case CellLayout::Centred:
        return {cell.lines[0].text};
    case CellLayout::Joint:
        return {joined(cell.lines[0], cell.lines[1])};
    case CellLayout::RxTx:
        return {joined(cell.lines[0], cell.lines[1]), joined(cell.lines[2], cell.lines[3])};
    case CellLayout::Mark:
        // The grid's check mark and cross.
        return {cell.markValue ? QStringLiteral("\u2713") : QStringLiteral("\u2717")};
    }
    // Reached only for a layout value outside the four enumerators.
    return {};
}

namespace {

SheetMetrics Measure(const ChannelSheetPrinter& sheet, const ChannelSheet& data,
                     const QPaintDevice& device) {
    SheetMetrics m;
    // QFontMetricsF takes a non-const device pointer; the metrics then come out in that device's
    // pixels.
    const QFontMetricsF body(BodyFont(), const_cast<QPaintDevice*>(&device));
    const QFontMetricsF bold(BoldFont(kBodyPoints), const_cast<QPaintDevice*>(&device));
    const QFontMetricsF title(BoldFont(kTitlePoints), const_cast<QPaintDevice*>(&device));
    m.line = body.height();
    m.pad = m.line * 0.3;
    m.heading = title.height() + 3 * m.line + m.line;
    // One line of gap above the page number and one for the number itself.
    m.footer = 2 * m.line;
    int headerLines = 1;
    // The widths are pushed in the order of data.columns, so Print indexes them in parallel with
    // that vector.
    for (int column : data.columns) {
        const QStringList header = ChannelSheetPrinter::HeaderTexts(column);
        headerLines = std::max(headerLines, static_cast<int>(header.size()));
        qreal width = 0;
        for (const QString& line : header)
            width = std::max(width, bold.horizontalAdvance(line));
        // Every printed cell of the column is composed here, so the cost grows with columns times
        // slots.
        for (int slot : sheet.PrintedSlots()) {
            for (const QString& line : sheet.CellTexts(slot, column))
                width = std::max(width, body.horizontalAdvance(line));
        }
        m.widths.push_back(width + 2 * m.pad);
    }
    m.header = headerLines * m.line + 2 * m.pad;
    return m;
}

qreal RowHeight(const ChannelSheetPrinter& sheet, const ChannelSheet& data, const SheetMetrics& m,
                int slot) {
    int lines = 1;
    for (int column : data.columns)
        lines = std::max(lines, static_cast<int>(sheet.CellTexts(slot, column).size()));
    return lines * m.line + 2 * m.pad;
}

} // namespace

bool ChannelSheetPrinter::NeedsLandscape() const {
    // Measured at the resolution of a PDF page: the choice is the same on every device.
    QBuffer nowhere;
    QPdfWriter reference(&nowhere);
    const SheetMetrics m = Measure(*this, sheet_, reference);
    return m.TableWidth() > MmToPixels(kA4ShortMm - 2 * kMarginMm, reference);
}

bool ChannelSheetPrinter::Print(QPagedPaintDevice& device) const {
    // The orientation is set before painting begins, from the PDF-resolution measure, so it does
    // not depend on this device's resolution.
    device.setPageOrientation(NeedsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    QPainter p;
    // When the device cannot be painted on, nothing is drawn and the result is false.
    if (!p.begin(&device))
        return false;
    // The metrics are measured again in this device's own pixels, because the sizes from the PDF
    // measure are in other units.
    const SheetMetrics m = Measure(*this, sheet_, device);
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
    // Columns wider than the page even across: everything drawn smaller to fit.
    const qreal scale = m.TableWidth() > pageWidth ? pageWidth / m.TableWidth() : 1.0;
    // The page is expressed in unscaled units. For example, a 1200 px table on a 1000 px page
    // gives scale 1000 / 1200, about 0.83, and a drawing width of 1200.
    const qreal width = pageWidth / scale;
    const qreal height = pageHeight / scale;

    // The rows of each page.
    std::vector<std::vector<int>> pages(1);
    // The room left for rows on each page, after the heading, the header row and the footer.
    qreal room = height - m.heading - m.header - m.footer;
    qreal used = 0;
    for (int slot : printed_) {
        const qreal row = RowHeight(*this, sheet_, m, slot);
        // A new page is started only if the current one already has a row, so a row taller than
        // the room still goes onto a page of its own instead of looping.
        if (used + row > room && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(slot);
        used += row;
    }

    const SheetHeading& h = sheet_.heading;
    const QString file =
        h.fileName.isEmpty()
            ? QCoreApplication::translate("ChannelSheet", "Конфигурация не сохранена в файл")
            : QCoreApplication::translate("ChannelSheet", "Файл конфигурации: %1").arg(h.fileName);
    QString radio;
    // The radio line is filled only when the serial is known; its line in the heading is reserved
    // in either case.
    if (h.serial)
        radio = QCoreApplication::translate("ChannelSheet", "Радиостанция: %1, серийный номер %2")
                    .arg(h.radioType)
                    .arg(*h.serial);
    const QString date = QCoreApplication::translate("ChannelSheet", "Дата: %1")
                             .arg(h.date.toString(QStringLiteral("dd.MM.yyyy")));
    const QString count =
        QCoreApplication::translate("ChannelSheet", "Занятых ячеек: %1").arg(printed_.size());
    const int pageCount = static_cast<int>(pages.size());

    for (int page = 0; page < pageCount; ++page) {
        // Each page after the first starts with newPage; the first is the page begin() opened.
        if (page > 0)
            device.newPage();
        // Save and restore around each page keep the scale from compounding from page to page.
        p.save();
        p.scale(scale, scale);
        p.setPen(Qt::black);
        // The heading.
        qreal y = 0;
        p.setFont(BoldFont(kTitlePoints));
        const qreal titleHeight = QFontMetricsF(p.font(), &device).height();
        p.drawText(QRectF(0, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QCoreApplication::translate("ChannelSheet", "Список каналов"));
        y += titleHeight;
        p.setFont(BodyFont());
        p.drawText(QRectF(0, y, width, m.line), Qt::AlignLeft | Qt::AlignVCenter, file);
        p.drawText(QRectF(0, y, width, m.line), Qt::AlignRight | Qt::AlignVCenter, date);
        y += m.line;
        if (!radio.isEmpty())
            p.drawText(QRectF(0, y, width, m.line), Qt::AlignLeft | Qt::AlignVCenter, radio);
        // Advances even without a radio line, so the layout matches the three-line heading that
        // Measure counted.
        y += m.line;
        p.drawText(QRectF(0, y, width, m.line), Qt::AlignLeft | Qt::AlignVCenter, count);
        // The table starts at the measured heading height, whatever the title's actual drawn
        // height.
        y = m.heading;

        // The header row.
        const QPen grid(QColor(96, 96, 96), 0);
        qreal x = 0;
        p.setFont(BoldFont(kBodyPoints));
        for (size_t i = 0; i < sheet_.columns.size(); ++i) {
            const QRectF box(x, y, m.widths[i], m.header);
            p.fillRect(box, QColor(224, 224, 224));
            p.setPen(grid);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(box.adjusted(m.pad, m.pad, -m.pad, -m.pad), Qt::AlignCenter,
                       HeaderTexts(sheet_.columns[i]).join(QLatin1Char('\n')));
            x += m.widths[i];
        }
        y += m.header;

        // The channels.
        p.setFont(BodyFont());
        for (int slot : pages[static_cast<size_t>(page)]) {
            // Uses the same height as pagination, so the rows fill exactly the room that was
            // planned for them.
            const qreal row = RowHeight(*this, sheet_, m, slot);
            x = 0;
            for (size_t i = 0; i < sheet_.columns.size(); ++i) {
                const int column = sheet_.columns[i];
                const QRectF box(x, y, m.widths[i], row);
                p.setPen(grid);
                p.drawRect(box);
                p.setPen(Qt::black);
                const QStringList lines = CellTexts(slot, column);
                // Two-line cells are aligned left so the Rx and Tx lines start together; single
                // lines are centred.
                const Qt::Alignment align =
                    lines.size() > 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
                p.drawText(box.adjusted(m.pad, m.pad, -m.pad, -m.pad), align,
                           lines.join(QLatin1Char('\n')));
                x += m.widths[i];
            }
            y += row;
        }
        // The message is placed just below the header row, on the only page there is when no slot
        // is used.
        if (printed_.empty()) {
            p.drawText(QRectF(0, y + m.pad, width, m.line), Qt::AlignLeft | Qt::AlignVCenter,
                       QCoreApplication::translate("ChannelSheet", "Занятых ячеек нет"));
        }

        // The page number.
        p.drawText(QRectF(0, height - m.line, width, m.line), Qt::AlignRight | Qt::AlignVCenter,
                   QCoreApplication::translate("ChannelSheet", "Страница %1 из %2")
                       .arg(page + 1)
                       .arg(pageCount));
        p.restore();
    }
    // The result of end() becomes the result, so a failure when finishing the device is reported
    // too.
    return p.end();
}
