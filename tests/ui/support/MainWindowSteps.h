#pragma once

#include <QString>

class QMenu;
class TForm1;

// Steps the tests of the main window take again and again.

// Closes the next progress window once its operation has ended.
void CloseProgressWhenDone(TForm1& w);

// Writes the configuration in hand into the radio and closes the progress window after.
void WriteAndClose(TForm1& w);

// The main menu's menu with that title; nullptr when there is none.
QMenu* MenuNamed(TForm1& w, const QString& title);
