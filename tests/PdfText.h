#pragma once

#include <string>

#include "CommandOutput.h"

// The text of a PDF file as poppler's pdftotext reads it back (-layout: the lines of a table
// stay lines); empty when the file cannot be read. Pages are separated by form feeds.
inline std::string PdfText(const std::string& path) {
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    return CommandOutput(command);
}

// The "Page size:" line of pdfinfo for the file's first page ("595.28 x 841.89 pts (A4)");
// empty when the file cannot be read.
inline std::string PdfPageSize(const std::string& path) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    std::string info = CommandOutput(command);
    const size_t at = info.find("Page size:");
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t start = info.find_first_not_of(' ', at + 10);
    return info.substr(start, info.find('\n', start) - start);
}
