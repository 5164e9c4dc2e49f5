/*
 * Drives the two settings pages inside one shown window and checks that edits, sliders, check
 * boxes, radio buttons, tool buttons and drop-downs write their SettingsContext fields. It also
 * checks that version-dependent controls show and hide, and that common values reach the
 * CellPainter. Each test builds a fresh Pages fixture, changes settings or acts on a control found
 * by object name, then reads back fields and widget state, calling RefreshSettings whenever fields
 * were changed directly. Input comes as real key and mouse clicks, wheel events sent to a widget
 * or passed to HandleWheel, and emitted activated signals. ParseBindingText and PasswordFromText
 * are tested directly from data tables, and rejected text is recognised by a red Base colour in
 * the edit's palette.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "report/CellPainter.h"
#include "ui/SettingBinding.h"
#include "ui/SettingsPages.h"
#include "ui/VolumeDiagram.h"

namespace {

// Both pages side by side in one shown window, so that geometry, visibility
// and focus behave as in the main window.
struct Pages {
    // These members are constructed before pages and destroyed after it, so the objects handed to
    // SettingsPages stay alive for its whole lifetime.
    SettingsContext settings;
    TInfoContext info;
    CellPainter painter;
    QWidget window;
    // Declared last, so the unique_ptr destroys the pages before window and the context objects
    // given to them.
    std::unique_ptr<SettingsPages> pages;

    // Defaults to SETTINGS_V1_3, the version at which versionVisibility expects every
    // version-dependent control to be shown. The version is set before the pages are built, so
    // they see it from the start.
    explicit Pages(uint16_t version = SETTINGS_V1_3) {
        settings.version = version;
        pages = std::make_unique<SettingsPages>(settings, info, painter, &window);
        // addWidget reparents both pages into window, which is what lets Get find any control of
        // either page with window.findChild.
        auto* row = new QHBoxLayout(&window);
        row->addWidget(pages->Page1());
        row->addWidget(pages->Page2());
        // Showing and activating the window makes setFocus and hasFocus behave as on screen;
        // hasFocus is false for widgets in a window that is not active.
        window.show();
        QApplication::setActiveWindow(&window);
        // Fills the controls from settings. Tests that change fields after construction call
        // RefreshSettings again before looking at the controls.
        pages->RefreshSettings();
    }

    // Looks a control up by object name across both pages. A missing name aborts the whole run
    // with qFatal instead of returning null, so a renamed control fails loudly.
    template <typename T> T* Get(const char* name) {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // One wheel notch (120 per notch) with the pointer at the centre of `target`.
    bool Wheel(QWidget* target, int notches) {
        // The position is in target's coordinates, and the global position is mapped from the same
        // point, so both describe a pointer over target.
        const QPointF local = QPointF(target->rect().center());
        // angleDelta is (0, 120 * notches), so positive notches scroll up and negative ones down;
        // the pixel delta stays empty.
        QWheelEvent event(local, QPointF(target->mapToGlobal(local.toPoint())), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // sendEvent delivers the event synchronously, so isAccepted afterwards tells whether a
        // handler took the wheel; tests assert true wherever a step is expected.
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    // The user picks an item of a drop-down (what a click in its list emits).
    static void Choose(QComboBox* combo, int index) {
        // setCurrentIndex alone does not emit activated, so it is emitted by hand; maxPowerList
        // relies on a refresh, unlike a user choice, leaving the field unwritten.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

// Any Base colour other than exactly Qt::red counts as accepted text.
bool IsRed(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base) == Qt::red;
}

// Clearing first makes the typed keys replace the old text, and the focus sends them through the
// normal key path. Each key changes the text by one character, so every prefix is seen in turn;
// scanPauseEntry and digitOnlyEdits depend on this.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

// Each private slot is one test; a slot whose name ends in _data supplies the rows for the slot of
// the same name without the suffix.
class TestSettingsPages : public QObject {
    Q_OBJECT
private slots:
    void bindingTextRules_data();
    void bindingTextRules();
    void scanPauseEntry();
    void digitOnlyEdits();
    void wheelOverTxLimitStopsAtLimits();
    void wheelOverSliders_data();
    void wheelOverSliders();
    void verticalBarKeys();
    void wheelFocusPassAndUnhandled();
    void beepSlidersDragEachOther();
    void versionVisibility_data();
    void versionVisibility();
    void maxPowerList_data();
    void maxPowerList();
    void passwordFromText_data();
    void passwordFromText();
    void passwordEntry();
    void startupMode_data();
    void startupMode();
    void checkBoxesWriteTheirField_data();
    void checkBoxesWriteTheirField();
    void dropDownsAndButtons();
    void commonValuesReachThePainter();
    void refreshLeavesUnshownValuesAlone();
    void readOnlyEditClickFocusesTrackBar();
};

// Only plain decimal text within 0..60 is valid: no sign, not even on zero, no leading zero, no
// trailing letter. Blanks around the number are allowed.
void TestSettingsPages::bindingTextRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    // Range 0..60 throughout.
    QTest::newRow("plain") << "60" << true << 60;
    QTest::newRow("zero") << "0" << true << 0;
    // Surrounding blanks are trimmed: "  7 " parses to 7.
    QTest::newRow("blanks around") << "  7 " << true << 7;
    QTest::newRow("above") << "61" << false << 0;
    // "0" alone is valid, but "05" is refused even though its value is in range.
    QTest::newRow("leading zero") << "05" << false << 0;
    QTest::newRow("leading zeros") << "007" << false << 0;
    QTest::newRow("plus sign") << "+5" << false << 0;
    QTest::newRow("minus zero") << "-0" << false << 0;
    QTest::newRow("negative") << "-1" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // Eleven digits exceed what an int holds; the row expects a refusal, not a wrapped value.
    QTest::newRow("too long") << "99999999999" << false << 0;
}

void TestSettingsPages::bindingTextRules() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // -42 is a sentinel: on refusal v must stay untouched, which the second compare checks.
    int v = -42;
    QCOMPARE(ParseBindingText(text, 0, 60, v), valid);
    QCOMPARE(v, valid ? value : -42);
}

void TestSettingsPages::scanPauseEntry() {
    Pages f;
    auto* edit = f.Get<QLineEdit>("EditScanPause");
    // ScanPause starts at 5, and the refresh in the fixture puts that into the edit.
    QCOMPARE(edit->text(), QStringLiteral("5"));

    // setText replaces the text in one step, so there is no valid prefix to store; the field keeps
    // 5 and the edit turns red.
    edit->setText("61"); // pasted in one go
    QVERIFY(IsRed(edit));
    QCOMPARE(f.settings.ScanPause, 5);

    TypeInto(edit, "60");
    QVERIFY(!IsRed(edit));
    QCOMPARE(f.settings.ScanPause, 60);

    // "05" is refused for its leading zero, although 5 is in range, so ScanPause stays 60.
    edit->setText("05");
    QVERIFY(IsRed(edit));
    QCOMPARE(f.settings.ScanPause, 60);

    // Typed key by key, each valid step is taken: "6" is stored before "61" turns red.
    TypeInto(edit, "61");
    QVERIFY(IsRed(edit));
    QCOMPARE(f.settings.ScanPause, 6);

    // Empty text is invalid, so the edit turns red and ScanPause keeps the last valid value, 6.
    edit->clear();
    QVERIFY(IsRed(edit));
    QCOMPARE(f.settings.ScanPause, 6);
}

void TestSettingsPages::digitOnlyEdits() {
    Pages f;
    auto* start = f.Get<QLineEdit>("EditStartChannel");
    // The letter is dropped as it is typed, so "1a2" becomes "12" and StartChannel gets 12.
    TypeInto(start, "1a2");
    QCOMPARE(start->text(), QStringLiteral("12"));
    QCOMPARE(f.settings.StartChannel, 12);

    TypeInto(start, "200");
    QVERIFY(IsRed(start));
    QCOMPARE(f.settings.StartChannel, 20); // "20" was valid on the way to "200"

    // EditID accepts 254 but not 255. Typing "255" stores the valid prefix "25" before the last
    // digit turns the edit red.
    auto* id = f.Get<QLineEdit>("EditID");
    TypeInto(id, "254");
    QCOMPARE(f.settings.ID, 254);
    TypeInto(id, "255");
    QVERIFY(IsRed(id));
    QCOMPARE(f.settings.ID, 25);
}

void TestSettingsPages::wheelOverTxLimitStopsAtLimits() {
    Pages f;
    auto* edit = f.Get<QLineEdit>("EditTxLimit");
    // TxLimit is set to 2 and the edit is refreshed, so the wheel starts from a known value.
    f.settings.TxLimit = 2;
    f.pages->RefreshSettings();

    // Starting at 2, four notches down give 1, then 0, then stay at 0. A step past the lower limit
    // clamps instead of failing, the event is still accepted, and the text never turns red.
    for (int expected : {1, 0, 0, 0}) {
        QVERIFY(f.Wheel(edit, -1));
        QCOMPARE(f.settings.TxLimit, expected);
        QCOMPARE(edit->text(), QString::number(expected));
        QVERIFY(!IsRed(edit));
    }
    // The test expects the edit to hold focus after being wheeled.
    QVERIFY(edit->hasFocus());

    QVERIFY(f.Wheel(edit, 1));
    QCOMPARE(f.settings.TxLimit, 1);

    // From 899, two notches up give 900 and then stay at 900, the upper limit.
    TypeInto(edit, "899");
    for (int expected : {900, 900}) {
        QVERIFY(f.Wheel(edit, 1));
        QCOMPARE(f.settings.TxLimit, expected);
        QVERIFY(!IsRed(edit));
    }

    // An invalid text is replaced by the stepped last valid value.
    TypeInto(edit, "abc");
    QVERIFY(IsRed(edit));
    QVERIFY(f.Wheel(edit, -1));
    // The last valid value is 900 from the steps above. One notch down gives 899, which replaces
    // the invalid text and clears the red.
    QCOMPARE(f.settings.TxLimit, 899);
    QVERIFY(!IsRed(edit));
}

// MinVolume starts at 5 and Volume at 10. Wheeling over the vertical bar, or over its edit, steps
// MinVolume by one per notch; wheeling over the horizontal bar steps Volume. The other field is
// expected to stay unchanged.
void TestSettingsPages::wheelOverSliders_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("minVolume");
    QTest::addColumn<int>("volume");
    QTest::newRow("vertical up") << "TrackBarMinVolume"
                                 << "EditMinVolume" << 1 << 6 << 10;
    QTest::newRow("vertical down") << "TrackBarMinVolume"
                                   << "EditMinVolume" << -1 << 4 << 10;
    QTest::newRow("vertical via its edit") << "EditMinVolume"
                                           << "EditMinVolume" << 1 << 6 << 10;
    QTest::newRow("horizontal up") << "TrackBarVolume"
                                   << "EditVolume" << 1 << 5 << 11;
    QTest::newRow("horizontal down") << "TrackBarVolume"
                                     << "EditVolume" << -1 << 5 << 9;
}

void TestSettingsPages::wheelOverSliders() {
    QFETCH(QString, target);
    QFETCH(QString, edit);
    QFETCH(int, notches);
    QFETCH(int, minVolume);
    QFETCH(int, volume);
    Pages f;
    f.settings.MinVolume = 5;
    f.pages->RefreshSettings();
    auto* widget = f.Get<QWidget>(target.toLatin1().constData());
    QVERIFY(f.Wheel(widget, notches));
    QCOMPARE(f.settings.MinVolume, minVolume);
    QCOMPARE(f.settings.Volume, volume);
    // Only the stepped control's edit is compared: targets whose name contains "Min" step
    // MinVolume, and the rest step Volume.
    const int shown = target.contains("Min") ? minVolume : volume;
    QCOMPARE(f.Get<QLineEdit>(edit.toLatin1().constData())->text(), QString::number(shown));
}

// The vertical bar has its highest value at the top, so Up raises it like a wheel notch up.
void TestSettingsPages::verticalBarKeys() {
    Pages f;
    f.settings.MinVolume = 5;
    f.pages->RefreshSettings();
    auto* bar = f.Get<TrackBar>("TrackBarMinVolume");
    bar->setFocus();
    // On this bar, Up raises MinVolume from 5 to 6; two Down presses then take it to 4.
    QTest::keyClick(bar, Qt::Key_Up);
    QCOMPARE(f.settings.MinVolume, 6);
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(f.settings.MinVolume, 4);
    // End takes the bar to its lowest value, 0.
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(f.settings.MinVolume, 0);
}

void TestSettingsPages::wheelFocusPassAndUnhandled() {
    Pages f;
    auto* intensity = f.Get<TrackBar>("TrackBarIntensity");
    f.settings.Intensity = 4;
    f.pages->RefreshSettings();
    intensity->setFocus();
    QVERIFY(intensity->hasFocus());

    // The pointer over a control that is no binding: the focused binding steps.
    auto* label = f.Get<QCheckBox>("CheckBoxSquelchOn");
    const QPointF local(label->rect().center());
    QWheelEvent notch(local, QPointF(label->mapToGlobal(local.toPoint())), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // HandleWheel is called directly with the pointer over CheckBoxSquelchOn, which is not a
    // binding. The focused Intensity bar takes the step, from 4 to 5, and keeps its focus.
    QVERIFY(f.pages->HandleWheel(&notch));
    QCOMPARE(f.settings.Intensity, 5);
    QVERIFY(intensity->hasFocus());

    // A sideways wheel steps nothing and is left to the control under the pointer.
    QWheelEvent sideways(local, QPointF(label->mapToGlobal(local.toPoint())), QPoint(),
                         QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // HandleWheel returns false for the sideways event, and Intensity stays 5.
    QVERIFY(!f.pages->HandleWheel(&sideways));
    QCOMPARE(f.settings.Intensity, 5);

    // Nothing under the pointer and no binding focused: unhandled.
    label->setFocus();
    QVERIFY(!f.pages->HandleWheel(&notch));
    QCOMPARE(f.settings.Intensity, 5);
}

void TestSettingsPages::beepSlidersDragEachOther() {
    Pages f;
    auto* lower = f.Get<TrackBar>("TrackBarBeepMin");
    auto* upper = f.Get<TrackBar>("TrackBarBeepMax");
    // BeepMin and BeepMax start at 3 and 8. Moving either bar past the other drags the other
    // along, and both bars show [BeepMin, BeepMax] as their selection.
    QCOMPARE(lower->value(), 3);
    QCOMPARE(upper->value(), 8);

    // Raising the lower bar to 10 crosses the upper one at 8. The upper bar, its field and its
    // edit are pushed to 10, and both selections collapse to 10..10.
    lower->setValue(10);
    QCOMPARE(f.settings.BeepMin, 10);
    QCOMPARE(f.settings.BeepMax, 10);
    QCOMPARE(upper->value(), 10);
    QCOMPARE(f.Get<QLineEdit>("EditBeepMax")->text(), QStringLiteral("10"));
    for (TrackBar* bar : {lower, upper}) {
        QCOMPARE(bar->SelectionStart(), 10);
        QCOMPARE(bar->SelectionEnd(), 10);
    }

    // Lowering the upper bar to 4, below the lower one at 10, pulls the lower bar, its field and
    // EditBeepMin down to 4.
    upper->setValue(4);
    QCOMPARE(f.settings.BeepMax, 4);
    QCOMPARE(f.settings.BeepMin, 4);
    QCOMPARE(lower->value(), 4);
    QCOMPARE(f.Get<QLineEdit>("EditBeepMin")->text(), QStringLiteral("4"));

    upper->setValue(12); // no crossing: the lower one stays
    QCOMPARE(f.settings.BeepMin, 4);
    QCOMPARE(lower->value(), 4);
    for (TrackBar* bar : {lower, upper}) {
        QCOMPARE(bar->SelectionStart(), 4);
        QCOMPARE(bar->SelectionEnd(), 12);
    }
}

// Row names read the high and low byte as the version: common controls appear from 1.1, page 2
// controls from 1.2, and the bank channel edits with their labels from 1.3.
void TestSettingsPages::versionVisibility_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("page2");
    QTest::addColumn<bool>("banks");
    QTest::newRow("1.0") << 0x0100 << false << false << false;
    QTest::newRow("1.1") << 0x0101 << true << false << false;
    QTest::newRow("1.2") << 0x0102 << true << true << false;
    QTest::newRow("1.3") << 0x0103 << true << true << true;
}

void TestSettingsPages::versionVisibility() {
    QFETCH(int, version);
    QFETCH(bool, common);
    QFETCH(bool, page2);
    QFETCH(bool, banks);
    // Start from the opposite extreme, so that every control has to change.
    Pages f(version == 0x0100 ? SETTINGS_V1_3 : SETTINGS_V1_0);
    // Both common flags are on because turning them off also hides ComboBoxSquelchLevel and
    // MaskEditPassword (see commonValuesReachThePainter). This leaves the version as the only
    // thing hiding them.
    f.settings.SqlCommon = true;
    f.settings.TxPowerCommon = true;
    // The spy is created before the refresh, so the signal emitted by this refresh is recorded;
    // its last argument must equal page2.
    QSignalSpy page2Signal(f.pages.get(), &SettingsPages::page2VisibilityChanged);
    f.settings.version = uint16_t(version);
    f.pages->RefreshSettings();

    QCOMPARE(!f.Get<QComboBox>("ComboBoxSquelchCommon")->isHidden(), common);
    QCOMPARE(!f.Get<QComboBox>("ComboBoxSquelchLevel")->isHidden(), common);
    QCOMPARE(!f.Get<QGroupBox>("GroupBoxTxPowerMode")->isHidden(), common);
    QCOMPARE(!f.Get<QLineEdit>("MaskEditPassword")->isHidden(), common);
    QCOMPARE(!f.Get<QComboBox>("ComboBoxMaxTxPower")->isHidden(), common);
    QCOMPARE(!f.Get<QCheckBox>("CheckBoxKeyBeep")->isHidden(), page2);
    QCOMPARE(!f.Get<QCheckBox>("CheckBoxDigitalDelay")->isHidden(), page2);
    QCOMPARE(!f.Get<QLineEdit>("EditSpecChannel1")->isHidden(), banks);
    QCOMPARE(!f.Get<QLineEdit>("EditSpecChannel2")->isHidden(), banks);
    // The bank labels are found by their text prefix rather than by object name; from 1.3 exactly
    // two must be visible.
    int bankLabels = 0;
    for (QLabel* label : f.window.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Приоритетный, банк")) && !label->isHidden())
            ++bankLabels;
    QCOMPARE(bankLabels, banks ? 2 : 0);

    QCOMPARE(f.pages->Page2Wanted(), page2);
    QVERIFY(!page2Signal.isEmpty());
    QCOMPARE(page2Signal.last().at(0).toBool(), page2);

    // Both pages fit the area the main window gives them (its 1020 x 562 client area less the
    // menu and tool strip, the tab bar and the status bar), so that at the window's start and
    // minimum size no control is drawn over another (the volume slider over the diagram).
    const QSize area(1016, 470);
    QCoreApplication::processEvents(); // let the layouts take in what was shown and hidden
    for (QWidget* page : {f.pages->Page1(), f.pages->Page2()}) {
        // A page that fails reports its object name and the size it needs.
        const QSize need = page->minimumSizeHint();
        QVERIFY2(need.width() <= area.width() && need.height() <= area.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3")
                                .arg(page->objectName())
                                .arg(need.width())
                                .arg(need.height())));
    }
}

// Each item pairs power_w[0] as the minimum with one later wattage as the maximum. The list stops
// at the first zero after it: 5/10/0/40 gives one item, and 5/0/20/40 gives none, with no
// selection (-1). With 5/10/20/40, level 4 selects the third item, level 2 the second and level 0
// the first.
void TestSettingsPages::maxPowerList_data() {
    QTest::addColumn<QList<int>>("watts");
    QTest::addColumn<int>("maxTxPower");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    const QStringList three = {QStringLiteral("мин: 5Вт / макс: 10Вт"),
                               QStringLiteral("мин: 5Вт / макс: 20Вт"),
                               QStringLiteral("мин: 5Вт / макс: 40Вт")};
    QTest::newRow("5/10/20/40, level 4") << QList<int>{5, 10, 20, 40} << 4 << three << 2;
    QTest::newRow("5/10/20/40, level 2") << QList<int>{5, 10, 20, 40} << 2 << three << 1;
    QTest::newRow("level 0") << QList<int>{5, 10, 20, 40} << 0 << three << 0;
    QTest::newRow("P2 = 0") << QList<int>{5, 10, 0, 40} << 3
                            << QStringList{QStringLiteral("мин: 5Вт / макс: 10Вт")} << 0;
    QTest::newRow("P1 = 0") << QList<int>{5, 0, 20, 40} << 2 << QStringList{} << -1;
}

void TestSettingsPages::maxPowerList() {
    QFETCH(QList<int>, watts);
    QFETCH(int, maxTxPower);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    // SETTINGS_V1_1 is the first version at which versionVisibility expects the common controls,
    // including this drop-down, to be visible.
    Pages f(SETTINGS_V1_1);
    for (int i = 0; i < 4; ++i)
        f.info.power_w[i] = watts[i];
    f.settings.TxPowerCommon = true;
    f.settings.MaxTxPower = maxTxPower;
    f.pages->RefreshSettings();

    auto* combo = f.Get<QComboBox>("ComboBoxMaxTxPower");
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, items);
    QCOMPARE(combo->currentIndex(), selected);
    QCOMPARE(f.settings.MaxTxPower, maxTxPower); // only a user choice writes it
}

// Five digit positions are read, and blank or missing ones count as 0: "12" gives 12000 and "1 2
// 3" gives 10203. A letter, as in "1a", makes the result 0.
void TestSettingsPages::passwordFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("two typed, rest missing") << "12" << 12000;
    QTest::newRow("two typed, rest blank") << "12   " << 12000;
    QTest::newRow("blanks inside") << "1 2 3" << 10203;
    QTest::newRow("all five") << "00042" << 42;
    QTest::newRow("largest") << "99999" << 99999;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "1a" << 0;
}

void TestSettingsPages::passwordFromText() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(PasswordFromText(text), number);
}

void TestSettingsPages::passwordEntry() {
    Pages f(SETTINGS_V1_1);
    f.settings.TxPowerCommon = true;
    f.settings.TxPowerPassword = 42;
    f.pages->RefreshSettings();
    auto* edit = f.Get<QLineEdit>("MaskEditPassword");
    // The edit shows five digits, with the stored number padded with zeros: 42 shows as "00042".
    QCOMPARE(edit->displayText(), QStringLiteral("00042"));

    edit->setFocus();
    edit->clear();
    // Clearing and moving the cursor to the start makes typed digits fill from the left, so the
    // untyped positions show 0.
    edit->home(false);
    QTest::keyClicks(edit, "12");
    QCOMPARE(edit->displayText(), QStringLiteral("12000"));
    QCOMPARE(f.settings.TxPowerPassword, 12000);

    // The radio keeps 16 bits: a larger password is refused, never cut.
    edit->clear();
    edit->home(false);
    QTest::keyClicks(edit, "65535");
    QVERIFY(!IsRed(edit));
    QCOMPARE(f.settings.TxPowerPassword, 65535);
    edit->clear();
    edit->home(false);
    // On the way, "6553" fills to 65530, which fits and is stored. The final digit makes 65536,
    // which is refused and turns the edit red.
    QTest::keyClicks(edit, "65536");
    QVERIFY(IsRed(edit));
    QCOMPARE(f.settings.TxPowerPassword, 65530); // the last shown number that fits
    // Backspace takes the text back to 65530, which fits, so the red clears.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->displayText(), QStringLiteral("65530"));
    QVERIFY(!IsRed(edit));
}

void TestSettingsPages::startupMode_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("item");
    // 0x84 and 0x80 select the first item; 0x00 and 0xC0 select the second.
    QTest::newRow("0x84") << 0x84 << 0;
    QTest::newRow("0x80") << 0x80 << 0;
    QTest::newRow("0x00") << 0x00 << 1;
    QTest::newRow("0xC0") << 0xC0 << 1;
}

void TestSettingsPages::startupMode() {
    QFETCH(int, stored);
    QFETCH(int, item);
    Pages f;
    auto* combo = f.Get<QComboBox>("ComboBoxStartupMode");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Включить станцию в режим приема"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Восстановить состояние"));
    f.settings.StartupMode = stored;
    f.pages->RefreshSettings();
    QCOMPARE(combo->currentIndex(), item);
    // The refresh only shows the choice and leaves the stored value as it was, even 0x80 or 0xC0.
    QCOMPARE(f.settings.StartupMode, stored);

    // Arrow keys on the focused combo switch items: choosing the first item writes 0x84, and
    // choosing the second writes 0.
    combo->setFocus();
    QTest::keyClick(combo, item == 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(f.settings.StartupMode, item == 0 ? 0 : 0x84);
    QTest::keyClick(combo, item == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(f.settings.StartupMode, item == 0 ? 0x84 : 0);
}

void TestSettingsPages::checkBoxesWriteTheirField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field"); // index into the table below
    // Kept in the same order as the member-pointer table in checkBoxesWriteTheirField, since the
    // row index pairs a name with its field.
    const char* names[] = {"CheckBoxSquelchOn",     "CheckBoxSquelchAutoVolume",
                           "CheckBoxExtSpeaker",    "CheckBoxTamp",
                           "CheckBoxKeyBeep",       "CheckBoxDigitalDelay",
                           "CheckBoxKeyLock",       "CheckBoxTxVoiceMonitor",
                           "CheckBoxDeemphasisOff", "CheckBoxMuxChannel"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << QString::fromLatin1(names[i]) << i;
}

void TestSettingsPages::checkBoxesWriteTheirField() {
    QFETCH(QString, name);
    QFETCH(int, field);
    Pages f;
    bool SettingsContext::*const fields[] = {
        &SettingsContext::Squelch_On,    &SettingsContext::SquelchAutoVol_On,
        &SettingsContext::ExtSpeaker_On, &SettingsContext::Tamp,
        &SettingsContext::KeyBeep,       &SettingsContext::DigitalDelay,
        &SettingsContext::KeyLock,       &SettingsContext::TxVoiceMonitor,
        &SettingsContext::DeemphasisOff, &SettingsContext::MultiplexedChannel};
    // A pointer to member picks the field for this row, and the reference lets the test both read
    // it and restore it.
    bool& value = f.settings.*fields[field];
    auto* box = f.Get<QCheckBox>(name.toLatin1().constData());
    QCOMPARE(box->isChecked(), value);
    const bool before = value;
    // A click must flip the field. The field is then set back behind the box's back, and the
    // refresh must bring the box in line with it.
    box->click();
    QCOMPARE(value, !before);
    value = before;
    f.pages->RefreshSettings();
    QCOMPARE(box->isChecked(), before);
}

void TestSettingsPages::dropDownsAndButtons() {
    Pages f;
    // The Max radio stores true in TxPower and the Min radio stores false; MicAmp2 stores 2 in
    // MicAmp.
    f.Get<QRadioButton>("RadioButtonTxMax")->click();
    QVERIFY(f.settings.TxPower);
    f.Get<QRadioButton>("RadioButtonTxMin")->click();
    QVERIFY(!f.settings.TxPower);

    f.Get<QRadioButton>("RadioButtonMicAmp2")->click();
    QCOMPARE(f.settings.MicAmp, 2);

    auto* lock = f.Get<QToolButton>("ButtonStartChannelLock");
    // The icon is compared as an image: locking must change it, and unlocking must restore it
    // exactly.
    const QImage unlocked = lock->icon().pixmap(16).toImage();
    lock->click();
    QVERIFY(f.settings.StartChannelLock);
    QVERIFY(lock->icon().pixmap(16).toImage() != unlocked);
    lock->click();
    QVERIFY(!f.settings.StartChannelLock);
    QCOMPARE(lock->icon().pixmap(16).toImage(), unlocked);
    // The two lock buttons are independent: locking the spec channel leaves StartChannelLock off.
    f.Get<QToolButton>("ButtonSpecChannelLock")->click();
    QVERIFY(f.settings.SpecChannelLock);
    QVERIFY(!f.settings.StartChannelLock);

    auto* output = f.Get<QComboBox>("ComboBoxOutput2Function");
    // The output drop-down has nine items. Choosing item 5 writes only Output2Function and leaves
    // Output1Function at 0.
    QCOMPARE(output->count(), 9);
    QCOMPARE(output->itemText(8), QStringLiteral("Активен при готовности приемника"));
    Pages::Choose(output, 5);
    QCOMPARE(f.settings.Output2Function, 5);
    QCOMPARE(f.settings.Output1Function, 0);

    Pages::Choose(f.Get<QComboBox>("ComboBoxSqwMonitorPolarity"), 1);
    QVERIFY(f.settings.SqwMonitorPolarity);
}

void TestSettingsPages::commonValuesReachThePainter() {
    Pages f;
    QSignalSpy changed(f.pages.get(), &SettingsPages::commonValuesChanged);
    // After the refresh the painter carries both common flags and levels, and the squelch
    // drop-down shows squelch level 5 as "L5".
    f.settings.SqlCommon = true;
    f.settings.TxPowerCommon = true;
    f.settings.Squelch = 5;
    f.settings.MaxTxPower = 3;
    f.pages->RefreshSettings();
    QVERIFY(f.painter.commonSquelch);
    QVERIFY(f.painter.commonPower);
    QCOMPARE(f.painter.commonSquelchLevel, 5);
    QCOMPARE(f.painter.commonPowerLevel, 3);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(f.Get<QComboBox>("ComboBoxSquelchLevel")->currentText(), QStringLiteral("L5"));

    changed.clear();
    // Squelch item 7 stores level 8, and max power item 0 stores 1; the painter follows each
    // choice without a refresh.
    Pages::Choose(f.Get<QComboBox>("ComboBoxSquelchLevel"), 7);
    QCOMPARE(f.settings.Squelch, 8);
    QCOMPARE(f.painter.commonSquelchLevel, 8);
    Pages::Choose(f.Get<QComboBox>("ComboBoxMaxTxPower"), 0);
    QCOMPARE(f.settings.MaxTxPower, 1);
    QCOMPARE(f.painter.commonPowerLevel, 1);
    // Item 0 of each common drop-down turns its flag off, clears the painter's flag and hides the
    // dependent control.
    Pages::Choose(f.Get<QComboBox>("ComboBoxSquelchCommon"), 0);
    QVERIFY(!f.settings.SqlCommon);
    QVERIFY(!f.painter.commonSquelch);
    QVERIFY(f.Get<QComboBox>("ComboBoxSquelchLevel")->isHidden());
    Pages::Choose(f.Get<QComboBox>("ComboBoxTxPowerCommon"), 0);
    QVERIFY(!f.settings.TxPowerCommon);
    QVERIFY(!f.painter.commonPower);
    QVERIFY(f.Get<QLineEdit>("MaskEditPassword")->isHidden());
    // Four user choices, so exactly four commonValuesChanged signals.
    QCOMPARE(changed.count(), 4);

    // A table before 1.1 has no common values: the grid must not keep showing old ones.
    f.settings.SqlCommon = true;
    f.settings.TxPowerCommon = true;
    f.pages->RefreshSettings();
    QVERIFY(f.painter.commonSquelch);
    // The settings still hold both flags as true, but at 1.0 the refresh must clear them in the
    // painter.
    f.settings.version = SETTINGS_V1_0;
    f.pages->RefreshSettings();
    QVERIFY(!f.painter.commonSquelch);
    QVERIFY(!f.painter.commonPower);
}

void TestSettingsPages::refreshLeavesUnshownValuesAlone() {
    Pages f;
    // Output1Function 12 has no item, so the drop-down shows item 0 but the field keeps 12. The
    // crossed beep pair stays as stored, and ScanPause 75, above 0..60, turns the edit red without
    // being changed.
    f.settings.Output1Function = 12;
    f.settings.BeepMin = 10;
    f.settings.BeepMax = 5;
    f.settings.ScanPause = 75;
    f.pages->RefreshSettings();
    QCOMPARE(f.Get<QComboBox>("ComboBoxOutput1Function")->currentIndex(), 0);
    QCOMPARE(f.settings.Output1Function, 12);
    QCOMPARE(f.settings.BeepMin, 10); // the refresh does not drag the sliders
    QCOMPARE(f.settings.BeepMax, 5);
    QVERIFY(IsRed(f.Get<QLineEdit>("EditScanPause")));
    QCOMPARE(f.settings.ScanPause, 75);
}

void TestSettingsPages::readOnlyEditClickFocusesTrackBar() {
    Pages f;
    auto* edit = f.Get<QLineEdit>("EditVolume");
    // EditVolume is read-only and takes no focus; clicking it must move the focus to
    // TrackBarVolume instead.
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(f.Get<TrackBar>("TrackBarVolume")->hasFocus());
}

// QTEST_MAIN creates the QApplication the widgets need and runs every test slot. The moc include
// supplies the Q_OBJECT code, because the class is declared in this .cpp file.
QTEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
