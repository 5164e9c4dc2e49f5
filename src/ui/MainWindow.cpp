/*
 * TForm1 is the main window. It builds its actions from tables, then the menus and tool bar, the
 * tab pages (channel grid, two settings pages, radio information) and the status bar. It hands
 * file, grid, radio and compare work to helper objects built around *this, and it routes each
 * change through EditHistory, which drives undo, redo and the unsaved state. Build fixes the
 * order: the history must exist before CreateActions takes its undo stack, and CreatePages needs
 * EditUsedOnly and gridActions_. CreateWindows must follow the menus, because it finds them
 * through the actions they hold. The range list session is saved on close and released last in the
 * destructor.
 */
#include "ui/MainWindow.h"

#include "ui/BoundaryText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <filesystem>

#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "model/Cp1251.h"
#include "ui/About.h"
#include "ui/ChannelGrid.h"
#include "ui/CompareActions.h"
#include "ui/EditHistory.h"
#include "ui/FileActions.h"
#include "ui/FleetPlanActions.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormFreqRange.h"
#include "ui/FormProgress.h"
#include "ui/GridActions.h"
#include "ui/GridFindBar.h"
#include "ui/HistoryActions.h"
#include "ui/Icons.h"
#include "ui/LanguageMenu.h"
#include "ui/PrintActions.h"
#include "ui/ProblemListDialog.h"
#include "ui/RadioActions.h"
#include "ui/RangeListNotice.h"
#include "ui/SettingsPages.h"
#include "ui/UiLanguage.h"
#include "ui/WaveNet.h"

namespace {

// Marked for the translation tools under the TForm1 context; tr(kMainCaption) translates it each
// time the caption is set.
const char* const kMainCaption =
    QT_TRANSLATE_NOOP("TForm1", "Программатор каналов и настроек мобильных радиостанций");

// How many used channels choosing set `index` of the range list would empty.
int ChannelsOutsideSet(const ChannelsContext& channels, int index) {
    ChannelsContext trial = channels;
    if (!trial.ranges.Select(index))
        return 0;
    trial.RemoveOutOfRange();
    int removed = 0;
    for (std::size_t slot = 0; slot < trial.channels.size(); ++slot)
        removed += channels.channels[slot].IsUsed() && !trial.channels[slot].IsUsed() ? 1 : 0;
    return removed;
}

// The radio's report, CR LF separated, as plain text lines.
QString ReportText(const std::string& report) {
    // Decodes the CP1251 bytes first, then turns each CR LF pair into one line break for the plain
    // text view.
    QString text = FromCp1251(report);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// ---------------------------------------------------------------- TForm1

QString TForm1::MainCaption() {
    return tr(kMainCaption);
}

QString TForm1::CurrentFile() const {
    return fileActions_->CurrentFile();
}

QString TForm1::ApplicationTitle() {
    return tr("Программатор радиостанции \"ЗЕВРАН 5Т-17ЛМ\"");
}

void TForm1::SetUpApplication() {
    // The title heads the program's message boxes. It is not made the display name: the
    // platform would append that to the caption of every window.
    QApplication::setWindowIcon(IconByName(QStringLiteral("app")));
    // English or Russian for the program and for Qt's own dialogs alike.
    InstallUiTexts(CurrentUiLanguage());
}

// The range list session is bound to channels.ranges and, in this constructor, looks for its file
// beside the program.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), rangeList_(std::make_unique<RangeListSession>(
                               channels.ranges, FsPath(QCoreApplication::applicationDirPath()))) {
    Build();
}

TForm1::TForm1(const RangeListLocation& rangeList, QWidget* parent)
    : QMainWindow(parent),
      rangeList_(std::make_unique<RangeListSession>(channels.ranges, rangeList)) {
    Build();
}

// Removing the application-wide filter first keeps wheel events from reaching eventFilter while
// the pages it uses are destroyed.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // The windows and pages work on the model: let them go before it does.
    delete FormFreqRange;
    delete FormProgress;
    delete FormComPort;
    delete FormAbout;
    delete FormChan;
    delete Pages;
    delete takeCentralWidget();
    // The wave net hand-over object is released before the range list session, which goes last.
    waveNet_.reset();
    rangeList_->SetObserver({}); // closeEvent told the user; this window is going
    rangeList_.reset();          // writes the range list when it changed
}

