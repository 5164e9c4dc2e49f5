/*
 * Builds a spreadsheet of the channel table through TExcelWrapper and turns the outcome into
 * message-box texts. ExportSheet selects a cell or range, then sets its text or number, alignment
 * and borders, so each setting applies to the selection made just before it. ExportChannels turns
 * any std::exception from that sequence into a failed ExportResult instead of letting it escape.
 */
#include "files/ChannelExport.h"

#include <exception>

#include "files/ExcelWrapper.h"
#include "model/Cp1251.h"
#include "model/MessageCatalog.h"

namespace {

void ExportSheet(const ChannelsContext& channels, const std::filesystem::path& file) {
    TExcelWrapper excel;
    excel.NewWorkbook();
    excel.SelectSheet(1);
    excel.SetPrintTitleRows("$1:$2");
    excel.SetSheetName(Utf8ToCp1251("Таблица каналов")); // notr: file content

    // The header takes rows 1 and 2. "Канал" spans both rows of column 1, the frequency caption
    // spans columns 2 and 3 of row 1, and row 2 splits it into receive and transmit.
    excel.SelectRange(1, 1, 2, 1, true);
    excel.SetText(Utf8ToCp1251("Канал")); // notr: file content
    excel.SetColumnWidth(10);
    excel.SetAlignment(XL_CENTER, XL_CENTER);
    excel.SetBorders(XL_THICK, XL_THICK, XL_THICK, XL_THICK);

    excel.SelectRange(1, 2, 1, 3, true);
    excel.SetText(Utf8ToCp1251("Частота, Гц")); // notr: file content
    excel.SetAlignment(XL_CENTER, XL_CENTER);
    excel.SetBorders(XL_THICK, XL_THICK, XL_THICK, XL_THIN);

    excel.SelectCell(2, 2);
    excel.SetText(Utf8ToCp1251("приема")); // notr: file content
    excel.SetAlignment(XL_CENTER, XL_CENTER);
    excel.SetBorders(XL_THICK, XL_THIN, XL_THIN, XL_THICK);
    excel.SetColumnWidth(20);

    excel.SelectCell(2, 3);
    excel.SetText(Utf8ToCp1251("передачи")); // notr: file content
    excel.SetAlignment(XL_CENTER, XL_CENTER);
    excel.SetBorders(XL_THIN, XL_THIN, XL_THICK, XL_THICK);
    excel.SetColumnWidth(20);

    int row = 3;
    // groupStart makes the top border thick on the first row after an unused slot. For example,
    // used slots 0, 1 and 3 fill sheet rows 3, 4 and 5, with thick tops on rows 3 and 5.
    bool groupStart = true;
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const Channel& channel = channels.channels[static_cast<std::size_t>(i)];
        if (!channel.IsUsed()) {
            groupStart = true;
            continue;
        }
        const int top = groupStart ? XL_THICK : XL_THIN;

        excel.SelectCell(row, 1);
        excel.SetNumber(i);
        excel.SetAlignment(XL_CENTER, XL_CENTER);
        excel.SetBorders(XL_THICK, top, XL_THICK, XL_THIN);

        // A simplex channel gets one range across both frequency columns, holding only its receive
        // frequency. Otherwise each column is framed on its own and left blank when that direction
        // is absent.
        if (channel.IsSimplex()) {
            excel.SelectRange(row, 2, row, 3, true);
            if (channel.HasRx()) {
                excel.SetNumber(channel.freq_rx, FREQ_NUMBER_FORMAT);
            }
            excel.SetAlignment(XL_CENTER, XL_CENTER);
            excel.SetBorders(XL_THICK, top, XL_THICK, XL_THIN);
        } else {
            excel.SelectCell(row, 2);
            if (channel.HasRx()) {
                excel.SetNumber(channel.freq_rx, FREQ_NUMBER_FORMAT);
            }
            excel.SetAlignment(XL_CENTER, XL_CENTER);
            excel.SetBorders(XL_THICK, top, XL_THIN, XL_THIN);
            excel.SelectCell(row, 3);
            if (channel.HasTx()) {
                excel.SetNumber(channel.freq_tx, FREQ_NUMBER_FORMAT);
            }
            excel.SetAlignment(XL_CENTER, XL_CENTER);
            excel.SetBorders(XL_THIN, top, XL_THICK, XL_THIN);
        }
        groupStart = false;
        ++row;
    }

    // The row below the last channel gets only a thick top edge, which closes the last group.
    excel.SelectRange(row, 1, row, 3, false);
    excel.SetBorders(0, XL_THICK, 0, 0);

    excel.SaveWorkbook(file, XL_WORKBOOK);
}

} // namespace

ExportResult ExportChannels(const ChannelsContext& channels, const std::filesystem::path& file,
                            Language language) {
    const MessageCatalog texts(language);
    ExportResult result;
    result.caption = texts.Cp1251("Экспорт в Excel");
    try {
        ExportSheet(channels, file);
        result.ok = true;
        result.message = texts.Cp1251("Экспорт прошел успешно.");
    } catch (const std::exception& error) {
        result.ok = false;
        result.message = texts.Cp1251("Ошибка при экспорте!!!");
        result.reason = Utf8ToCp1251(error.what());
    }
    return result;
}
