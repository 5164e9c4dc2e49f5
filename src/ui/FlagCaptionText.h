#pragma once

#include <QString>
#include <string>

// How a channel flag's caption (Windows-1251 text of the configuration) is shown: the captions
// the program itself gives the flags ("Ф0".."Ф7" and the wave-network ones) in the language
// of the program, any other caption as it is. The configuration keeps the caption itself:
// files never change with the language.
QString ShownFlagCaption(const std::string& cp1251);
