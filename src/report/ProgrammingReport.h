#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "store/OperationRecord.h"

class QPagedPaintDevice;

// The sheet handed to the customer after a write or restore: the operation's record as the
// history keeps it, with what the record does not hold.
struct ProgrammingReport {
    OperationRecord record;
    std::string backupFolder; // the backup folder the write made before (UTF-8); empty: none
    std::string restoredFrom; // restore: the backup brought back (a folder or "store:N")
};

// One line of the report's table: what, and its value.
struct ReportField {
    QString label;
    QString value;
    bool digest = false; // a SHA-256 in hex: printed in a fixed-width face on one line
};

// The report's title ("Отчёт о программировании" / "… о восстановлении").
QString ReportTitle(const ProgrammingReport& report);
// The fields of the report's table, in their order.
std::vector<ReportField> ReportFields(const ProgrammingReport& report);
// When the operation began, in the bench's local time with its offset:
// "13.12.2026 16:05:09 (UTC+03:00)". The stored text as it is when it cannot be read.
QString ReportTimeText(const OperationRecord& record);

// Paints the report's one page (A4 portrait) on the device; false when it cannot be painted on.
bool PrintProgrammingReport(QPagedPaintDevice& device, const ProgrammingReport& report);
