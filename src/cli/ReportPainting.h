#pragma once

#include <QGuiApplication>

#include <memory>
#include <mutex>
#include <string>

struct CliContext;
struct ProgrammingReport;

// The programming reports of a run with --report, painted by the report subsystem: the same
// renderer as the desktop program's, with Qt's painting on its offscreen platform (no display
// needed). Made only when --report is given, so every other command starts without Qt.
class ReportPainting {
public:
    ReportPainting();
    ~ReportPainting();
    ReportPainting(const ReportPainting&) = delete;
    ReportPainting& operator=(const ReportPainting&) = delete;

    // Writes the report as the PDF file utf8Path; false with the error printed (and status
    // set to the file-failure status) when it could not be written. Safe from the radios'
    // threads of one run: one report is painted at a time.
    bool Write(CliContext& c, const std::string& utf8Path, const ProgrammingReport& report,
               int& status);

private:
    int argc_ = 3;
    char* argv_[4];
    std::unique_ptr<QGuiApplication> app_; // none when the process has its application already
    std::mutex painting_;
    QtMessageHandler previousHandler_ = nullptr;
};
