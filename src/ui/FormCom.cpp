/*
 * Lets the user pick a serial port from those the system reports now. BuildPortList asks source_
 * for ports, keeps those named COM1 to COM255, and lists them in number order with each device as
 * a tooltip. It also notes in missing_remembered a port saved earlier that is no longer present.
 * FormShow runs on each non-spontaneous show: it rebuilds the list, reselects the port chosen
 * before, and syncs chosen_port through ComboBoxCOMChange. The filling_ counter keeps selection
 * changes made by code from reaching ComboBoxCOMChange, and the OK button saves the chosen text
 * under kSettingsKey before the dialog accepts.
 */
#include "ui/FormCom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <array>
#include <cctype>

#include "link/ComPorts.h"

const char* const TFormComPort::kSettingsKey = "DefaultComPort";

namespace {

// Digits only, no sign or blanks; 0 when empty, not a number or too large to matter.
int DecimalOrZero(const std::string& text) {
    // Nine digits at most, so the value cannot overflow an int; "1234567890" gives 0.
    if (text.empty() || text.size() > 9)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

QSettings RememberedStore() {
    return QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
}

// The ports the system reports now, with the device behind each number.
std::vector<SystemPort> PortsFromLink() {
    std::vector<SystemPort> ports;
    // Each entry is named COM<number>, so BuildPortList can parse it back with ComPortNumber.
    for (const ComPortInfo& entry : EnumerateComPorts()) {
        ports.push_back({"COM" + std::to_string(entry.number), entry.device});
    }
    return ports;
}

} // namespace

// Case does not matter: "com7" gives 7, while "COM0", "COM256", "COM" and "LPT1" give 0, as does
// "COM 7" because DecimalOrZero refuses blanks.
int ComPortNumber(const std::string& name) {
    if (name.size() < 3)
        return 0;
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.compare(0, 3, "COM") != 0)
        return 0;
    const int n = DecimalOrZero(upper.substr(3));
    return (n >= 1 && n <= 255) ? n : 0;
}

// By default the list comes from the system enumeration; SetPortSource can replace the source
// before the dialog is shown.
TFormComPort::TFormComPort(QWidget* parent) : QDialog(parent), source_(PortsFromLink) {
    setWindowTitle(tr("COM порт"));
    // A dialog does not inherit its owner's font.
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    ComboBoxCOM = new QComboBox(this);
    ComboBoxCOM->setObjectName(QStringLiteral("ComboBoxCOM"));
    ComboBoxCOM->setEditable(false);
    ComboBoxCOM->setMinimumWidth(110);
    BitBtnOk = new QPushButton(tr("Выбрать"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancell = new QPushButton(tr("Отменить"), this);
    BitBtnCancell->setObjectName(QStringLiteral("BitBtnCancell"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ComboBoxCOM, 1);
    layout->addWidget(BitBtnOk);
    layout->addWidget(BitBtnCancell);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only user changes update chosen_port here; BuildPortList and FormShow raise filling_ while
    // they change the list.
    connect(ComboBoxCOM, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_ == 0)
            ComboBoxCOMChange();
    });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        BitBtnOkClick();
        accept();
    });
    connect(BitBtnCancell, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormComPort::SetPortSource(PortSource source) {
    source_ = std::move(source);
}

bool TFormComPort::BuildPortList() {
    const QString remembered = RememberedStore().value(QLatin1String(kSettingsKey)).toString();

    // Indexed by port number 1..255; index 0 stays unused because ComPortNumber returns 0 for any
    // name it rejects.
    std::array<bool, 256> present{};
    std::array<std::string, 256> device{};
    const std::vector<SystemPort> ports = source_ ? source_() : std::vector<SystemPort>{};
    for (const SystemPort& port : ports) {
        const int n = ComPortNumber(port.name);
        if (n == 0)
            continue;
        // With duplicate names, the device first reported for that number is kept.
        if (!present[n])
            device[n] = port.device;
        present[n] = true;
    }

    // Clearing and adding items fires currentIndexChanged; the counter stops ComboBoxCOMChange
    // from running on each step.
    ++filling_;
    ComboBoxCOM->clear();
    for (int n = 1; n <= 255; ++n) {
        if (!present[n])
            continue;
        const QString text = QStringLiteral("COM%1").arg(n);
        ComboBoxCOM->addItem(text);
        const int item = ComboBoxCOM->count() - 1;
        if (!device[n].empty()) {
            ComboBoxCOM->setItemData(item, QString::fromStdString(device[n]), Qt::ToolTipRole);
        }
        // The first item is selected, then replaced by the remembered port when it comes later, so
        // a listed remembered port wins. Example: ports 3, 5 and 9 with COM5 remembered end on
        // COM5 and chosen_port 5.
        if (item == 0 || text == remembered) {
            ComboBoxCOM->setCurrentIndex(item);
            chosen_port = n;
        }
    }
    --filling_;
    const bool listed = ComboBoxCOM->findText(remembered, Qt::MatchExactly) >= 0;
    // Empty when nothing was remembered or the remembered port is listed; otherwise holds its
    // name, e.g. "COM4" saved before but absent now.
    missing_remembered = remembered.isEmpty() || listed ? QString() : remembered;
    ComboBoxCOM->setToolTip(ComboBoxCOM->currentData(Qt::ToolTipRole).toString());
    return true;
}

void TFormComPort::ComboBoxCOMChange() {
    const std::string text = ComboBoxCOM->currentText().toStdString();
    // Text shorter than four characters, such as an empty combo, yields port 0.
    const int n = text.size() > 3 ? DecimalOrZero(text.substr(3)) : 0;
    chosen_port = (n >= 1 && n <= 255) ? n : 0;
    ComboBoxCOM->setToolTip(ComboBoxCOM->currentData(Qt::ToolTipRole).toString());
}

void TFormComPort::BitBtnOkClick() {
    QSettings store = RememberedStore();
    store.setValue(QLatin1String(kSettingsKey), ComboBoxCOM->currentText());
    store.sync();
}

void TFormComPort::FormShow() {
    // Taken before BuildPortList, which overwrites chosen_port with the remembered or first port.
    const int previous = chosen_port;
    BuildPortList();
    ++filling_;
    // Net effect: the port chosen before stays selected if it is still listed, else the first
    // port; the remembered selection made by BuildPortList does not survive this step.
    if (ComboBoxCOM->count() > 0) {
        ComboBoxCOM->setCurrentIndex(0);
        if (previous >= 1 && previous <= 255) {
            const int item = ComboBoxCOM->findText(QStringLiteral("COM%1").arg(previous));
            if (item >= 0)
                ComboBoxCOM->setCurrentIndex(item);
        }
    }
    --filling_;
    // Runs once with filling_ back to 0, so chosen_port and the tooltip follow the final
    // selection; an empty list leaves chosen_port unchanged.
    if (ComboBoxCOM->currentIndex() >= 0)
        ComboBoxCOMChange();
    ComboBoxCOM->setFocus();
}

void TFormComPort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as un-minimizing, keep the list and selection as they are.
    if (!event->spontaneous())
        FormShow();
}
