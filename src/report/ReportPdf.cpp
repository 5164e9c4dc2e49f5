/*
 * Paints the pages into an in-memory A4 PDF and writes the bytes to the path only once painting
 * has succeeded, through WriteFileAtomically. A paint failure therefore writes nothing, and a
 * write failure is reported through error.
 */
#include "report/ReportPdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>

#include "files/AtomicFile.h"
#include "files/FileError.h"

bool WritePdfFile(const std::string& utf8Path, const QString& title,
                  const std::function<bool(QPagedPaintDevice&)>& print, std::string& error) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Zorvex Prog"));
        // On a paint failure the function returns before any file is touched.
        if (!print(pdf)) {
            error = utf8Path + ": the PDF could not be painted";
            return false;
        }
    }
    try {
        WriteFileAtomically(
            std::filesystem::u8path(utf8Path),
            std::string_view(bytes.data().constData(), static_cast<size_t>(bytes.data().size())));
    } catch (const FileError& e) {
        error = e.what();
        return false;
    }
    return true;
}
