#include "MainWindowSteps.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "ModalHelpers.h"
#include "files/RangeListFile.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"

std::unique_ptr<TForm1> MakeTestWindow(const QString& folder, int port, QStringList* messages) {
    RangeListLocation location;
    location.readFrom = location.writeTo = (folder + "/Zorvex_config.xml").toStdString();
    auto w = std::make_unique<TForm1>(location);
    w->FormComPort->SetPortSource([] { return std::vector<SystemPort>{}; });
    w->messageBoxHook = [messages](QMessageBox::Icon, const QString&, const QString& text) {
        if (messages != nullptr)
            messages->push_back(text);
    };
    w->unsavedChangesHook = [] { return TForm1::UnsavedChoice::Discard; };
    w->show();
    w->FormProgress->SetPortNumber(port);
    return w;
}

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
