#include "MainWindowSteps.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "ModalHelpers.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"

void CloseProgressWhenDone(TForm1& w) {
    OnNextModal(
        [&w](QWidget*) {
            (void)QTest::qWaitFor([&] { return w.FormProgress->driver.Finished(); }, 30000);
            w.FormProgress->reject();
        },
        40000);
}

void WriteAndClose(TForm1& w) {
    CloseProgressWhenDone(w);
    w.ActionWrite->trigger();
}

QMenu* MenuNamed(TForm1& w, const QString& title) {
    for (QAction* a : w.MainMenu->actions()) {
        if (a->menu() != nullptr && a->text() == title)
            return a->menu();
    }
    return nullptr;
}
