#pragma once

#include <QString>
#include <functional>
#include <string>

class QPagedPaintDevice;

// A PDF file (A4) of what print paints on a paged device, written whole or not at all (an
// existing file is replaced only by a complete one). False with error (UTF-8) when the pages
// could not be painted or the file not written.
bool WritePdfFile(const std::string& utf8Path, const QString& title,
                  const std::function<bool(QPagedPaintDevice&)>& print, std::string& error);
