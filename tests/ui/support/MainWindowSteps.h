#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QMenu;
class TForm1;

// Steps the tests of the main window take again and again.

// A shown main window for a test on the simulated radio at port: its range list kept in
// folder, no system ports offered, unsaved changes discarded; the texts of its message boxes
// go into messages when given, else nowhere.
std::unique_ptr<TForm1> MakeTestWindow(const QString& folder, int port,
                                       QStringList* messages = nullptr);

// Closes the next progress window once its operation has ended.
void CloseProgressWhenDone(TForm1& w);

// Writes the configuration in hand into the radio and closes the progress window after.
void WriteAndClose(TForm1& w);

// The main menu's menu with that title; nullptr when there is none.
QMenu* MenuNamed(TForm1& w, const QString& title);
