#pragma once

#include <string_view>

// What a file handed in as text turns out to be, told from its first bytes. Spreadsheet
// programs save their own formats unless told otherwise, and a file saved as "Unicode text"
// is UTF-16: none of these can be read as a CSV file, and their bytes mean nothing to a
// reader of the text.
enum class ForeignFileKind {
    Text,         // nothing against reading it as text
    XlsxWorkbook, // a ZIP archive holding a workbook in the Office Open XML format
    OpenDocument, // a ZIP archive holding an OpenDocument spreadsheet
    XlsWorkbook,  // a workbook in the older compound-file format
    ZipArchive,   // another ZIP archive
    Utf16Text,    // UTF-16 text (with or without a byte-order mark)
    Binary,       // bytes that are not text at all (a radio image, a program)
};

// The kind of a file from its first bytes (a few kilobytes are enough; more are ignored).
ForeignFileKind DetectForeignFile(std::string_view head);
