#pragma once

#include <QString>
#include <filesystem>
#include <string>

// Text crossing between the core (Windows-1251 text, file-system paths) and the windows.

// The core's Windows-1251 text as the windows show it.
QString FromCp1251(const std::string& text);

// A file name the user chose, as a path the core opens (any name, on every system).
std::filesystem::path FsPath(const QString& name);

// A file-dialog filter of the core ("caption (*.ext)|*.ext") as the Qt file dialog wants it:
// its caption, in the language of the windows; the pattern in brackets stays as it is.
QString DialogFilter(const char* filter);