// Builds the whole window once per constructor; both constructors call only this.
void TForm1::Build() {
    // AcceptSecondType stays false until the Ctrl+Alt+A action sets it.
    AcceptSecondType = false;
    modalBusy = false;
    waveNet_ = std::make_unique<WaveNetHandOver>();
    // The caption provider reads FormChan, which CreateWindows creates later, so the history must
    // not ask for captions before then; the snapshot callback redisplays the model after undo and
    // redo.
    history_ = new EditHistory(
        channels, settings, [this] { return FormChan->Captions(); },
        [this](const ConfigSnapshot& snapshot) { ShowSnapshot(snapshot); }, this);
    // CreateActions builds the undo and redo actions from this stack, so it has to be taken first.
    UndoStack = history_->Stack();
    gridActions_ = new GridActions(*this);
    fileActions_ = new FileActions(*this);
    radioActions_ = new RadioActions(*this);
    compareActions_ = new CompareActions(*this);
    connect(history_, &EditHistory::changed, fileActions_, &FileActions::UpdateTitle);

    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);

    // Actions first, then the menus that list them, then the pages that use EditUsedOnly and the
    // grid actions.
    CreateActions();
    CreateMenusAndToolBar();
    CreatePages();
    StatusBar = new StatusPanelBar(this);
    setStatusBar(StatusBar);
    connect(StatusBar, &StatusPanelBar::pressedAt, this, &TForm1::StatusBarMouseDown);
    // Fleet plan exports ask for a CSV file name through the file actions and report through the
    // program's message boxes.
    FleetPlan = new FleetPlanActions(
        this, StatusBar,
        [this](const QString& filter) {
            return fileActions_->AskFileName(
                {false, filter, QStringLiteral("csv"), FileKind::Export, {}, {}});
        },
        [this](QMessageBox::Icon icon, const QString& text) {
            ShowMessage(icon, ApplicationTitle(), text, this);
        });
    // Its items go into the menus before "Выход" is appended, so "Выход" stays at the end of
    // "Файл".
    FleetPlan->AddToMenus(MainMenu);
    MenuFile->addSeparator();
    MenuFile->addAction(FileExit); // "Выход" closes the menu

    resize(1020, 562);
    // Small enough for a 1280 x 720 screen at 150 % (853 x 480): the grid and the settings
    // pages scroll inside.
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWindowTitle(tr(kMainCaption));
    setWindowIcon(IconByName(QStringLiteral("app")));

    // The windows come after the menus, since CreateWindows finds "Радиостанция", "Установки" and
    // "Файл" through actions already placed in them.
    CreateWindows();
    // Installed on the whole application so that wheel events over any settings page control reach
    // eventFilter.
    qApp->installEventFilter(this);
    history_->WatchControls(Pages->Page1());
    history_->WatchControls(Pages->Page2());
    // The starting state counts as saved and leaves nothing to undo.
    MarkConfigurationKept();
    ResetUndo();
    // A Waiting event repaints the status bar at once because the save holds the event loop; any
    // other event with a non-empty text is kept for SaveRangeList to show.
    rangeList_->SetObserver([this](const RangeListEvent& event) {
        const QString text = RangeListNoticeText(event);
        if (event.kind == RangeListEvent::Kind::Waiting) {
            StatusBar->SetMessage(text); // the save waits right here, at exit
            StatusBar->repaint();
        } else if (!text.isEmpty()) {
            rangeListNotes_ << text;
        }
    });
}

// Notes collected by the observer during SaveIfModified are shown together in one warning; with no
// notes, nothing is shown.
void TForm1::SaveRangeList() {
    rangeListNotes_.clear();
    rangeList_->SaveIfModified();
    if (!rangeListNotes_.isEmpty()) {
        ShowMessage(QMessageBox::Warning, ApplicationTitle(),
                    rangeListNotes_.join(QLatin1Char('\n')), this);
    }
}

