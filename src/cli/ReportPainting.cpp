#include "cli/ReportPainting.h"

#include <cstdio>

#include "cli/CliContext.h"
#include "cli/ExitStatus.h"
#include "report/ProgrammingReport.h"
#include "report/ReportPdf.h"

namespace {

char PROGRAM[] = "zorvex-cli";
char PLATFORM_OPTION[] = "-platform";
char OFFSCREEN[] = "offscreen";

// Qt's own notes about its surroundings (no XDG_RUNTIME_DIR, a font substituted) are not the
// tool's to print; its critical errors are.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "zorvex-cli: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

ReportPainting::ReportPainting() : argv_{PROGRAM, PLATFORM_OPTION, OFFSCREEN, nullptr} {
    previousHandler_ = qInstallMessageHandler(QtMessages);
    if (QCoreApplication::instance() == nullptr) {
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

ReportPainting::~ReportPainting() {
    app_.reset();
    qInstallMessageHandler(previousHandler_);
}

bool ReportPainting::Write(CliContext& c, const std::string& utf8Path,
                           const ProgrammingReport& report, int& status) {
    std::string error;
    bool written = false;
    {
        const std::lock_guard<std::mutex> lock(painting_);
        written = WritePdfFile(
            utf8Path, ReportTitle(report),
            [&report](QPagedPaintDevice& device) { return PrintProgrammingReport(device, report); },
            error);
    }
    if (!written) {
        const int failed = CliFail(c, EXIT_STATUS_FILE, "report not written: " + error);
        status = status != EXIT_STATUS_OK ? status : failed;
    }
    return written;
}
