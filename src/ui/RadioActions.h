#pragma once

#include <QObject>
#include <cstdint>

class TForm1;

// The radio operations of the main window: identify, read and write in the progress window,
// with what each leaves in the window afterwards (settings, information page, flag captions,
// range set, unsaved state, edit history, the keyboard focus back on the grid), and the
// restore of a backup.
class RadioActions : public QObject {
    Q_OBJECT
public:
    explicit RadioActions(TForm1& window);

    // Runs one operation (MODE_IDENTIFY, MODE_READ, MODE_WRITE, MODE_RESTORE); closeOnSuccess:
    // the progress window closes by itself when it succeeds.
    void Run(int32_t mode, bool closeOnSuccess = false);
    // Identifies the radio, lists its backups and writes the one chosen back.
    void Restore();

private:
    // The safety items of "Установки" into the progress window's driver.
    void ApplyWriteSafety();

    TForm1& window_;
};
