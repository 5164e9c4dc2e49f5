#pragma once

#include <QObject>
#include <functional>

class QAction;
class TForm1;
class DifferencesWindow;

// "Радиостанция → Сравнить с радиостанцией…": identifies and reads the radio into objects of
// its own (nothing is written, the configuration in hand stays as it is), then lists every
// difference between the radio and the configuration in hand; from the list the technician
// writes the configuration the usual way or closes it.
class CompareActions : public QObject {
    Q_OBJECT
public:
    explicit CompareActions(TForm1& window);

    void Compare();

    QAction* ActionCompare = nullptr;

private:
    TForm1& window_;
};
