/*
 * Connects the fleet plan to the main window and to writes. The constructor builds the open, close
 * and write-all-tables actions and a permanent status-bar label, and AddToMenus places the
 * actions. Load replaces plan_ only when the file reads without problems, and ShowState keeps the
 * close action and the label in step with loaded_. BeforeWrite and AfterWrite bracket a write.
 * BeforeWrite points the driver at member copies of its configuration and installs a hook that
 * applies the radio's plan row. AfterWrite restores the driver's own pointers and explains a
 * refusal made by the plan.
 */
#include "ui/FleetPlanActions.h"

#include "ui/BoundaryText.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "model/Cp1251.h"
#include "model/InfoContext.h"
#include "operations/OperationDriver.h"
#include "operations/PlanRowApply.h"
#include "ui/UiLanguage.h"

namespace {

const char* const ALL_TABLES_KEY = "WriteAllTables";

} // namespace

FleetPlanActions::FleetPlanActions(
    QWidget* window, QStatusBar* statusBar, std::function<QString(const QString&)> askFileName,
    std::function<void(QMessageBox::Icon, const QString&)> showMessage)
    : QObject(window), window_(window), askFileName_(std::move(askFileName)),
      showMessage_(std::move(showMessage)) {
    OpenAction = new QAction(tr("Открыть план парка…"), this);
    OpenAction->setObjectName(QStringLiteral("FileOpenPlan"));
    connect(OpenAction, &QAction::triggered, this, &FleetPlanActions::AskAndLoad);
    CloseAction = new QAction(tr("Закрыть план парка"), this);
    CloseAction->setObjectName(QStringLiteral("FileClosePlan"));
    connect(CloseAction, &QAction::triggered, this, &FleetPlanActions::Unload);

    AllTablesAction = new QAction(tr("Записывать все таблицы"), this);
    AllTablesAction->setObjectName(QStringLiteral("ActionWriteAllTables"));
    AllTablesAction->setCheckable(true);
    AllTablesAction->setToolTip(
        tr("Записывать и таблицы каналов, которые в станции уже точно такие же"));
    // The switch starts from the stored setting, off when none was ever stored, and each toggle
    // writes it back at once.
    AllTablesAction->setChecked(
        QSettings("Zorvex_Prog", "Settings").value(QLatin1String(ALL_TABLES_KEY), false).toBool());
    connect(AllTablesAction, &QAction::toggled, this, [](bool on) {
        QSettings("Zorvex_Prog", "Settings").setValue(QLatin1String(ALL_TABLES_KEY), on);
    });

    // The label is parented to the status bar. ShowState hides it while no plan is loaded.
    status_ = new QLabel(statusBar);
    status_->setObjectName(QStringLiteral("FleetPlanStatus"));
    statusBar->addPermanentWidget(status_);
    ShowState();
}

void FleetPlanActions::AddToMenus(QMenuBar* menuBar) {
    // The menus are known by an item of theirs, as their titles follow the language.
    const auto holds = [](const QMenu* menu, const char* actionName) {
        const QList<QAction*> items = menu->actions();
        return std::any_of(items.begin(), items.end(), [actionName](const QAction* action) {
            return action->objectName() == QLatin1String(actionName);
        });
    };
    for (QAction* item : menuBar->actions()) {
        QMenu* menu = item->menu();
        // Items on the bar that are plain actions, without a menu, are skipped.
        if (menu == nullptr)
            continue;
        if (holds(menu, "FileCreate")) { // the file menu
            menu->addSeparator();
            menu->addAction(OpenAction);
            menu->addAction(CloseAction);
        } else if (holds(menu, "ActionComPort")) { // the settings menu
            menu->addAction(AllTablesAction);
        }
    }
}

QString FleetPlanActions::StatusText() const {
    if (!loaded_)
        return QString();
    // Only the file name is shown, not its folder; the count is the number of plan rows.
    const QString name = QString::fromStdString(PathText(plan_.path.filename()));
    return tr("План парка: %1 (станций: %2)").arg(name, QString::number(plan_.rows.size()));
}

void FleetPlanActions::ShowState() {
    CloseAction->setEnabled(loaded_);
    status_->setText(StatusText());
    status_->setVisible(loaded_);
}