// Creates every action from small tables, so a new action needs one row plus its handler.
void TForm1::CreateActions() {
    struct ActionDef {
        QAction** action;
        const char* name;
        const char* caption;
        const char* menuText; // null: the caption
        const char* icon;     // null: none
        QKeySequence shortcut;
        void (TForm1::*handler)();
    };
    // The rows with an empty caption appear in no menu; they work through a grid signal or their
    // shortcut only.
    const ActionDef actionDefs[] = {
        {&FileCreate, "FileCreate", QT_TRANSLATE_NOOP("TForm1", "Создать"), nullptr, "file_new",
         QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::FileCreateExecute},
        {&FileOpen1, "FileOpen1", QT_TRANSLATE_NOOP("TForm1", "Открыть"), nullptr, "file_open",
         QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::FileOpen1Execute},
        {&FileSaveAs1, "FileSaveAs1", QT_TRANSLATE_NOOP("TForm1", "Сохранить как"),
         QT_TRANSLATE_NOOP("TForm1", "Сохранить как ..."), "file_save",
         QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::FileSaveAs1Execute},
        {&FileSaveAs2, "FileSaveAs2", QT_TRANSLATE_NOOP("TForm1", "Экспорт в Excel"),
         QT_TRANSLATE_NOOP("TForm1", "Экспорт в &Excel"), "file_export",
         QKeySequence(Qt::CTRL | Qt::Key_E), &TForm1::FileSaveAs2Execute},
        {&FileImportCsv, "FileImportCsv", QT_TRANSLATE_NOOP("TForm1", "Импорт каналов из CSV…"),
         nullptr, nullptr, QKeySequence(), &TForm1::FileImportCsvExecute},
        {&FileExportCsv, "FileExportCsv", QT_TRANSLATE_NOOP("TForm1", "Экспорт каналов в CSV…"),
         nullptr, nullptr, QKeySequence(), &TForm1::FileExportCsvExecute},
        {&ActionGetInfo, "ActionGetInfo", QT_TRANSLATE_NOOP("TForm1", "Информация"), nullptr,
         "radio_info", QKeySequence(Qt::CTRL | Qt::Key_I), &TForm1::ActionGetInfoExecute},
        {&ActionRead, "ActionRead", QT_TRANSLATE_NOOP("TForm1", "Прочитать из радиостанции"),
         QT_TRANSLATE_NOOP("TForm1", "Прочитать"), "radio_read", QKeySequence(Qt::CTRL | Qt::Key_R),
         &TForm1::ActionReadExecute},
        {&ActionWrite, "ActionWrite", QT_TRANSLATE_NOOP("TForm1", "Записать в радиостанцию"),
         QT_TRANSLATE_NOOP("TForm1", "Записать"), "radio_write", QKeySequence(Qt::CTRL | Qt::Key_W),
         &TForm1::ActionWriteExecute},
        {&ActionComPort, "ActionComPort", QT_TRANSLATE_NOOP("TForm1", "Выбрать COM порт"),
         QT_TRANSLATE_NOOP("TForm1", "Выбрать &COM порт"), "com_port",
         QKeySequence(Qt::CTRL | Qt::Key_C), &TForm1::ActionComPortExecute},
        {&ActionSelectFreqRange, "ActionSelectFreqRange",
         QT_TRANSLATE_NOOP("TForm1", "Выбрать диапазон частот"), nullptr, "freq_range",
         QKeySequence(Qt::CTRL | Qt::Key_F), &TForm1::ActionSelectFreqRangeExecute},
        // Ctrl+N belongs to "Создать"; the hand-over gets no shortcut of its own, so no stray
        // key press switches the radio's link speed.
        {&ActionWaveNet, "ActionWaveNet", QT_TRANSLATE_NOOP("TForm1", "Программатор волновой сети"),
         nullptr, "wavenet", QKeySequence(), &TForm1::ActionWaveNetExecute},
        {&ActionAbout, "ActionAbout", QT_TRANSLATE_NOOP("TForm1", "О программе"), nullptr, nullptr,
         QKeySequence(Qt::Key_F1), &TForm1::ActionAboutExecute},
        {&ActionEditChannel, "ActionEditChannel", "", nullptr, nullptr, QKeySequence(),
         &TForm1::ActionEditChannelExecute},
        {&ActionSecondType, "ActionSecondType", "", nullptr, nullptr,
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), &TForm1::ActionSecondTypeExecute},
    };
    for (const ActionDef& def : actionDefs) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(def.name));
        const QString caption = tr(def.caption);
        // text() is what the menu shows; iconText() and the tool tip carry the caption.
        action->setText(def.menuText ? tr(def.menuText) : caption);
        action->setIconText(caption);
        action->setToolTip(caption);
        if (def.icon)
            action->setIcon(IconByName(QLatin1String(def.icon)));
        if (!def.shortcut.isEmpty())
            action->setShortcut(def.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, def.handler);
        // Added to the window so that shortcuts of actions absent from every menu still fire.
        addAction(action); // shortcuts work without a menu entry too
        *def.action = action;
    }

    ActionRestore = new QAction(tr("Восстановить из резервной копии…"), this);
    ActionRestore->setObjectName(QStringLiteral("ActionRestore"));
    connect(ActionRestore, &QAction::triggered, this, &TForm1::ActionRestoreExecute);
    // Both switches default to on and are read from the settings store at start; each toggle
    // writes the new state at once, so no save step is needed on close.
    const struct {
        QAction** action;
        const char* name;
        const char* caption;
        const char* key;
    } switches[] = {
        {&ActionBackupBeforeWrite, "ActionBackupBeforeWrite",
         QT_TRANSLATE_NOOP("TForm1", "Резервная копия перед записью"), "BackupBeforeWrite"},
        {&ActionVerifyAfterWrite, "ActionVerifyAfterWrite",
         QT_TRANSLATE_NOOP("TForm1", "Проверка после записи"), "VerifyAfterWrite"},
    };
    for (const auto& sw : switches) {
        auto* action = new QAction(tr(sw.caption), this);
        action->setObjectName(QLatin1String(sw.name));
        action->setCheckable(true);
        const QString key = QLatin1String(sw.key);
        action->setChecked(QSettings("Zorvex_Prog", "Settings").value(key, true).toBool());
        connect(action, &QAction::toggled, this,
                [key](bool on) { QSettings("Zorvex_Prog", "Settings").setValue(key, on); });
        *sw.action = action;
    }
    FileSave = new QAction(IconByName(QStringLiteral("file_save")), tr("Сохранить"), this);
    FileSave->setObjectName(QStringLiteral("FileSave"));
    FileSave->setShortcut(QKeySequence(Qt::Key_F2)); // Ctrl+S stays "Сохранить как"
    connect(FileSave, &QAction::triggered, this, [this] { fileActions_->Save(); });
    FileExit = new QAction(tr("Выход"), this);
    FileExit->setObjectName(QStringLiteral("FileExit"));
    FileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    FileExit->setMenuRole(QAction::QuitRole);
    // close() goes through closeEvent, so unsaved changes are asked about before the program ends.
    connect(FileExit, &QAction::triggered, this, &QWidget::close);
    const struct {
        QAction** action;
        const char* name;
        const char* text;
        QKeySequence key;
    } finds[] = {
        {&EditFind, "EditFind", QT_TRANSLATE_NOOP("TForm1", "Найти…"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {&EditFindNext, "EditFindNext", QT_TRANSLATE_NOOP("TForm1", "Найти далее"),
         QKeySequence(Qt::CTRL | Qt::Key_G)},
        {&EditFindPrevious, "EditFindPrevious", QT_TRANSLATE_NOOP("TForm1", "Найти ранее"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
    };
    // These actions only get their text and shortcut here; EditFind, EditFindNext and
    // EditFindPrevious are connected just below, and EditUsedOnly in CreatePages.
    for (const auto& find : finds) {
        *find.action = new QAction(tr(find.text), this);
        (*find.action)->setObjectName(QLatin1String(find.name));
        (*find.action)->setShortcut(find.key);
    }
    EditUsedOnly = new QAction(tr("Только занятые ячейки"), this);
    EditUsedOnly->setObjectName(QStringLiteral("EditUsedOnly"));
    EditUsedOnly->setCheckable(true);
    // The search bar lives on the channels tab, so that tab is shown before the search starts.
    connect(EditFind, &QAction::triggered, this, [this] {
        PageControl->setCurrentWidget(TabSheetChannels);
        FindBar->Start();
    });
    connect(EditFindNext, &QAction::triggered, this, [this] { FindBar->FindNext(true); });
    connect(EditFindPrevious, &QAction::triggered, this, [this] { FindBar->FindNext(false); });
    for (QAction* action : {FileSave, FileExit, EditFind, EditFindNext, EditFindPrevious}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // "Отменить <step>" / "Повторить <step>"; Ctrl+C, Ctrl+N and the rest stay as they are.
    EditUndo = UndoStack->createUndoAction(this, tr("Отменить"));
    EditUndo->setObjectName(QStringLiteral("EditUndo"));
    EditUndo->setIcon(IconByName(QStringLiteral("edit_undo")));
    EditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedo = UndoStack->createRedoAction(this, tr("Повторить"));
    EditRedo->setObjectName(QStringLiteral("EditRedo"));
    EditRedo->setIcon(IconByName(QStringLiteral("edit_redo")));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    EditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {EditUndo, EditRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void TForm1::CreateMenusAndToolBar() {
    MainMenu = new QMenuBar;
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Kept as MenuFile so that Build and CreateWindows can add "Выход", the printing group and the
    // fleet plan items later.
    QMenu* file = MenuFile = MainMenu->addMenu(tr("Файл"));
    file->addAction(FileCreate);
    file->addAction(FileOpen1);
    file->addAction(FileSaveAs1);
    file->addAction(FileSaveAs2);
    file->addAction(FileImportCsv);
    file->addAction(FileExportCsv);
    file->addSeparator();
    file->addAction(FileSave);
    MenuRecentFiles = file->addMenu(tr("Последние файлы"));
    MenuRecentFiles->setObjectName(QStringLiteral("MenuRecentFiles"));
    // The recent files list is rebuilt each time the submenu opens, so it shows the current list.
    connect(MenuRecentFiles, &QMenu::aboutToShow, this,
            [this] { fileActions_->FillRecentMenu(MenuRecentFiles); });
    QMenu* edit = MainMenu->addMenu(tr("Правка"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(EditUndo);
    edit->addAction(EditRedo);
    edit->addSeparator();
    edit->addAction(EditFind);
    edit->addAction(EditFindNext);
    edit->addAction(EditFindPrevious);
    edit->addAction(EditUsedOnly);
    edit->addSeparator();
    // The grid actions sit in this menu, but CreatePages limits their shortcuts to the grid.
    edit->addAction(gridActions_->CopyRows);
    edit->addAction(gridActions_->PasteRows);
    edit->addAction(gridActions_->InsertSlot);
    edit->addAction(gridActions_->DeleteSlot);
    QMenu* radio = MainMenu->addMenu(tr("Радиостанция"));
    radio->addAction(ActionGetInfo);
    radio->addAction(ActionRead);
    radio->addAction(ActionWrite);
    radio->addAction(compareActions_->ActionCompare);
    radio->addAction(ActionRestore);
    // CreateWindows later finds this menu through ActionVerifyAfterWrite to add the history items
    // and "Язык".
    QMenu* setup = MainMenu->addMenu(tr("Установки"));
    setup->addAction(ActionComPort);
    setup->addAction(ActionSelectFreqRange);
    setup->addAction(ActionWaveNet);
    setup->addSeparator();
    setup->addAction(ActionBackupBeforeWrite);
    setup->addAction(ActionVerifyAfterWrite);
    MainMenu->addAction(ActionAbout);

    ToolBar = new QToolBar;
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setIconSize(QSize(20, 20));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->addAction(FileCreate);
    ToolBar->addAction(FileOpen1);
    ToolBar->addAction(FileSaveAs1);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionGetInfo);
    ToolBar->addAction(ActionRead);
    ToolBar->addAction(ActionWrite);
    ToolBar->addSeparator();
    ToolBar->addAction(EditUndo);
    ToolBar->addAction(EditRedo);

    // One strip: the menu bar on the left, the tool bar beside it.
    auto* strip = new QWidget;
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MainMenu, 0, Qt::AlignVCenter);
    layout->addWidget(ToolBar, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    // The strip takes the place of the usual menu bar area.
    setMenuWidget(strip);
}

void TForm1::CreatePages() {
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));

    TabSheetChannels = new QWidget;
    TabSheetChannels->setObjectName(QStringLiteral("TabSheetChannels"));
    // The grid draws straight from channels and the shared painter, so model changes show after
    // update().
    DrawGridChannels = new ChannelGrid(channels, painter, TabSheetChannels);
    DrawGridChannels->setObjectName(QStringLiteral("DrawGridChannels"));
    DrawGridChannels->flagCaptions = [this] { return FormChan->Captions(); };
    FindBar = new GridFindBar(channels, *DrawGridChannels, TabSheetChannels);
    // After each recorded change, the search bar refreshes and the grid re-sorts.
    connect(history_, &EditHistory::changed, FindBar, &GridFindBar::Refresh);
    connect(history_, &EditHistory::changed, DrawGridChannels, &ChannelGrid::UpdateOrder);
    // What the grid shows is remembered: the filter, the sort order and the columns.
    DrawGridChannels->RestoreView(
        QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings")));
    // The action takes the restored state before it is connected, so setting it does not call
    // SetUsedOnly back.
    EditUsedOnly->setChecked(DrawGridChannels->UsedOnly());
    connect(EditUsedOnly, &QAction::toggled, DrawGridChannels, &ChannelGrid::SetUsedOnly);
    connect(DrawGridChannels, &ChannelGrid::headerMenuRequested, this,
            [this](const QPoint& at) { gridActions_->HeaderMenu()->popup(at); });
    // Every change of filter, sort order or columns is written to the settings store at once.
    connect(DrawGridChannels, &ChannelGrid::viewChanged, this, [this] {
        QSettings store(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
        DrawGridChannels->SaveView(store);
    });
    auto* channelsLayout = new QVBoxLayout(TabSheetChannels);
    channelsLayout->setContentsMargins(0, 0, 0, 0);
    channelsLayout->setSpacing(0);
    channelsLayout->addWidget(FindBar);
    channelsLayout->addWidget(DrawGridChannels);
    // The grid's own keys: only while the grid has the focus (Insert or Shift+Delete typed
    // into a field elsewhere stays there).
    for (QAction* action : {gridActions_->CopyRows, gridActions_->PasteRows,
                            gridActions_->InsertSlot, gridActions_->DeleteSlot}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        DrawGridChannels->addAction(action);
    }
    // A request from the grid to edit a channel triggers the hidden ActionEditChannel, as its
    // shortcut would.
    connect(DrawGridChannels, &ChannelGrid::editChannelRequested, ActionEditChannel,
            &QAction::trigger);
    connect(DrawGridChannels, &ChannelGrid::contextMenuRequested, this,
            [this](const QPoint& at) { GridMenu()->popup(at); });
    // Each flag toggled in the grid becomes an undo step that names the slot number.
    connect(DrawGridChannels, &ChannelGrid::channelToggled, this,
            [this](int slot, int) { RecordChange(tr("переключение флага канала %1").arg(slot)); });

    Pages = new SettingsPages(settings, info, painter, this);
    TabSheetSettings = new QWidget;
    TabSheetSettings->setObjectName(QStringLiteral("TabSheetSettings"));
    auto* settingsLayout = new QVBoxLayout(TabSheetSettings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    // Each settings page sits in a scroll area, so the minimum window size can be smaller than the
    // page.
    settingsLayout->addWidget(Scrolled(Pages->Page1()));
    TabSheetSettings2 = new QWidget;
    TabSheetSettings2->setObjectName(QStringLiteral("TabSheetSettings2"));
    auto* settings2Layout = new QVBoxLayout(TabSheetSettings2);
    settings2Layout->setContentsMargins(0, 0, 0, 0);
    settings2Layout->addWidget(Scrolled(Pages->Page2()));
    connect(Pages, &SettingsPages::page2VisibilityChanged, this,
            [this](bool visible) { SetPageVisible(TabSheetSettings2, visible); });
    // Values shared with the grid are repainted there at once.
    connect(Pages, &SettingsPages::commonValuesChanged, this,
            [this] { DrawGridChannels->update(); });

    TabSheetInfo = new QWidget;
    TabSheetInfo->setObjectName(QStringLiteral("TabSheetInfo"));
    MemoInfo = new QPlainTextEdit(TabSheetInfo);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    MemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Lucida Console"), 10);
    mono.setStyleHint(QFont::Monospace);
    MemoInfo->setFont(mono);
    // Eight spaces of the monospaced font make one tab stop, so column-aligned report text lines
    // up.
    MemoInfo->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(QLatin1Char(' ')) * 8);
    auto* infoLayout = new QVBoxLayout(TabSheetInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(MemoInfo);

    PageControl->addTab(TabSheetChannels, tr("Каналы"));
    PageControl->addTab(TabSheetSettings, tr("Настройки"));
    PageControl->addTab(TabSheetSettings2, tr("Настройки 2"));
    PageControl->addTab(TabSheetInfo, tr("Информация о радиостанции"));
    setCentralWidget(PageControl);
    // "Настройки 2" and the information tab stay hidden until a radio or the settings pages call
    // for them.
    SetPageVisible(TabSheetSettings2, false);
    SetPageVisible(TabSheetInfo, false);

    // Only the first settings tab is refreshed when it is opened; switching to "Настройки 2"
    // refreshes nothing here.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == TabSheetSettings)
            RefreshSettings();
    });
}

void TForm1::CreateWindows() {
    FormChan = new TFormChan(this);
    FormAbout = new TFormAbout(this);
    FormComPort = new TFormComPort(this);
    FormProgress = new TFormProgress(channels, settings, info, this);
    FormFreqRange = new TFormFreqRange(this);
    // The history's items: "Радиостанция" after the restore, "Установки" at the end.
    History = new HistoryActions(*FormProgress, this);
    // With unsaved changes the history gets an empty file name, so a record names a file only when
    // the file on disk matches what is shown.
    History->configFile = [this] {
        return HasUnsavedChanges() ? std::string() : CurrentFile().toStdString();
    };
    Printing = new PrintActions(*this, *History);
    // addAction appends, so the history and report items land at the end of every menu that holds
    // ActionRestore, and the settings store item at the end of every menu that holds
    // ActionVerifyAfterWrite; the tool bar is not a QMenu and is skipped.
    for (auto [beside, action] : {std::pair{ActionRestore, History->ActionHistory},
                                  std::pair{ActionRestore, Printing->ActionReport},
                                  std::pair{ActionVerifyAfterWrite, History->ActionStoreSettings}})
        for (QObject* menu : beside->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(menu))
                m->addAction(action);
    // "Язык" ends "Установки". The windows keep the language the program was started in.
    for (QObject* menu : ActionVerifyAfterWrite->associatedObjects()) {
        if (auto* setup = qobject_cast<QMenu*>(menu)) {
            setup->addSeparator();
            // The language submenu is built with the language running now; the callback shows the
            // note about the next start in an information box.
            Languages = new LanguageMenu(setup, CurrentUiLanguage(), [this](const QString& text) {
                ShowMessage(QMessageBox::Information, ApplicationTitle(), text, this);
            });
        }
    }
    // "Печать…" and "Предварительный просмотр…" in a group of their own above "Выход".
    const QList<QAction*> fileItems = MenuFile->actions();
    // This is the separator that Build placed just before "Выход"; printing goes in front of it,
    // and the separator inserted next closes the group from above.
    QAction* exitGroup = fileItems.at(fileItems.indexOf(FileExit) - 1);
    MenuFile->insertActions(exitGroup, {Printing->ActionPrint, Printing->ActionPreview});
    MenuFile->insertSeparator(Printing->ActionPrint);
}

// A resizable scroll area lets the page grow with the window and scroll once the window is smaller
// than the page.
QWidget* TForm1::Scrolled(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

bool TForm1::PageVisible(QWidget* page) const {
    const int index = PageControl->indexOf(page);
    // A page that is not in the tab widget counts as not visible.
    return index >= 0 && PageControl->isTabVisible(index);
}

// A page that is not in the tab widget is left alone.
void TForm1::SetPageVisible(QWidget* page, bool visible) {
    const int index = PageControl->indexOf(page);
    if (index >= 0)
        PageControl->setTabVisible(index, visible);
}

// ---------------------------------------------------------------- window events

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormShow runs once, on the first show the program asks for; shows that come from the window
    // system, such as restoring from a minimised state, do not repeat it.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    // Taken before anything below changes the model, so the later MarkConfigurationKept happens
    // only if the user had nothing unsaved.
    const bool kept = !HasUnsavedChanges();
    const QByteArray geometry = QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"))
                                    .value(QStringLiteral("MainWindowGeometry"))
                                    .toByteArray();
    // Without a stored geometry, or when restoring it fails, the window takes FirstSize and is
    // centred on its screen's free area.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            resize(FirstSize(area.size()));
            move(area.center() - rect().center());
        }
    }
    LayoutGrid();
    PageControl->setCurrentWidget(TabSheetChannels);
    DrawGridChannels->setFocus();
    DrawGridChannels->update();

    FormComPort->BuildPortList();
    // The port found or remembered by the COM port window becomes the port for radio operations.
    FormProgress->SetPortNumber(FormComPort->chosen_port);
    ShowPortStatus();
    // The remembered port is gone (an adapter unplugged): say which one was taken instead,
    // or the next read would fail like a dead radio.
    const QString missing = FormComPort->missing_remembered;
    if (!missing.isEmpty()) {
        const int port = FormComPort->chosen_port;
        // Port 0 means no other port was chosen, so the message then names only the port that is
        // missing.
        StatusBar->SetMessage(port != 0
                                  ? tr("Порт %1 не найден, выбран COM%2").arg(missing).arg(port)
                                  : tr("Порт %1 не найден").arg(missing));
    }

    SetPageVisible(TabSheetInfo, false);
    SetPageVisible(TabSheetSettings2, false);

    // The first range set is chosen at each start, whatever the file or radio had before.
    channels.ranges.Select(0);
    SetStatusRangeText();

    ActionSelectFreqRange->setEnabled(true);
    ActionSelectFreqRange->setVisible(true);
    setWindowTitle(tr(kMainCaption));
    if (kept)
        MarkConfigurationKept(); // choosing the first range set changes nothing of the user's
    fileActions_->UpdateTitle();
}

// At least 1020 x 562, tall enough for the header row plus 20 channel rows where the screen
// allows, never beyond the free area less 16 x 40, and never below the minimum size. For example,
// a header of 22, rows of 18, lines of 1 and 150 pixels of chrome give 150 + 22 + 20 x 19 + 1 =
// 553, so the height stays 562; on a 1280 x 680 free area the limit is 1264 x 640.
QSize TForm1::FirstSize(const QSize& available) const {
    // At least the default client area; tall enough for 20 channel rows where the screen has
    // room; never beyond the screen (less a title bar and the window's frame).
    DrawGridChannels->LayoutGrid();
    // Chrome is all of the window's height that is not the grid's viewport, clamped at 0.
    const int chrome = std::max(0, height() - DrawGridChannels->viewport()->height());
    const int rows = DrawGridChannels->rowHeight(0) +
                     20 * (DrawGridChannels->rowHeight(1) + ChannelGrid::GridLineWidth) +
                     ChannelGrid::GridLineWidth;
    const QSize wanted(std::max(width(), 1020), std::max(562, chrome + rows));
    const QSize room(available.width() - 16, available.height() - 40);
    return wanted.boundedTo(room).expandedTo(minimumSize());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // When the user cancels the question about unsaved changes, ignoring the event keeps the
    // window open and nothing is saved.
    if (!MayReplaceConfiguration()) {
        event->ignore();
        return;
    }
    // The geometry is stored before the range list, so it is kept even if the range list save
    // reports a problem.
    QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"))
        .setValue(QStringLiteral("MainWindowGeometry"), saveGeometry());
    SaveRangeList(); // now, while the user can still be told that it failed
    QMainWindow::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutGrid();
}

void TForm1::LayoutGrid() {
    // Resize events can arrive before CreatePages has made the grid.
    if (!DrawGridChannels)
        return;
    DrawGridChannels->LayoutGrid();
    DrawGridChannels->update();
}

// A wheel turned over a control of either settings page goes to Pages->HandleWheel, except while a
// modal dialog runs or over another top-level window; returning true ends the event there.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && Pages && !modalBusy) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The same wheel event travels up the parents: look at it once.
        auto* wheel = static_cast<QWheelEvent*>(event);
        // An ignored wheel event is offered again to each parent, so a matching pointer and
        // timestamp mark it as already handled; the timestamp keeps a new event that reuses an old
        // address from being skipped.
        const bool seen = event == lastWheel_ && wheel->timestamp() == lastWheelTime_;
        if (widget && !seen && widget->window() == this &&
            (TabSheetSettings->isAncestorOf(widget) || TabSheetSettings2->isAncestorOf(widget))) {
            lastWheel_ = event;
            lastWheelTime_ = wheel->timestamp();
            if (Pages->HandleWheel(wheel))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Panel 0 opens the COM port dialog and panel 1 the range choice; other panels and clicks during a
// modal dialog do nothing.
void TForm1::StatusBarMouseDown(int x) {
    if (modalBusy)
        return;
    switch (StatusBar->PanelAt(x)) {
    case 0:
        ActionComPort->trigger();
        break;
    case 1:
        ActionSelectFreqRange->trigger();
        break;
    default:
        break;
    }
}

void TForm1::ShowPortStatus() {
    // Panel 2 is cleared each time; with port 0, panel 0 keeps its earlier text.
    StatusBar->SetPanelText(2, QString());
    const int port = FormProgress->port_number();
    if (port != 0)
        StatusBar->SetPanelText(0, QStringLiteral("COM%1").arg(port));
}

void TForm1::SetStatusRangeText() {
    std::string text;
    channels.ranges.CurrentText(text, CurrentUiLanguage());
    // The range text comes as CP1251 bytes in the chosen UI language and is decoded for the panel.
    StatusBar->SetPanelText(1, FromCp1251(text));
}

void TForm1::SelectRangeFromRadio() {
    // Only a set the radio reported in this identification counts.
    if (info.has_block0 && info.ranges.IsValid()) {
        // Add returns a negative index when the set cannot be added, and the current set then
        // stays; the status text is refreshed either way.
        const int index = channels.ranges.Add(info.ranges);
        if (index >= 0)
            channels.ranges.Select(index);
    }
    SetStatusRangeText();
}

void TForm1::RefreshSettings() {
    if (!Pages)
        return;
    // Guarded because this can be called before CreatePages has made the pages; the version is
    // applied before the values are shown again.
    Pages->ApplySettingsVersion();
    Pages->RefreshSettings();
}

// A full identity shows the report, passes the four power levels to the grid's painter and the
// channel editor, and enables writing only for an accepted programmer. Block 0 alone shows the
// report but disables writing. With neither, the page is hidden and ActionWrite is left as it was.
// The error box appears only for a non-empty programmer id that is not accepted.
void TForm1::UpdateInfoPage() {
    const QString otherProgrammer =
        tr("Для программирования станции необходим другой программатор [%1]")
            .arg(FromCp1251(info.programmer_id));
    const bool accepted = info.IsProgrammerAccepted(info.programmer_id);
    if (info.HasIdentity()) {
        SetPageVisible(TabSheetInfo, true);
        MemoInfo->setPlainText(ReportText(info.BuildReport(CurrentUiLanguage())));
        std::array<int, 4> watts{};
        for (int i = 0; i < 4; ++i) {
            painter.watts[static_cast<size_t>(i)] = info.power_w[i];
            watts[static_cast<size_t>(i)] = info.power_w[i];
        }
        FormChan->SetPowerLevels(watts);
        ActionWrite->setEnabled(accepted);
        if (!accepted && !info.programmer_id.empty()) {
            ShowMessage(QMessageBox::Critical, ApplicationTitle(), otherProgrammer, this);
        }
    } else if (info.has_block0) {
        ActionWrite->setEnabled(false);
        if (!info.programmer_id.empty() && !accepted) {
            ShowMessage(QMessageBox::Critical, ApplicationTitle(), otherProgrammer, this);
        }
        SetPageVisible(TabSheetInfo, true);
        MemoInfo->setPlainText(ReportText(info.BuildReport(CurrentUiLanguage())));
    } else {
        SetPageVisible(TabSheetInfo, false);
    }
}

// ---------------------------------------------------------------- dialogs and messages

void TForm1::ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                         QWidget* owner, const QString& detail) {
    // The detail is remembered even when the hook takes the message, although the hook receives
    // only icon, title and text.
    lastDetail_ = detail;
    // When set, the hook takes the place of every message box here, so no dialog opens.
    if (messageBoxHook) {
        messageBoxHook(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    FitTitle(box);
    box.exec();
}

// An extra row spanning all columns holds a spacer as wide as the title plus 160 pixels, which
// sets the box's minimum width; if the box's layout is not a grid, nothing changes.
void TForm1::FitTitle(QMessageBox& box) {
    // A message box is as wide as its text; a longer caption would be cut short. Room for
    // the caption, the window's buttons and frame.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    const int wanted = fm.horizontalAdvance(box.windowTitle()) + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void TForm1::ShowProblems(const QString& title, const QString& introduction,
                          const QStringList& problems) {
    // Through the hook, the introduction and each problem come as separate lines of one warning
    // text, and the previous detail is cleared.
    if (messageBoxHook) {
        lastDetail_.clear();
        messageBoxHook(QMessageBox::Warning, title,
                       introduction + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
        return;
    }
    ProblemListDialog dialog(title, introduction, problems, this);
    // ModalBusy stays in force until the dialog closes, so the status bar clicks and the wheel
    // handling pause meanwhile.
    ModalBusy busy(*this);
    dialog.exec();
}

void TForm1::ShowError(const QString& text, const QString& detail) {
    ShowMessage(QMessageBox::Critical, ApplicationTitle(), text, this, detail);
}

bool TForm1::AskQuestion(const QString& text) {
    // When set, the hook gives the answer and no box is shown.
    if (questionHook)
        return questionHook(text);
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    // "Нет" is the default, so Enter alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    FitTitle(box);
    ModalBusy busy(*this);
    return box.exec() == QMessageBox::Yes;
}

// ---------------------------------------------------------------- edit history

void TForm1::ShowSnapshot(const ConfigSnapshot& snapshot) {
    // Runs after undo or redo has put a snapshot back: captions, range text, settings pages and
    // grid are all redisplayed from the model.
    FormChan->SetCaptions(snapshot.captions);
    SetStatusRangeText();
    RefreshSettings();
    DrawGridChannels->update();
}

void TForm1::RecordChange(const QString& what, const QString& mergeKey) {
    history_->Record(what, mergeKey);
}

void TForm1::ResetUndo() {
    history_->Reset();
}

void TForm1::AbsorbChange() {
    history_->Absorb();
}

void TForm1::MarkConfigurationKept(bool unwrittenSecondTable) {
    history_->MarkKept(unwrittenSecondTable);
}

bool TForm1::HasUnsavedChanges() const {
    return history_->HasUnsavedChanges();
}

void TForm1::ReplaceChannels(const std::array<Channel, CHANNEL_COUNT>& replacement,
                             const QString& what) {
    // The first record closes any pending edit as its own step, so the second one covers only the
    // replacement and one undo reverses just that.
    RecordChange(tr("изменение")); // anything not yet a step stays apart
    channels.channels = replacement;
    DrawGridChannels->update();
    RecordChange(what);
}

// ---------------------------------------------------------------- forwarded actions

QMenu* TForm1::GridMenu() {
    return gridActions_->Menu();
}

void TForm1::BulkEditSelected(const BulkEdit& edit, const QString& what) {
    gridActions_->BulkEditSelected(edit, what);
}

void TForm1::CopySelectedChannels() {
    gridActions_->CopySelectedChannels();
}

void TForm1::PasteChannels() {
    gridActions_->PasteChannels();
}

// Returns what FileActions::OpenConfiguration returns.
bool TForm1::OpenConfiguration(const QString& name) {
    return fileActions_->OpenConfiguration(name);
}

void TForm1::FileCreateExecute() {
    fileActions_->Create();
}

// Returns what FileActions::MayReplaceConfiguration returns; closeEvent keeps the window open when
// this is false.
bool TForm1::MayReplaceConfiguration() {
    return fileActions_->MayReplaceConfiguration();
}

void TForm1::FileOpen1Execute() {
    fileActions_->Open();
}

void TForm1::FileSaveAs1Execute() {
    fileActions_->SaveAs();
}

void TForm1::FileSaveAs2Execute() {
    fileActions_->ExportSpreadsheet();
}

void TForm1::FileImportCsvExecute() {
    fileActions_->ImportCsv();
}

void TForm1::FileExportCsvExecute() {
    fileActions_->ExportCsv();
}

// ---------------------------------------------------------------- radio operations

void TForm1::RunOperation(int32_t mode, bool closeOnSuccess) {
    // The mode and closeOnSuccess are passed on unchanged to RadioActions::Run.
    radioActions_->Run(mode, closeOnSuccess);
}

void TForm1::FocusGrid() {
    if (PageControl->currentWidget() != TabSheetChannels)
        return; // the user is on another page: leave it there
    activateWindow();
    DrawGridChannels->setFocus(Qt::OtherFocusReason);
}

void TForm1::ActionRestoreExecute() {
    radioActions_->Restore();
}

void TForm1::ActionGetInfoExecute() {
    RunOperation(MODE_IDENTIFY);
}
void TForm1::ActionReadExecute() {
    RunOperation(MODE_READ);
}
void TForm1::ActionWriteExecute() {
    RunOperation(MODE_WRITE);
}

// ---------------------------------------------------------------- settings actions

void TForm1::ActionComPortExecute() {
    ModalBusy busy(*this);
    if (FormComPort->exec() == QDialog::Accepted) {
        // A chosen port of 0 keeps the operation port; the status message, such as a note about a
        // missing port, is cleared on OK either way.
        if (FormComPort->chosen_port != 0)
            FormProgress->SetPortNumber(FormComPort->chosen_port);
        ShowPortStatus();
        StatusBar->SetMessage(QString());
    }
}

void TForm1::ActionSelectFreqRangeExecute() {
    ModalBusy busy(*this);
    std::vector<std::string> texts;
    channels.ranges.FillStrings(texts, CurrentUiLanguage());
    FormFreqRange->Fill(texts, channels.ranges.currentIndex());
    if (FormFreqRange->exec() != QDialog::Accepted)
        return;
    const int index = FormFreqRange->SelectedIndex();
    // An index outside the list, such as -1 when nothing was selected, changes nothing.
    if (index < 0 || index >= channels.ranges.Count())
        return;
    // The user hears what the change costs before anything changes; having agreed, needs
    // no second message about it.
    const int removed = ChannelsOutsideSet(channels, index);
    // For example, with 3 channels outside the new set the user is asked first; "Нет" leaves the
    // range and channels as they were.
    if (removed > 0 &&
        !AskQuestion(tr("При смене диапазона будут удалены каналы: %1. Продолжить?").arg(removed)))
        return;
    channels.ranges.Select(index);
    SetStatusRangeText();
    // Channels outside the new set are removed only after the status text shows the new set, and
    // the whole change becomes one undo step.
    channels.RemoveOutOfRange();
    DrawGridChannels->update();
    RecordChange(removed > 0 ? tr("смену диапазона (удалено каналов: %1)").arg(removed)
                             : tr("смену диапазона"));
}

void TForm1::ActionWaveNetExecute() {
    // The port the user confirmed (the operation port), not a selection cancelled in the COM
    // port dialog: the frames switch the link speed of whatever listens there.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waveNet_->Execute(FormProgress->port_number());
    QApplication::restoreOverrideCursor();
}

void TForm1::ActionAboutExecute() {
    ModalBusy busy(*this);
    FormAbout->exec();
}

void TForm1::ActionEditChannelExecute() {
    // Without block 1 from the radio, the editor gets table versions 0 and 0.
    if (info.has_block1)
        FormChan->SetTableVersions(info.channels_version, info.channels2_version);
    else
        FormChan->SetTableVersions(0, 0);
    // The channel index is the grid row less one, as FirstSize counts row 0 apart from the channel
    // rows; the callback moves the grid's cursor as the editor steps between channels.
    FormChan->Setup(channels, settings, DrawGridChannels->currentRow() - 1, [this](int row) {
        DrawGridChannels->setCurrentRow(row);
        DrawGridChannels->update();
    });
    // The snapshot taken before the editor opens lets RecordEditorSession tell whether the session
    // changed anything and record it as a step.
    const ConfigSnapshot before = history_->Snapshot();
    {
        ModalBusy busy(*this);
        FormChan->exec();
    }
    DrawGridChannels->update();
    history_->RecordEditorSession(before);
}

void TForm1::ActionSecondTypeExecute() {
    // Set by Ctrl+Alt+A; only Build sets it back to false.
    AcceptSecondType = true;
}
