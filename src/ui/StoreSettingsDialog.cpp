/*
 * Lets the user set where the history store lives and shows, as they type, which file or server
 * that means. Every change to the line edit runs ShowWhere. ShowWhere resolves the trimmed text,
 * or the default when the text is empty, through ChooseStoreUrl and ParseStoreLocation, and
 * reports the result in LabelWhere. OK parses the entered text again and keeps the dialog open,
 * with the error in LabelWhere, as long as it does not parse. An empty field is accepted without
 * parsing. The caller reads the result through Location() after the dialog closes.
 */
#include "ui/StoreSettingsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/StoreLocation.h"

StoreSettingsDialog::StoreSettingsDialog(const QString& location, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("StoreSettingsDialog"));
    setWindowTitle(tr("Журнал и резервные копии"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Журнал программирования и резервные копии хранятся в базе данных: в файле SQLite "
           "на этом рабочем месте (sqlite:ПУТЬ) или на сервере PostgreSQL мастерской "
           "(postgresql://пользователь@сервер/база; пароль лучше хранить в ~/.pgpass). "
           "Пустое поле — место по умолчанию."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // Starts from the caller's current location. The placeholder shows the default URL, so an
    // empty field still says which place it stands for.
    EditLocation = new QLineEdit(location);
    EditLocation->setObjectName(QStringLiteral("EditLocation"));
    EditLocation->setPlaceholderText(QString::fromStdString(DefaultStoreUrl()));
    layout->addWidget(EditLocation);
    LabelWhere = new QLabel;
    LabelWhere->setObjectName(QStringLiteral("LabelWhere"));
    LabelWhere->setWordWrap(true);
    LabelWhere->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LabelWhere);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // The reset button only clears the field. The textChanged connection below then refreshes
    // LabelWhere for the default.
    QPushButton* byDefault = buttons->addButton(tr("По умолчанию"), QDialogButtonBox::ResetRole);
    connect(byDefault, &QPushButton::clicked, EditLocation, &QLineEdit::clear);
    layout->addWidget(buttons);
    // Validation uses Location(), the same trimmed text the caller will get, so what passes here
    // is exactly what is returned.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString text = Location();
        StoreLocation parsed;
        std::string error;
        // Only non-empty text is parsed: empty means the default and is accepted as it is, even
        // when ShowWhere reports that no default is known.
        if (!text.isEmpty() && !ParseStoreLocation(text.toStdString(), parsed, error)) {
            LabelWhere->setText(tr("Неверное место: %1").arg(QString::fromStdString(error)));
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(EditLocation, &QLineEdit::textChanged, this, &StoreSettingsDialog::ShowWhere);
    // textChanged does not fire for the text given to the constructor, so the label is filled once
    // by hand.
    ShowWhere();
    resize(520, 220);
}

QString StoreSettingsDialog::Location() const {
    return EditLocation->text().trimmed();
}

void StoreSettingsDialog::ShowWhere() {
    // An empty result from ChooseStoreUrl means no default could be found. It gets its own message
    // before any parsing is tried.
    const std::string url = ChooseStoreUrl(Location().toStdString());
    StoreLocation parsed;
    std::string error;
    if (url.empty()) {
        LabelWhere->setText(tr("Место по умолчанию неизвестно: задайте его."));
    } else if (!ParseStoreLocation(url, parsed, error)) {
        LabelWhere->setText(tr("Неверное место: %1").arg(QString::fromStdString(error)));
    } else if (parsed.engine == StoreLocation::Engine::Sqlite) {
        LabelWhere->setText(tr("Журнал: файл %1").arg(QString::fromStdString(parsed.path)));
    } else {
        // For a server the label uses parsed.Shown() rather than the URL as typed.
        LabelWhere->setText(
            tr("Журнал: сервер PostgreSQL %1").arg(QString::fromStdString(parsed.Shown())));
    }
}
