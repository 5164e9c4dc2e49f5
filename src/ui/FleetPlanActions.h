#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>

#include "files/FleetPlan.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QWidget;
class OperationDriver;

// The desktop program's fleet plan: "Файл → Открыть план парка…" loads one (checked as a
// whole; its problems listed, nothing loaded when there are any), "Файл → Закрыть план
// парка" drops it, and the status bar names the plan while it is loaded. While a plan is
// loaded a write gives the identified radio its row (on a copy of the configuration, so the
// grid and the pages keep showing the template), and a radio missing from the plan is
// refused with a message. Also holds the remembered switch "write every table".
class FleetPlanActions : public QObject {
    Q_OBJECT
public:
    // askFileName: the window's open-file question (empty: cancelled); showMessage: the
    // window's message box.
    FleetPlanActions(QWidget* window, QStatusBar* statusBar,
                     std::function<QString(const QString& filter)> askFileName,
                     std::function<void(QMessageBox::Icon icon, const QString& text)> showMessage);

    QAction* OpenAction = nullptr; // "Открыть план парка…"
    QAction* CloseAction = nullptr; // "Закрыть план парка", enabled while a plan is loaded
    QAction* AllTablesAction = nullptr; // "Записывать все таблицы", off by default, remembered

    // Puts the plan items at the end of the menu "Файл" and the switch at the end of
    // "Установки".
    void AddToMenus(QMenuBar* menuBar);

    // Loads the plan at path; false (with the message shown) when it cannot be read or has
    // problems, the plan loaded before then stays.
    bool Load(const QString& path);
    void Unload();
    bool Loaded() const { return loaded_; }
    const FleetPlan& Plan() const { return plan_; }
    // The text the status bar shows for the plan (empty without one).
    QString StatusText() const;

    // Around a write (MODE_WRITE): with a plan loaded, the driver writes a copy of its
    // configuration that gets the radio's row; after it, the driver's own configuration is
    // back and a refused radio is reported.
    void BeforeWrite(OperationDriver& driver);
    void AfterWrite(OperationDriver& driver);

private:
    void AskAndLoad();
    void ShowState();

    QWidget* window_;
    QLabel* status_ = nullptr;
    std::function<QString(const QString& filter)> askFileName_;
    std::function<void(QMessageBox::Icon icon, const QString& text)> showMessage_;
    FleetPlan plan_;
    bool loaded_ = false;

    // The configuration a write with a plan sends, and the driver's own while it runs.
    ChannelsContext writeChannels_;
    SettingsContext writeSettings_;
    FlagCaptions writeCaptions_ = DefaultFlagCaptions();
    ChannelsContext* ownChannels_ = nullptr;
    SettingsContext* ownSettings_ = nullptr;
};
