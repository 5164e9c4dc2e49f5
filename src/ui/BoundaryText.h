#pragma once

#include <QString>
#include <filesystem>
#include <string>

// Text crossing between the core (Windows-1251 text, file-system paths) and the windows.

// The core's Windows-1251 text as the windows show it.
QString FromCp1251(const std::string& text);

// A file name the user chose, as a path the core opens (any name, on every system).
std::filesystem::path FsPath(const QString& name);
