#pragma once

#include <string>

#include "model/Language.h"

// The log line for an error code left by the transfer worker (Windows-1251 text, in the
// given language);
// unknown codes give "Ошибка !!!".
std::string LinkErrorMessage(int code, Language language = Language::Russian);