void FleetPlanActions::AskAndLoad() {
    const QString name = askFileName_(DialogFilter(FLEET_PLAN_FILTER));
    if (!name.isEmpty())
        Load(name);
}

bool FleetPlanActions::Load(const QString& path) {
    // The plan is read into a local, so a file that fails or has problems leaves plan_ and loaded_
    // as they were.
    FleetPlan plan;
    try {
        plan = ReadFleetPlan(FsPath(path));
    } catch (const std::exception& error) {
        showMessage_(QMessageBox::Critical,
                     tr("План парка не прочитан: %1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    if (!plan.ok()) {
        constexpr size_t SHOWN = 30; // the rest is counted, so the box fits the screen
        QStringList lines;
        lines << tr("План парка «%1» не загружен: в нём найдены ошибки.")
                     .arg(QFileInfo(path).fileName());
        // Each problem is rendered as Windows-1251 text in the interface language and converted
        // for the box. With 45 problems, 30 are listed and a last line counts the other 15.
        for (size_t i = 0; i < plan.problems.size() && i < SHOWN; ++i)
            lines << FromCp1251(PlanProblemText(plan.problems[i], CurrentUiLanguage()));
        if (plan.problems.size() > SHOWN)
            lines << tr("… и еще ошибок: %1").arg(plan.problems.size() - SHOWN);
        showMessage_(QMessageBox::Warning, lines.join(QLatin1Char('\n')));
        return false;
    }
    plan_ = std::move(plan);
    loaded_ = true;
    ShowState();
    return true;
}

void FleetPlanActions::Unload() {
    // After this, a write finds loaded_ false and sends the driver's own configuration.
    plan_ = FleetPlan();
    loaded_ = false;
    ShowState();
}

void FleetPlanActions::BeforeWrite(OperationDriver& driver) {
    // Cleared first, so a hook left from an earlier write does not run when no plan is loaded.
    driver.planHook = nullptr;
    if (!loaded_)
        return;
    // The driver's pointers are remembered for AfterWrite, and its configuration is copied into
    // members, so plan rows change only the copies and the copies outlive this call. The captions
    // restart from the defaults for every write.
    ownChannels_ = driver.channels;
    ownSettings_ = driver.settings;
    writeChannels_ = *driver.channels;
    writeSettings_ = *driver.settings;
    writeCaptions_ = DefaultFlagCaptions();
    driver.channels = &writeChannels_;
    driver.settings = &writeSettings_;
    // The driver's language is read when the hook runs: the progress window sets it.
    driver.planHook = [this, &driver](const TInfoContext& info) {
        return ApplyPlanRow(plan_, info.serial_number, writeChannels_, writeSettings_,
                            writeCaptions_, driver.language);
    };
}

void FleetPlanActions::AfterWrite(OperationDriver& driver) {
    // ownChannels_ is set only by a BeforeWrite that had a plan loaded. It is cleared below, so a
    // second call, or a call without such a write, returns here.
    if (ownChannels_ == nullptr)
        return;
    driver.channels = ownChannels_;
    driver.settings = ownSettings_;
    driver.planHook = nullptr;
    ownChannels_ = nullptr;
    ownSettings_ = nullptr;
    // Only a refusal attributed to the plan is reported. The text depends on the cause: the radio
    // gave no serial number, its serial is not in the plan, or its row exists but that row's
    // configuration file could not be read.
    if (driver.Refusal() != WriteRefusal::Plan)
        return;
    const TInfoContext& info = *driver.info;
    const QString name = QString::fromStdString(PathText(plan_.path.filename()));
    QString text;
    if (info.serial_number == NO_SERIAL) {
        text = tr("Станция не сообщает серийного номера, в плане парка «%1» её нет. "
                  "Запись не выполнена, станция не изменена.")
                   .arg(name);
    } else if (plan_.Find(info.serial_number) == nullptr) {
        text = tr("Станции с серийным номером %1 нет в плане парка «%2». Запись не "
                  "выполнена, станция не изменена.")
                   .arg(info.serial_number)
                   .arg(name);
    } else {
        text = tr("Файл конфигурации из плана парка «%1» для этой станции не "
                  "прочитан (подробности в журнале). Станция не изменена.")
                   .arg(name);
    }
    showMessage_(QMessageBox::Warning, text);
}
