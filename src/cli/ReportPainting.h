#pragma once

#include <memory>
#include <string>

#include "model/Language.h"
#include "store/OperationRecord.h"

struct CliContext;

// The programming reports of a run with --report, painted by the report subsystem: the same
// renderer as the desktop program's, with Qt's painting on its offscreen platform (no display
// needed, and Qt is a dependency of the package anyway). Made only when --report is given, so
// every other command starts without Qt. Qt stays out of this header: the command code that
// asks for a report compiles without it (the Windows syntax check of the core).
class ReportPainting {
public:
    // English: the report's texts are the windows' English ones (the built-in translation).
    explicit ReportPainting(Language language);
    ~ReportPainting();
    ReportPainting(const ReportPainting&) = delete;
    ReportPainting& operator=(const ReportPainting&) = delete;

    // What the report shows beyond the record.
    struct Extras {
        std::string backupFolder; // the backup folder made before writing; empty: none
        std::string restoredFrom; // restore: the backup brought back
    };

    // Writes the report of the record as the PDF file utf8Path; false with the error printed
    // (and status set to the file-failure status unless it holds a failure already) when it
    // could not be written. Safe from the radios' threads of one run: one report is painted
    // at a time.
    bool Write(CliContext& c, const std::string& utf8Path, const OperationRecord& record,
               const Extras& extras, int& status);

private:
    struct Qt;
    std::unique_ptr<Qt> qt_;
};
