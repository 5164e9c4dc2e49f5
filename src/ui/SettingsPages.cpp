/*
 * Builds the two settings pages of the main window and keeps their controls in step with a
 * SettingsContext. Check boxes, radio buttons and combo boxes write their field on user action.
 * Numeric fields go through the bindings list: six read-only edits driven by track bars, and nine
 * free edits validated against the settings table. RefreshSettings copies the fields into the
 * controls, under the updating counter, which stops slider change handlers from writing back. It
 * is called each time page 1 is shown. ApplySettingsVersion hides the controls the settings
 * version lacks and tells the window whether page 2 is wanted. The event filter adds wheel
 * stepping and click-to-focus for the bound controls.
 */
#include "ui/SettingsPages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "model/SettingsFields.h"
#include "ui/CellPainter.h"
#include "ui/VolumeDiagram.h"

namespace {

// Highest password the radio's 16-bit field carries.
constexpr int MaxPassword = 65535;
// Highest common squelch level offered ("L1".."L8").
constexpr int MaxSquelchLevel = 8;

// Raises a counter for the lifetime of the guard.
class CounterGuard {
public:
    // The constructor raises the counter and the destructor lowers it, so the counter drops back
    // even when the guarded code returns early.
    explicit CounterGuard(int& counter) : counter_(counter) { ++counter_; }
    ~CounterGuard() { --counter_; }
    // Copying is disabled, since a copy would lower the counter a second time.
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int& counter_;
};

// Each control gets an object name, so it can be found by name, for example from tests. The
// default width of 40 suits short numbers.
QLineEdit* NewEdit(const char* name, QWidget* parent, int width = 40) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

QLineEdit* NewReadOnlyEdit(const char* name, QWidget* parent) {
    QLineEdit* edit = NewEdit(name, parent, 28);
    edit->setReadOnly(true);
    // Read-only edits take no focus: a click on them hands focus to their track bar through
    // EditClick.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

TrackBar* NewTrackBar(const char* name, Qt::Orientation orientation, int minimum, int maximum,
                      QWidget* parent) {
    auto* bar = new TrackBar(orientation, minimum, maximum, parent);
    bar->setObjectName(QString::fromLatin1(name));
    return bar;
}

QCheckBox* NewCheckBox(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QComboBox* NewComboBox(const char* name, const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QLabel* NewLabel(const QString& caption, QWidget* parent) {
    return new QLabel(caption, parent);
}

QGroupBox* NewGroup(const char* name, const QString& caption, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

bool CanTakeFocus(const QWidget* w) {
    // Visibility and enablement are both required, because setFocus on a hidden or disabled widget
    // would not take effect.
    return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

bool UnderPointer(const QWidget* w, const QPoint& global) {
    // The global point is mapped into the widget, so the test works for any parent. Hidden widgets
    // never match.
    return w->isVisible() && w->rect().contains(w->mapFromGlobal(global));
}

// The item order is the stored value: item i means the output function with value i, and
// OutputItem maps anything outside 0..8 to item 0.
QStringList OutputFunctionItems() {
    return {QCoreApplication::translate("SettingsPages", "Пассивен всегда"),
            QCoreApplication::translate("SettingsPages", "Активен всегда"),
            QCoreApplication::translate("SettingsPages", "Активен при приеме полезного сигнала"),
            QCoreApplication::translate("SettingsPages", "Активен при недостаточной мощности"),
            QCoreApplication::translate("SettingsPages", "Активен при рассогласовании антенны"),
            QCoreApplication::translate("SettingsPages", "Активен при срыве ФАПЧ"),
            QCoreApplication::translate("SettingsPages", "Активен при перегреве передатчика"),
            QCoreApplication::translate("SettingsPages", "Активен при готовности передатчика"),
            QCoreApplication::translate("SettingsPages", "Активен при готовности приемника")};
}

int OutputItem(int value) {
    // Out-of-range values, such as -1 or 9, show as the first item rather than leaving the combo
    // empty.
    return value >= 0 && value <= 8 ? value : 0;
}

} // namespace

SettingsPages::SettingsPages(SettingsContext& settings_, TInfoContext& info_, CellPainter& painter_,
                             QWidget* parent)
    : QObject(parent), settings(settings_), info(info_), painter(painter_) {
    page1 = new QWidget(parent);
    page1->setObjectName(QStringLiteral("PageSettings"));
    page2 = new QWidget(parent);
    page2->setObjectName(QStringLiteral("PageSettings2"));
    // Both pages are built before BuildBindings, which refers to their edits and bars.
    BuildPage1();
    BuildPage2();
    BuildBindings();
    // Only page 1 is watched for Show. The edits and bars get the filter in BuildBindings.
    page1->installEventFilter(this);
}

SettingsPages::~SettingsPages() = default;

void SettingsPages::BuildPage1() {
    QWidget* p = page1;

    // "Канал"
    QGroupBox* channel = NewGroup("GroupBoxChannel", tr("Канал"), p);
    {
        auto* g = new QGridLayout(channel);
        EditStartChannel = NewEdit("EditStartChannel", channel);
        EditSpecChannel = NewEdit("EditSpecChannel", channel);
        EditSpecChannel1 = NewEdit("EditSpecChannel1", channel);
        EditSpecChannel2 = NewEdit("EditSpecChannel2", channel);
        ButtonStartChannelLock = new QToolButton(channel);
        ButtonStartChannelLock->setObjectName(QStringLiteral("ButtonStartChannelLock"));
        ButtonSpecChannelLock = new QToolButton(channel);
        ButtonSpecChannelLock->setObjectName(QStringLiteral("ButtonSpecChannelLock"));
        LabelSpecChannel1 = NewLabel(tr("Приоритетный, банк 1"), channel);
        LabelSpecChannel2 = NewLabel(tr("Приоритетный, банк 2"), channel);
        g->addWidget(NewLabel(tr("Стартовый"), channel), 0, 0);
        g->addWidget(EditStartChannel, 0, 1);
        g->addWidget(ButtonStartChannelLock, 0, 2);
        g->addWidget(NewLabel(tr("Приоритетный"), channel), 1, 0);
        g->addWidget(EditSpecChannel, 1, 1);
        g->addWidget(ButtonSpecChannelLock, 1, 2);
        g->addWidget(LabelSpecChannel1, 2, 0);
        g->addWidget(EditSpecChannel1, 2, 1);
        g->addWidget(LabelSpecChannel2, 3, 0);
        g->addWidget(EditSpecChannel2, 3, 1);
    }

    // "Текущая мощность передачи"
    QGroupBox* txPower = NewGroup("GroupBoxTxPower", tr("Текущая мощность передачи"), p);
    {
        auto* g = new QHBoxLayout(txPower);
        RadioButtonTxMax = new QRadioButton(tr("Максимальная"), txPower);
        RadioButtonTxMax->setObjectName(QStringLiteral("RadioButtonTxMax"));
        RadioButtonTxMin = new QRadioButton(tr("Минимальная"), txPower);
        RadioButtonTxMin->setObjectName(QStringLiteral("RadioButtonTxMin"));
        g->addWidget(RadioButtonTxMax);
        g->addWidget(RadioButtonTxMin);
    }

    // "Шумоподавитель"
    QGroupBox* squelch = NewGroup("GroupBoxSquelch", tr("Шумоподавитель"), p);
    {
        auto* g = new QVBoxLayout(squelch);
        CheckBoxSquelchOn = NewCheckBox("CheckBoxSquelchOn", tr("Включен"), squelch);
        CheckBoxSquelchAutoVolume =
            NewCheckBox("CheckBoxSquelchAutoVolume", tr("Адаптивная громкость"), squelch);
        CheckBoxDigitalDelay = NewCheckBox("CheckBoxDigitalDelay", tr("Цифровой режим"), squelch);
        ComboBoxSquelchCommon =
            NewComboBox("ComboBoxSquelchCommon",
                        {tr("Индивидуально по каналам"), tr("Общий на все каналы")}, squelch);
        // The items "L1".."L8" sit at index level − 1, which is how the level is written back and
        // selected again.
        QStringList levels;
        for (int level = 1; level <= MaxSquelchLevel; ++level)
            levels << QStringLiteral("L%1").arg(level);
        ComboBoxSquelchLevel = NewComboBox("ComboBoxSquelchLevel", levels, squelch);
        g->addWidget(CheckBoxSquelchOn);
        g->addWidget(CheckBoxSquelchAutoVolume);
        g->addWidget(CheckBoxDigitalDelay);
        auto* common = new QHBoxLayout;
        common->addWidget(ComboBoxSquelchCommon);
        common->addWidget(ComboBoxSquelchLevel);
        common->addStretch(1);
        g->addLayout(common);
    }

    // "Яркость"
    QGroupBox* brightness = NewGroup("GroupBoxIntensity", tr("Яркость"), p);
    {
        auto* g = new QGridLayout(brightness);
        EditIntensity = NewReadOnlyEdit("EditIntensity", brightness);
        // The bar bounds double as the field bounds of its binding, because BuildBindings takes
        // them from the bar.
        TrackBarIntensity = NewTrackBar("TrackBarIntensity", Qt::Horizontal, 0, 9, brightness);
        EditIntensityKeys = NewReadOnlyEdit("EditIntensityKeys", brightness);
        TrackBarIntensityKeys =
            NewTrackBar("TrackBarIntensityKeys", Qt::Horizontal, 0, 9, brightness);
        g->addWidget(NewLabel(tr("Индикация"), brightness), 0, 0);
        g->addWidget(EditIntensity, 0, 1);
        g->addWidget(TrackBarIntensity, 0, 2);
        g->addWidget(NewLabel(tr("Подсветка кнопок"), brightness), 1, 0);
        g->addWidget(EditIntensityKeys, 1, 1);
        g->addWidget(TrackBarIntensityKeys, 1, 2);
    }

    // "Громкость"
    QGroupBox* volume = NewGroup("GroupBoxVolume", tr("Громкость"), p);
    {
        auto* g = new QGridLayout(volume);
        CheckBoxKeyBeep = NewCheckBox("CheckBoxKeyBeep", QString(), volume);
        auto* beepTitle = new QHBoxLayout;
        beepTitle->addWidget(CheckBoxKeyBeep);
        beepTitle->addWidget(NewLabel(tr("Звук нажатия кнопок"), volume));
        beepTitle->addStretch();
        g->addLayout(beepTitle, 0, 1, 1, 3);

        EditBeepMin = NewReadOnlyEdit("EditBeepMin", volume);
        // The beep bars run 1..16, while the volume bar runs 0..16. TrackBarChange keeps the
        // minimum at or below the maximum.
        TrackBarBeepMin = NewTrackBar("TrackBarBeepMin", Qt::Horizontal, 1, 16, volume);
        TrackBarBeepMin->setTickInterval(2);
        TrackBarBeepMin->setTickPosition(QSlider::TicksBelow);
        EditBeepMax = NewReadOnlyEdit("EditBeepMax", volume);
        TrackBarBeepMax = NewTrackBar("TrackBarBeepMax", Qt::Horizontal, 1, 16, volume);
        TrackBarBeepMax->setTickInterval(2);
        TrackBarBeepMax->setTickPosition(QSlider::TicksBelow);
        g->addWidget(NewLabel(tr("Мин"), volume), 1, 0);
        g->addWidget(TrackBarBeepMin, 1, 1, 1, 2);
        g->addWidget(EditBeepMin, 1, 3);
        g->addWidget(NewLabel(tr("Макс"), volume), 2, 0);
        g->addWidget(TrackBarBeepMax, 2, 1, 1, 2);
        g->addWidget(EditBeepMax, 2, 3);

        // The vertical bar has its highest value at the top, like the chart beside it.
        TrackBarMinVolume = NewTrackBar("TrackBarMinVolume", Qt::Vertical, 0, 9, volume);
        TrackBarMinVolume->setInvertedAppearance(true);
        TrackBarMinVolume->setInvertedControls(true);
        EditMinVolume = NewReadOnlyEdit("EditMinVolume", volume);
        // The diagram asks for its values at paint time, so calling update() after any change of
        // the volume, minimum volume or beep fields is enough.
        PaintBoxVolume = new VolumeDiagram(
            [this] {
                VolumeDiagramInput in;
                in.volume = settings.Volume;
                in.minVolume = settings.MinVolume;
                in.beepMin = settings.BeepMin;
                in.beepMax = settings.BeepMax;
                // A hidden key-beep box (settings before V1.2) is drawn as if the beep were on.
                in.keyBeepDrawn = CheckBoxKeyBeep->isHidden() || CheckBoxKeyBeep->isChecked();
                return in;
            },
            volume);
        PaintBoxVolume->setObjectName(QStringLiteral("PaintBoxVolume"));
        auto* minColumn = new QVBoxLayout;
        minColumn->addWidget(EditMinVolume, 0, Qt::AlignHCenter);
        minColumn->addWidget(TrackBarMinVolume, 1, Qt::AlignHCenter);
        g->addLayout(minColumn, 3, 0);
        g->addWidget(PaintBoxVolume, 3, 1, 1, 3);

        EditVolume = NewReadOnlyEdit("EditVolume", volume);
        TrackBarVolume = NewTrackBar("TrackBarVolume", Qt::Horizontal, 0, 16, volume);
        TrackBarVolume->setTickInterval(2);
        TrackBarVolume->setTickPosition(QSlider::TicksAbove);
        g->addWidget(NewLabel(tr("Текущий уровень громкости"), volume), 4, 1);
        g->addWidget(TrackBarVolume, 5, 1, 1, 2);
        g->addWidget(EditVolume, 5, 3);
        CheckBoxExtSpeaker =
            NewCheckBox("CheckBoxExtSpeaker", tr("Включить внешний динамик"), volume);
        g->addWidget(CheckBoxExtSpeaker, 6, 0, 1, 4);
    }

    // "Ограничение времени непрерывной передачи"
    QGroupBox* txTime =
        NewGroup("GroupBoxTxLimit", tr("Ограничение времени непрерывной передачи"), p);
    {
        auto* g = new QGridLayout(txTime);
        EditTxLimit = NewEdit("EditTxLimit", txTime);
        EditTxPause = NewEdit("EditTxPause", txTime);
        g->addWidget(NewLabel(tr("Длительность передачи"), txTime), 0, 0);
        g->addWidget(EditTxLimit, 0, 1);
        g->addWidget(NewLabel(tr("Длительность паузы"), txTime), 1, 0);
        g->addWidget(EditTxPause, 1, 1);
        g->addWidget(NewLabel(tr("От 0 до 900 секунд"), txTime), 2, 0, 1, 2);
    }

    // "Сканирование"
    QGroupBox* scan = NewGroup("GroupBoxScan", tr("Сканирование"), p);
    {
        auto* g = new QGridLayout(scan);
        EditScanPause = NewEdit("EditScanPause", scan);
        g->addWidget(NewLabel(tr("Длительность паузы"), scan), 0, 0);
        g->addWidget(EditScanPause, 0, 1);
        g->addWidget(NewLabel(tr("От 0 до 60 секунд"), scan), 1, 0, 1, 2);
    }

    // "Чувствительность микрофона гарнитуры (мВ)"
    RadioGroupMicAmp =
        NewGroup("RadioGroupMicAmp", tr("Чувствительность микрофона гарнитуры (мВ)"), p);
    {
        auto* g = new QHBoxLayout(RadioGroupMicAmp);
        // Button ids 0..3 follow the captions and are the MicAmp value itself.
        MicAmpButtons = new QButtonGroup(RadioGroupMicAmp);
        const QString captions[] = {QStringLiteral("10.0"), QStringLiteral("5.0"),
                                    QStringLiteral("3.2"), QStringLiteral("2.5")};
        for (int i = 0; i < 4; ++i) {
            auto* button = new QRadioButton(captions[i], RadioGroupMicAmp);
            button->setObjectName(QStringLiteral("RadioButtonMicAmp%1").arg(i));
            MicAmpButtons->addButton(button, i);
            g->addWidget(button);
        }
    }

    // "Мощность передатчика"
    GroupBoxTxPowerMode = NewGroup("GroupBoxTxPowerMode", tr("Мощность передатчика"), p);
    {
        auto* g = new QGridLayout(GroupBoxTxPowerMode);
        ComboBoxTxPowerCommon = NewComboBox(
            "ComboBoxTxPowerCommon", {tr("Индивидуально по каналам"), tr("Общая на все каналы")},
            GroupBoxTxPowerMode);
        LabelPassword = NewLabel(tr("Пароль"), GroupBoxTxPowerMode);
        LabelPassword->setObjectName(QStringLiteral("LabelPassword"));
        MaskEditPassword = NewEdit("MaskEditPassword", GroupBoxTxPowerMode, 56);
        // Five digit positions; unfilled ones show as 0 (read the shown text, not text()).
        MaskEditPassword->setInputMask(QStringLiteral("00000;0"));
        // Left empty here and filled in ApplySettingsVersion from the radio's power figures.
        ComboBoxMaxTxPower = NewComboBox("ComboBoxMaxTxPower", {}, GroupBoxTxPowerMode);
        CheckBoxTamp =
            NewCheckBox("CheckBoxTamp", tr("Защита от перегрева передатчика"), GroupBoxTxPowerMode);
        CheckBoxTamp->setToolTip(
            tr("Автоматически снижает мощность при перегреве выше 70 градусов"));
        g->addWidget(ComboBoxTxPowerCommon, 0, 0, 1, 2);
        g->addWidget(LabelPassword, 1, 0);
        g->addWidget(MaskEditPassword, 1, 1);
        g->addWidget(ComboBoxMaxTxPower, 2, 0, 1, 2);
        g->addWidget(CheckBoxTamp, 3, 0, 1, 2);
    }

    // Three columns, each as tall as its own groups, so that the page fits the main window's
    // page area at its start and minimum size (the volume group is the tallest).
    auto* columns = new QHBoxLayout(p);
    // Each column gets a trailing stretch, so its groups stay at the top instead of spreading down
    // to the height of the tallest column.
    auto column = [columns](std::initializer_list<QWidget*> groups) {
        auto* c = new QVBoxLayout;
        for (QWidget* group : groups)
            c->addWidget(group);
        c->addStretch(1);
        columns->addLayout(c);
    };
    column({channel, txPower, squelch, RadioGroupMicAmp});
    column({volume});
    column({brightness, txTime, scan, GroupBoxTxPowerMode});
    columns->addStretch(1);

    // Controls that write their field at once.
    connect(RadioButtonTxMax, &QRadioButton::clicked, this, [this] { settings.TxPower = true; });
    // clicked fires only on user action, not on setChecked, so RefreshSettings can set these
    // buttons without writing the fields back.
    connect(RadioButtonTxMin, &QRadioButton::clicked, this, [this] { settings.TxPower = false; });
    // Only the key-beep box repaints the diagram, since it is the only one of these fields the
    // diagram reads.
    auto bindCheck = [this](QCheckBox* box, bool& field, bool repaint = false) {
        connect(box, &QCheckBox::clicked, this, [this, &field, repaint](bool checked) {
            field = checked;
            if (repaint)
                PaintBoxVolume->update();
        });
    };
    bindCheck(CheckBoxSquelchOn, settings.Squelch_On);
    bindCheck(CheckBoxSquelchAutoVolume, settings.SquelchAutoVol_On);
    bindCheck(CheckBoxExtSpeaker, settings.ExtSpeaker_On);
    bindCheck(CheckBoxTamp, settings.Tamp);
    bindCheck(CheckBoxKeyBeep, settings.KeyBeep, true);
    bindCheck(CheckBoxDigitalDelay, settings.DigitalDelay);
    // The lock state is kept in the settings, not in the button, which shows it only through its
    // icon.
    connect(ButtonStartChannelLock, &QToolButton::clicked, this, [this] {
        settings.StartChannelLock = !settings.StartChannelLock;
        UpdateLockButtons();
    });
    connect(ButtonSpecChannelLock, &QToolButton::clicked, this, [this] {
        settings.SpecChannelLock = !settings.SpecChannelLock;
        UpdateLockButtons();
    });
    // idClicked carries the button id 0..3, which is stored as is.
    connect(MicAmpButtons, &QButtonGroup::idClicked, this,
            [this](int id) { settings.MicAmp = id; });
    // activated fires only on user choice, so setCurrentIndex in RefreshSettings writes nothing.
    // Index 0 means individual per channel, so the level combo is shown only for the common
    // setting.
    connect(ComboBoxSquelchCommon, &QComboBox::activated, this, [this](int index) {
        settings.SqlCommon = index != 0;
        ComboBoxSquelchLevel->setVisible(settings.SqlCommon);
        HandCommonValuesToPainter();
    });
    // Index 0 stores level 1. The clamp keeps any index within 1..8.
    connect(ComboBoxSquelchLevel, &QComboBox::activated, this, [this](int index) {
        settings.Squelch = std::clamp(index + 1, 1, MaxSquelchLevel);
        HandCommonValuesToPainter();
    });
    // The password and the power choice only apply to a common power, so they are hidden with
    // index 0. The painter is told in either case.
    connect(ComboBoxTxPowerCommon, &QComboBox::activated, this, [this](int index) {
        settings.TxPowerCommon = index != 0;
        MaskEditPassword->setVisible(settings.TxPowerCommon);
        LabelPassword->setVisible(settings.TxPowerCommon);
        ComboBoxMaxTxPower->setVisible(settings.TxPowerCommon);
        HandCommonValuesToPainter();
    });
    connect(ComboBoxMaxTxPower, &QComboBox::activated, this, [this](int index) {
        // Index 0 stores 1. The clamp caps the level at 4 whatever the combo holds.
        settings.MaxTxPower = std::clamp(index + 1, 1, 4);
        HandCommonValuesToPainter();
    });
    // textEdited fires only on typing, not on the setText of ApplySettingsVersion, so a shown
    // password is not parsed back.
    connect(MaskEditPassword, &QLineEdit::textEdited, this, [this] { PasswordEdited(); });
}

void SettingsPages::BuildPage2() {
    QWidget* p = page2;
    auto* column = new QVBoxLayout(p);

    auto* idRow = new QHBoxLayout;
    EditID = NewEdit("EditID", p, 48);
    EditID->setAlignment(Qt::AlignRight);
    idRow->addWidget(NewLabel(tr("Идентификатор станции"), p));
    idRow->addWidget(EditID);
    idRow->addStretch();
    column->addLayout(idRow);

    CheckBoxKeyLock = NewCheckBox("CheckBoxKeyLock", tr("Блокировать кнопки панели управления"), p);
    CheckBoxTxVoiceMonitor =
        NewCheckBox("CheckBoxTxVoiceMonitor", tr("Прослушивание передаваемого сигнала"), p);
    CheckBoxDeemphasisOff = NewCheckBox("CheckBoxDeemphasisOff",
                                        tr("Отключение посткоррекции принимаемого сигнала"), p);
    column->addWidget(CheckBoxKeyLock);
    column->addWidget(CheckBoxTxVoiceMonitor);
    column->addWidget(CheckBoxDeemphasisOff);

    auto* startRow = new QHBoxLayout;
    ComboBoxStartupMode =
        NewComboBox("ComboBoxStartupMode",
                    {tr("Включить станцию в режим приема"), tr("Восстановить состояние")}, p);
    startRow->addWidget(NewLabel(tr("При подаче питания"), p));
    startRow->addWidget(ComboBoxStartupMode);
    startRow->addStretch();
    column->addLayout(startRow);

    QGroupBox* board = NewGroup("GroupBoxM72", tr("Плата расширения M72"), p);
    {
        auto* g = new QGridLayout(board);
        CheckBoxMuxChannel =
            NewCheckBox("CheckBoxMuxChannel", tr("Мультиплексированный канал управления"), board);
        ComboBoxSqwMonitorPolarity = NewComboBox(
            "ComboBoxSqwMonitorPolarity",
            {tr("+5В: НЕТ   принимаемого сигнала"), tr("+5В: ЕСТЬ принимаемый  сигнал")}, board);
        ComboBoxOutput1Function =
            NewComboBox("ComboBoxOutput1Function", OutputFunctionItems(), board);
        ComboBoxOutput2Function =
            NewComboBox("ComboBoxOutput2Function", OutputFunctionItems(), board);
        ComboBoxOutput3Function =
            NewComboBox("ComboBoxOutput3Function", OutputFunctionItems(), board);
        g->addWidget(CheckBoxMuxChannel, 0, 0, 1, 2);
        g->addWidget(NewLabel(tr("Вывод DB15.14"), board), 1, 0);
        g->addWidget(ComboBoxSqwMonitorPolarity, 1, 1);
        g->addWidget(NewLabel(tr("Вывод Output1 (DB15.6)"), board), 2, 0);
        g->addWidget(ComboBoxOutput1Function, 2, 1);
        g->addWidget(NewLabel(tr("Вывод Output2 (DB15.1)"), board), 3, 0);
        g->addWidget(ComboBoxOutput2Function, 3, 1);
        g->addWidget(NewLabel(tr("Вывод Output3 (DB15.5)"), board), 4, 0);
        g->addWidget(ComboBoxOutput3Function, 4, 1);
    }
    column->addWidget(board);

    QGroupBox* repeater = NewGroup("GroupBoxRepeater", tr("Ретранслятор"), p);
    {
        auto* g = new QHBoxLayout(repeater);
        EditRepeaterDelay = NewEdit("EditRepeaterDelay", repeater);
        g->addWidget(NewLabel(tr("Задержка выключения передатчика"), repeater));
        g->addWidget(EditRepeaterDelay);
        g->addWidget(NewLabel(tr("(от 0 до 60 секунд)"), repeater));
        g->addStretch();
    }
    column->addWidget(repeater);
    column->addStretch();

    // Unlike page 1, none of these boxes affects the diagram, so nothing is repainted.
    auto bindCheck = [this](QCheckBox* box, bool& field) {
        connect(box, &QCheckBox::clicked, this, [&field](bool checked) { field = checked; });
    };
    bindCheck(CheckBoxKeyLock, settings.KeyLock);
    bindCheck(CheckBoxTxVoiceMonitor, settings.TxVoiceMonitor);
    bindCheck(CheckBoxDeemphasisOff, settings.DeemphasisOff);
    bindCheck(CheckBoxMuxChannel, settings.MultiplexedChannel);
    connect(ComboBoxStartupMode, &QComboBox::activated, this,
            [this](int index) { settings.StartupMode = index == 0 ? 0x84 : 0; });
    connect(ComboBoxSqwMonitorPolarity, &QComboBox::activated, this,
            [this](int index) { settings.SqwMonitorPolarity = index == 1; });
    // OutputItem also guards the write: an index outside 0..8 stores 0.
    auto bindOutput = [this](QComboBox* combo, int& field) {
        connect(combo, &QComboBox::activated, this,
                [&field](int index) { field = OutputItem(index); });
    };
    bindOutput(ComboBoxOutput1Function, settings.Output1Function);
    bindOutput(ComboBoxOutput2Function, settings.Output2Function);
    bindOutput(ComboBoxOutput3Function, settings.Output3Function);
}

void SettingsPages::BuildBindings() {
    auto withBar = [this](QLineEdit* edit, TrackBar* bar, int& field, bool reversed = false) {
        // The bar's own range becomes the binding's range, so the field can never hold more than
        // the bar shows.
        bindings.push_back({edit, bar, &field, bar->minimum(), bar->maximum(), reversed});
    };
    // The edits accept what the settings table says each field takes.
    auto editOnly = [this](QLineEdit* edit, int& field, const char* name) {
        const SettingField* f = FindSettingField(name);
        bindings.push_back({edit, nullptr, &field, f->minimum, f->maximum, false});
    };
    withBar(EditIntensity, TrackBarIntensity, settings.Intensity);
    withBar(EditIntensityKeys, TrackBarIntensityKeys, settings.IntensityKeys);
    withBar(EditVolume, TrackBarVolume, settings.Volume);
    withBar(EditMinVolume, TrackBarMinVolume, settings.MinVolume, true);
    withBar(EditBeepMin, TrackBarBeepMin, settings.BeepMin);
    withBar(EditBeepMax, TrackBarBeepMax, settings.BeepMax);
    editOnly(EditStartChannel, settings.StartChannel, "StartChannel");
    editOnly(EditSpecChannel, settings.SpecChannel, "SpecChannel");
    editOnly(EditSpecChannel1, settings.SpecChannel_1, "SpecChannel_1");
    editOnly(EditSpecChannel2, settings.SpecChannel_2, "SpecChannel_2");
    editOnly(EditTxLimit, settings.TxLimit, "TxLimit");
    editOnly(EditTxPause, settings.TxPause, "TxPause");
    editOnly(EditScanPause, settings.ScanPause, "ScanPause");
    editOnly(EditID, settings.ID, "ID");
    editOnly(EditRepeaterDelay, settings.RepeaterDelay, "RepeaterDelay");

    // Only the channel edits and ID are restricted to digits. The other edits rely on
    // ParseBindingText and the red background.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (QLineEdit* edit :
         {EditStartChannel, EditSpecChannel, EditSpecChannel1, EditSpecChannel2, EditID})
        edit->setValidator(new QRegularExpressionValidator(digits, edit));

    // Every bound edit and bar gets the filter, so the wheel and click handling in eventFilter
    // sees them.
    for (SettingBinding& b : bindings) {
        b.edit->installEventFilter(this);
        if (b.trackBar) {
            b.trackBar->installEventFilter(this);
            TrackBar* bar = b.trackBar;
            // valueChanged also fires on setValue, so TrackBarChange runs for programmatic moves
            // too and relies on the updating counter to ignore them.
            connect(bar, &QSlider::valueChanged, this, [this, bar] { TrackBarChange(bar); });
        } else {
            QLineEdit* edit = b.edit;
            // textChanged fires on setText as well as on typing, so a shown value is validated the
            // same way a typed one is.
            connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                if (SettingBinding* own = BindingOfEdit(edit))
                    ValidateBindingEdit(*own);
            });
        }
    }
}

SettingBinding* SettingsPages::BindingOfTrackBar(const QSlider* trackBar) {
    // Linear search over the bindings. A bar that belongs to no binding gives nullptr.
    for (SettingBinding& b : bindings)
        if (b.trackBar == trackBar)
            return &b;
    return nullptr;
}

SettingBinding* SettingsPages::BindingOfEdit(const QLineEdit* edit) {
    for (SettingBinding& b : bindings)
        if (b.edit == edit)
            return &b;
    return nullptr;
}

void SettingsPages::SetEditValid(QLineEdit* edit, bool valid) {
    QPalette pal = edit->palette();
    const QColor wanted =
        valid ? QApplication::palette(edit).color(QPalette::Base) : QColor(Qt::red);
    // The palette is only replaced when the colour changes, avoiding a needless repaint on every
    // keystroke.
    if (pal.color(QPalette::Base) == wanted)
        return;
    pal.setColor(QPalette::Base, wanted);
    edit->setPalette(pal);
}

void SettingsPages::ValidateBindingEdit(SettingBinding& binding) {
    int v = 0;
    // A valid entry is written at once. An invalid one paints the edit red and leaves the field at
    // its last valid value.
    const bool valid = ParseBindingText(binding.edit->text(), binding.minimum, binding.maximum, v);
    SetEditValid(binding.edit, valid);
    if (valid)
        *binding.value = v;
}

void SettingsPages::ShowEditValue(SettingBinding& binding) {
    const QString text = QString::number(*binding.value);
    if (binding.edit->text() != text)
        binding.edit->setText(text); // its change handler validates it
    // Validated again here because setText is skipped when the text is unchanged, and then no
    // change handler runs. An edit left red from earlier would otherwise stay red.
    ValidateBindingEdit(binding);
}

void SettingsPages::TrackToValue(SettingBinding& binding) {
    const int position = binding.trackBar->value();
    // A reversed bar stores maximum minus position. With the minimum-volume bar (0..9), position 6
    // means value 3.
    const int v = binding.reversed ? binding.trackBar->maximum() - position : position;
    *binding.value = v;
    // Bars with bindings have read-only edits without a change handler, so the edit is only ever
    // written here.
    binding.edit->setText(QString::number(v));
}

void SettingsPages::ValueToTrack(SettingBinding& binding) {
    const int v = *binding.value;
    // setValue clamps to the bar's range, and TrackToValue then reads the position back. A field
    // outside the range is therefore corrected to the bar's end.
    binding.trackBar->setValue(binding.reversed ? binding.trackBar->maximum() - v : v);
    TrackToValue(binding);
}

void SettingsPages::TrackBarChange(QSlider* trackBar) {
    // Changes made while the counter is raised, by RefreshSettings or by the beep correction
    // below, are not taken into fields again. That is why ValueToTrack calls TrackToValue itself.
    if (updating != 0)
        return;
    CounterGuard guard(updating);
    SettingBinding* b = BindingOfTrackBar(trackBar);
    if (!b)
        return;
    TrackToValue(*b);
    if (trackBar == TrackBarVolume || trackBar == TrackBarMinVolume ||
        trackBar == TrackBarBeepMin || trackBar == TrackBarBeepMax)
        PaintBoxVolume->update();
    // Moving one beep bar past the other drags the other along. With a maximum of 5, raising the
    // minimum to 8 sets the maximum to 8 too.
    if (trackBar == TrackBarBeepMin) {
        if (settings.BeepMax < settings.BeepMin) {
            settings.BeepMax = settings.BeepMin;
            ValueToTrack(*BindingOfTrackBar(TrackBarBeepMax));
        }
        UpdateBeepBands();
    } else if (trackBar == TrackBarBeepMax) {
        if (settings.BeepMax < settings.BeepMin) {
            settings.BeepMin = settings.BeepMax;
            ValueToTrack(*BindingOfTrackBar(TrackBarBeepMin));
        }
        UpdateBeepBands();
    }
}

// Both beep bars show the same band from the minimum to the maximum beep value.
void SettingsPages::UpdateBeepBands() {
    TrackBarBeepMin->SetSelection(settings.BeepMin, settings.BeepMax);
    TrackBarBeepMax->SetSelection(settings.BeepMin, settings.BeepMax);
}

void SettingsPages::UpdateLockButtons() {
    // The icons are loaded from resources once and shared by every call.
    static const QIcon unlocked(QStringLiteral(":/icons/lock_open.png"));
    static const QIcon locked(QStringLiteral(":/icons/lock_closed.png"));
    ButtonStartChannelLock->setIcon(settings.StartChannelLock ? locked : unlocked);
    ButtonSpecChannelLock->setIcon(settings.SpecChannelLock ? locked : unlocked);
}

void SettingsPages::EditClick(QLineEdit* edit) {
    // Focus moves to the bar, so the keyboard and the wheel then step the value shown in the
    // clicked edit.
    SettingBinding* b = BindingOfEdit(edit);
    if (b && b->trackBar && CanTakeFocus(b->trackBar))
        b->trackBar->setFocus(Qt::MouseFocusReason);
}

void SettingsPages::HandCommonValuesToPainter() {
    // The painter keeps its own copies of the common values, so every change of them must pass
    // through here. The signal then lets the grid be repainted.
    painter.commonSquelch = settings.CommonSquelchInUse();
    painter.commonPower = settings.CommonPowerInUse();
    painter.commonSquelchLevel = settings.Squelch;
    painter.commonPowerLevel = settings.MaxTxPower;
    emit commonValuesChanged();
}

void SettingsPages::PasswordEdited() {
    // The shown text is read instead of text(), because unfilled mask positions appear in it as
    // zeros.
    const int password = PasswordFromText(MaskEditPassword->displayText());
    // The radio keeps the password in 16 bits: a larger one is refused, not cut.
    const bool valid = password <= MaxPassword;
    SetEditValid(MaskEditPassword, valid);
    if (valid)
        settings.TxPowerPassword = password;
}

void SettingsPages::ApplySettingsVersion() {
    const uint16_t version = settings.version;
    CounterGuard guard(updating);
    // Each older version hides the controls of the fields it lacks. The show calls below bring
    // them back when newer settings are loaded into the same pages.
    if (version < SETTINGS_V1_1) {
        ComboBoxSquelchCommon->hide();
        ComboBoxSquelchLevel->hide();
        GroupBoxTxPowerMode->hide();
        MaskEditPassword->hide();
        LabelPassword->hide();
        ComboBoxMaxTxPower->hide();
    }
    if (version < SETTINGS_V1_2) {
        CheckBoxKeyBeep->hide();
        CheckBoxDigitalDelay->hide();
        page2Wanted = false;
    }
    if (version < SETTINGS_V1_3) {
        EditSpecChannel1->hide();
        EditSpecChannel2->hide();
        LabelSpecChannel1->hide();
        LabelSpecChannel2->hide();
    }
    // Everything from here on exists only from V1.1 onwards.
    if (version >= SETTINGS_V1_1) {
        ComboBoxSquelchCommon->setCurrentIndex(settings.SqlCommon ? 1 : 0);
        ComboBoxTxPowerCommon->setCurrentIndex(settings.TxPowerCommon ? 1 : 0);
        const int level = settings.Squelch - 1;
        // A squelch level of 0, or one above 8, leaves the level combo with no selection.
        ComboBoxSquelchLevel->setCurrentIndex(
            level >= 0 && level < ComboBoxSquelchLevel->count() ? level : -1);

        ComboBoxSquelchCommon->show();
        GroupBoxTxPowerMode->show();
        ComboBoxSquelchLevel->setVisible(ComboBoxSquelchCommon->currentIndex() != 0);
        const bool powerCommon = ComboBoxTxPowerCommon->currentIndex() != 0;
        MaskEditPassword->setVisible(powerCommon);
        ComboBoxMaxTxPower->setVisible(powerCommon);
        LabelPassword->setVisible(powerCommon);

        // Items are rebuilt from the radio's power figures, and the list stops at the first zero.
        // With power_w {1, 5, 10, 0} there are two items, and a MaxTxPower of 4 is clamped to the
        // second one.
        ComboBoxMaxTxPower->clear();
        const int p0 = info.power_w[0];
        for (int k = 1; k <= 3; ++k) {
            const int pk = info.power_w[k];
            if (pk == 0)
                break;
            ComboBoxMaxTxPower->addItem(tr("мин: %1Вт / макс: %2Вт").arg(p0).arg(pk));
        }
        // An empty list, when power_w[1] is 0, leaves no selection.
        const int last = ComboBoxMaxTxPower->count() - 1;
        ComboBoxMaxTxPower->setCurrentIndex(
            last < 0 ? -1 : std::clamp(settings.MaxTxPower - 1, 0, last));

        MaskEditPassword->clear();
        // The password is shown zero-padded to the five mask positions: 42 becomes "00042".
        MaskEditPassword->setText(
            QStringLiteral("%1").arg(settings.TxPowerPassword, 5, 10, QLatin1Char('0')));
        // A stored password outside 0..65535 is shown but marked red.
        SetEditValid(MaskEditPassword,
                     settings.TxPowerPassword >= 0 && settings.TxPowerPassword <= MaxPassword);

        if (version >= SETTINGS_V1_2) {
            CheckBoxKeyBeep->show();
            CheckBoxDigitalDelay->show();
            page2Wanted = true;
        }
        if (version >= SETTINGS_V1_3) {
            EditSpecChannel1->show();
            EditSpecChannel2->show();
            LabelSpecChannel1->show();
            LabelSpecChannel2->show();
        }
    }
    // The signal is emitted on every call, not only on a change, so the window always gets the
    // current answer.
    emit page2VisibilityChanged(page2Wanted);
}

// The counter stays raised for the whole refresh, so slider signals fired by the refresh write
// nothing back.
void SettingsPages::RefreshSettings() {
    CounterGuard guard(updating);
    // Indexes 0..5 are the track-bar bindings and 6..12 the edits of page 1, following the order
    // built in BuildBindings.
    for (int i = 0; i < 6; ++i)
        ValueToTrack(bindings[i]);
    for (int i = 6; i < 13; ++i)
        ShowEditValue(bindings[i]);
    // Runs after the edits are refreshed and before the combos and boxes of V1.1 and later are
    // set.
    ApplySettingsVersion();
    PaintBoxVolume->update();

    (settings.TxPower ? RadioButtonTxMax : RadioButtonTxMin)->setChecked(true);
    CheckBoxSquelchOn->setChecked(settings.Squelch_On);
    CheckBoxSquelchAutoVolume->setChecked(settings.SquelchAutoVol_On);
    CheckBoxExtSpeaker->setChecked(settings.ExtSpeaker_On);
    UpdateLockButtons();
    // A MicAmp outside the ids 0..3 unchecks every button. An exclusive group refuses to uncheck
    // its checked button, so exclusivity is lifted for the loop.
    if (QAbstractButton* mic = MicAmpButtons->button(settings.MicAmp)) {
        mic->setChecked(true);
    } else {
        MicAmpButtons->setExclusive(false);
        for (QAbstractButton* button : MicAmpButtons->buttons())
            button->setChecked(false);
        MicAmpButtons->setExclusive(true);
    }

    // These controls are repeated from ApplySettingsVersion on purpose, along with the overheat
    // box, which only exists from V1.1.
    if (settings.version >= SETTINGS_V1_1) {
        ComboBoxSquelchCommon->setCurrentIndex(settings.SqlCommon ? 1 : 0);
        ComboBoxTxPowerCommon->setCurrentIndex(settings.TxPowerCommon ? 1 : 0);
        CheckBoxTamp->setChecked(settings.Tamp);
    }
    // Called even when nothing changed, so the painter always matches freshly loaded settings.
    HandCommonValuesToPainter();
    UpdateBeepBands();
    // Settings before V1.2 stop here, and the page-2 controls keep whatever they showed before.
    if (settings.version < SETTINGS_V1_2)
        return;

    // ID and RepeaterDelay, bindings 13 and 14, belong to page 2.
    ShowEditValue(bindings[13]);
    ShowEditValue(bindings[14]);
    CheckBoxKeyLock->setChecked(settings.KeyLock);
    CheckBoxKeyBeep->setChecked(settings.KeyBeep);
    CheckBoxTxVoiceMonitor->setChecked(settings.TxVoiceMonitor);
    CheckBoxDeemphasisOff->setChecked(settings.DeemphasisOff);
    CheckBoxMuxChannel->setChecked(settings.MultiplexedChannel);
    CheckBoxDigitalDelay->setChecked(settings.DigitalDelay);
    // Traced: 0x84 & 0xC0 is 0x80, giving the first item; 0 gives the second.
    ComboBoxStartupMode->setCurrentIndex((settings.StartupMode & 0xC0) == 0x80 ? 0 : 1);
    ComboBoxOutput1Function->setCurrentIndex(OutputItem(settings.Output1Function));
    ComboBoxOutput2Function->setCurrentIndex(OutputItem(settings.Output2Function));
    ComboBoxOutput3Function->setCurrentIndex(OutputItem(settings.Output3Function));
    ComboBoxSqwMonitorPolarity->setCurrentIndex(settings.SqwMonitorPolarity ? 1 : 0);
    PaintBoxVolume->update();
}

// For bars, the step is applied to the position, and a reversed bar steps it the other way. On the
// minimum-volume bar, value 3 sits at position 6, and a step of +1 moves it to 5, which is value
// 4. At either end, setValue clamps and nothing changes.
void SettingsPages::StepBinding(SettingBinding& b, int step, bool takeFocus) {
    if (b.trackBar) {
        if (takeFocus && CanTakeFocus(b.trackBar))
            b.trackBar->setFocus(Qt::MouseFocusReason);
        // Its change handler takes the new position into the field.
        b.trackBar->setValue(b.trackBar->value() + (b.reversed ? -step : step));
        return;
    }
    *b.value = std::clamp(*b.value + step, b.minimum, b.maximum);
    // The field is clamped to the binding's range before it is shown. setText then runs the edit's
    // change handler, which validates the text.
    b.edit->setText(QString::number(*b.value)); // its change handler validates it
    if (takeFocus && CanTakeFocus(b.edit))
        b.edit->setFocus(Qt::MouseFocusReason);
}

// Returns true when a bound control took the step. The event is then consumed, so the control's
// own wheel handling does not move it a second time.
bool SettingsPages::HandleWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A sideways wheel (no vertical delta) is not a step of any setting.
    if (delta == 0)
        return false;
    // Traced: a usual notch of +120 steps by +1 and −120 by −1, whatever the size of the delta.
    const int step = delta >= 2 ? 1 : (delta == 1 ? 0 : -1);
    const QPoint global = event->globalPosition().toPoint();

    // The control under the pointer wins, and it is given focus so that later keys also step it.
    for (SettingBinding& b : bindings) {
        if ((b.trackBar && UnderPointer(b.trackBar, global)) || UnderPointer(b.edit, global)) {
            StepBinding(b, step, true);
            return true;
        }
    }
    // Otherwise the focused binding, if any, is stepped without moving the focus.
    for (SettingBinding& b : bindings) {
        QWidget* owner = b.trackBar ? static_cast<QWidget*>(b.trackBar) : b.edit;
        if (owner->hasFocus()) {
            StepBinding(b, step, false);
            return true;
        }
    }
    return false;
}

bool SettingsPages::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel:
        // Wheel events reach the filter from every watched edit and bar, and also from page 1
        // itself.
        if (HandleWheel(static_cast<QWheelEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // Only read-only edits redirect a click. Free edits keep their own focus and caret.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->isReadOnly())
            EditClick(edit);
        break;
    case QEvent::Show:
        // Refreshing on each show means page 1 always reflects settings changed elsewhere, for
        // example by a read from the radio.
        if (watched == page1)
            RefreshSettings();
        break;
    default:
        break;
    }
    // Events not consumed above, including the handled mouse press, go on to the watched widget as
    // usual.
    return QObject::eventFilter(watched, event);
}
