/*
 * Supplies the channel grid's editing actions and menus for the main window. The constructor
 * builds four shared QActions with their shortcuts, and HeaderMenu and Menu rebuild their menus on
 * each call, deleting the previous one. Edits to window_.channels mostly follow the same steps:
 * record pending edits as a separate step, change the channels, repaint the grid, then record the
 * change under a describing text. After a paste, clashing display numbers are offered for
 * renumbering. There are two copy paths: clipboard text in CSV form, and whole channels held in
 * copied_ for the context menu.
 */
#include "ui/GridActions.h"

#include "ui/BoundaryText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

#include "files/ChannelCsv.h"
#include "model/ChannelNumbers.h"
#include "model/Cp1251.h"
#include "model/SlotShift.h"
#include "ui/ChannelGrid.h"
#include "ui/FlagCaptionText.h"
#include "ui/FormChannel.h"
#include "ui/MainWindow.h"
#include "ui/UiLanguage.h"

GridActions::GridActions(TForm1& window) : QObject(&window), window_(window) {
    // One row per action: the member pointer to fill, the object name, the untranslated text, the
    // shortcuts and the slot it triggers.
    const struct {
        QAction** action;
        const char* name;
        const char* text;
        QList<QKeySequence> keys;
        void (GridActions::*handler)();
    } defs[] = {
        {&CopyRows,
         "GridCopyRows",
         QT_TR_NOOP("Копировать строки в буфер обмена"),
         {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         &GridActions::CopyRowsToClipboard},
        {&PasteRows,
         "GridPasteRows",
         QT_TR_NOOP("Вставить строки из буфера обмена"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
         &GridActions::PasteRowsFromClipboard},
        {&InsertSlot,
         "GridInsertSlot",
         QT_TR_NOOP("Вставить пустую ячейку"),
         {QKeySequence(Qt::Key_Insert)},
         &GridActions::InsertEmptySlot},
        {&DeleteSlot,
         "GridDeleteSlot",
         QT_TR_NOOP("Удалить ячейку со сдвигом"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         &GridActions::DeleteSlotShifting},
    };
    for (const auto& def : defs) {
        // QT_TR_NOOP only marks the texts for extraction; tr translates them here, in this class's
        // context.
        auto* action = new QAction(tr(def.text), this);
        action->setObjectName(QLatin1String(def.name));
        action->setShortcuts(def.keys);
        // WindowShortcut makes the keys work anywhere in the main window, not only while the grid
        // has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, def.handler);
        *def.action = action;
    }
}

QMenu* GridActions::HeaderMenu() {
    // Rebuilt on every call so the checks follow the grid's current hidden columns; the old menu
    // is deleted first.
    delete headerMenu_;
    headerMenu_ = new QMenu(&window_);
    headerMenu_->setObjectName(QStringLiteral("GridHeaderMenu"));
    ChannelGrid* grid = window_.DrawGridChannels;
    // Column 0 gets no entry, so it cannot be hidden from this menu.
    for (int column = 1; column < ChannelGrid::ColumnCount; ++column) {
        QStringList lines;
        // Header lines are trimmed, blank ones are dropped, and the rest are joined by spaces into
        // one menu text.
        for (const QString& line : CellPainter::HeaderLines(column)) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        QAction* action = headerMenu_->addAction(lines.join(QLatin1Char(' ')));
        action->setCheckable(true);
        action->setChecked(!grid->IsColumnHidden(column));
        connect(action, &QAction::toggled, grid,
                [grid, column](bool shown) { grid->SetColumnHidden(column, !shown); });
    }
    headerMenu_->addSeparator();
    QAction* reset = headerMenu_->addAction(tr("Сбросить вид"));
    reset->setObjectName(QStringLiteral("GridResetView"));
    connect(reset, &QAction::triggered, grid, [this, grid] {
        grid->ResetView();
        // Resetting the view also turns off the used-only filter box.
        window_.EditUsedOnly->setChecked(false);
    });
    return headerMenu_;
}

void GridActions::CopyRowsToClipboard() {
    const std::string text = ChannelRowsText(
        window_.channels, window_.DrawGridChannels->selectedSlots(), CsvLocale::Russian);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void GridActions::PasteRowsFromClipboard() {
    const QString caption = tr("Вставка из буфера обмена");
    const std::vector<int> selected = window_.DrawGridChannels->selectedSlots();
    // The paste target is the first selected slot, so with nothing selected there is nowhere to
    // paste.
    if (selected.empty())
        return;
    const ChannelRows rows =
        ParseChannelRows(QGuiApplication::clipboard()->text().toStdString(), window_.channels);
    // Any parse problem aborts the whole paste before the channels are touched, and every problem
    // is listed.
    if (!rows.ok()) {
        QStringList lines;
        for (const CsvProblem& problem : rows.problems)
            lines << FromCp1251(CsvProblemText(problem, CurrentUiLanguage()));
        window_.ShowProblems(caption, tr("Каналы не вставлены: в строках найдены ошибки."), lines);
        return;
    }
    const int first = selected.front();
    const int count = static_cast<int>(rows.channels.size());
    if (count == 0)
        return;
    // All rows must fit: 3 rows starting at CHANNEL_COUNT - 2 are refused because only 2 slots
    // remain, and nothing is pasted.
    if (first + count > CHANNEL_COUNT) {
        window_.ShowMessage(QMessageBox::Warning, caption,
                            tr("Каналы не вставлены: строк %1, а от ячейки %2 до "
                               "конца таблицы ячеек %3.")
                                .arg(count)
                                .arg(first)
                                .arg(CHANNEL_COUNT - first),
                            &window_);
        return;
    }
    window_.RecordChange(tr("изменение")); // anything not yet a step stays apart
    std::vector<int> pasted;
    for (int i = 0; i < count; ++i) {
        // Rows overwrite consecutive slots from the first selected one, whatever else was
        // selected.
        window_.channels.channels[static_cast<std::size_t>(first + i)] =
            rows.channels[static_cast<std::size_t>(i)];
        pasted.push_back(first + i);
    }
    // Asked before the final RecordChange, so any renumbering becomes part of the change recorded
    // below.
    OfferFreeNumbers(pasted);
    window_.DrawGridChannels->selectSlots(pasted);
    window_.DrawGridChannels->update();
    window_.RecordChange(tr("вставку из буфера обмена (каналов: %1)").arg(count));
}

void GridActions::InsertEmptySlot() {
    // The grid row is one past the slot, so row 0, or no current row (-1), gives no slot.
    const int slot = window_.DrawGridChannels->currentRow() - 1;
    if (slot < 0)
        return;
    window_.RecordChange(tr("изменение"));
    // The :: prefix calls the free function of the same name, not this slot; it returns false when
    // the last slot is occupied.
    if (!::InsertEmptySlot(window_.channels, slot)) {
        window_.ShowMessage(QMessageBox::Warning, TForm1::ApplicationTitle(),
                            tr("Пустая ячейка не вставлена: последняя ячейка (%1) "
                               "занята, её канал выпал бы из таблицы.")
                                .arg(CHANNEL_COUNT - 1),
                            &window_);
        return;
    }
    // Keeps the cursor on the newly emptied slot.
    window_.DrawGridChannels->setCurrentRow(slot + 1);
    window_.DrawGridChannels->update();
    window_.RecordChange(tr("вставку пустой ячейки %1").arg(slot));
}

void GridActions::DeleteSlotShifting() {
    const int slot = window_.DrawGridChannels->currentRow() - 1;
    if (slot < 0)
        return;
    window_.RecordChange(tr("изменение"));
    ::DeleteSlotShifting(window_.channels, slot);
    // Keeps the cursor on the same slot index after the shift.
    window_.DrawGridChannels->setCurrentRow(slot + 1);
    window_.DrawGridChannels->update();
    window_.RecordChange(tr("удаление ячейки %1 со сдвигом").arg(slot));
}

void GridActions::OfferFreeNumbers(const std::vector<int>& pasted) {
    std::vector<int> clashing;
    // Only clashes that involve a pasted slot are offered; numbers already shared among untouched
    // channels are left alone.
    for (int slot : SlotsWithSharedNumber(window_.channels)) {
        if (std::find(pasted.begin(), pasted.end(), slot) != pasted.end())
            clashing.push_back(slot);
    }
    if (clashing.empty())
        return;
    QStringList names;
    for (int slot : clashing)
        names << QString::number(slot);
    // If the user declines, the pasted channels keep their duplicate numbers.
    if (window_.AskQuestion(tr("Номера на индикаторе вставленных каналов уже есть у "
                               "других каналов (ячейки %1). Присвоить вставленным "
                               "каналам свободные номера?")
                                .arg(names.join(QStringLiteral(", ")))))
        RenumberSharedNumbers(window_.channels, clashing);
}

std::optional<int> GridActions::AskNumber(const QString& prompt, int value, int minimum,
                                          int maximum) {
    // When the hook is set, it answers instead of the dialog, and value, minimum and maximum are
    // not passed to it.
    if (window_.numberInputHook)
        return window_.numberInputHook(prompt);
    bool ok = false;
    // Held for as long as the modal input dialog stays open.
    ModalBusy busy(window_);
    const int number = QInputDialog::getInt(&window_, TForm1::ApplicationTitle(), prompt, value,
                                            minimum, maximum, 1, &ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void GridActions::BulkEditSelected(const BulkEdit& edit, const QString& what) {
    const std::vector<int> selected = window_.DrawGridChannels->selectedSlots();
    // The result lists both the slots changed and those refused, so one edit can apply only in
    // part.
    const BulkEditResult result = ApplyBulkEdit(window_.channels, selected, edit);
    window_.DrawGridChannels->update();
    // Recorded with the number changed: with 5 selected and 2 refused, the count shown is 3.
    window_.RecordChange(tr("%1 (каналов: %2)").arg(what).arg(result.changed.size()));
    if (!result.refused.empty()) {
        window_.ShowMessage(QMessageBox::Warning, TForm1::ApplicationTitle(),
                            tr("Значение «%1» не подходит для некоторых каналов, они не "
                               "изменены:\n%2")
                                .arg(what, RefusalText(result)),
                            &window_);
    }
}

void GridActions::CopySelectedChannels() {
    // Whole channels are held in selection order, replacing any earlier copy.
    copied_.clear();
    for (int slot : window_.DrawGridChannels->selectedSlots())
        copied_.push_back(window_.channels.channels[static_cast<std::size_t>(slot)]);
}

void GridActions::PasteChannels() {
    const std::vector<int> selected = window_.DrawGridChannels->selectedSlots();
    if (copied_.empty() || selected.empty())
        return;
    std::vector<int> pasted;
    for (std::size_t i = 0; i < copied_.size(); ++i) {
        // Copies go to consecutive slots from the first selected one, and any that would fall
        // beyond the table end are dropped, while the clipboard path refuses such a paste.
        const int slot = selected.front() + static_cast<int>(i);
        if (slot >= CHANNEL_COUNT)
            break;
        window_.channels.channels[static_cast<std::size_t>(slot)] = copied_[i];
        pasted.push_back(slot);
    }
    // Whole channels keep their numbers: offer free ones where a number now shows twice.
    OfferFreeNumbers(pasted);
    window_.DrawGridChannels->selectSlots(pasted);
    window_.DrawGridChannels->update();
    // Example: three channels pasted at slot 10 are recorded as "вставку каналов 10–12".
    window_.RecordChange(pasted.size() == 1
                             ? tr("вставку канала %1").arg(pasted.front())
                             : tr("вставку каналов %1–%2").arg(pasted.front()).arg(pasted.back()));
}

QMenu* GridActions::Menu() {
    // Rebuilt on every call so the power levels and flag captions follow FormChan, and Paste
    // follows copied_.
    delete menu_;
    menu_ = new QMenu(&window_);
    menu_->setObjectName(QStringLiteral("GridMenu"));
    QMenu* menu = menu_;
    // Each entry captures its edit and description by value, so the loop temporaries may end
    // before the menu is used.
    const auto choice = [this](QMenu* into, const QString& text, const QString& what,
                               BulkEdit edit) {
        QAction* action = into->addAction(text);
        connect(action, &QAction::triggered, this,
                [this, edit, what] { BulkEditSelected(edit, what); });
    };
    // Yes sets the field to 1 and No sets it to 0; flag selects the extra-function bit used with
    // Field::Flag.
    const auto yesNo = [&](const QString& name, BulkEdit::Field field, int flag = 0) {
        QMenu* sub = menu->addMenu(name);
        choice(sub, tr("Да"), tr("%1: да").arg(name), {field, 1, flag});
        choice(sub, tr("Нет"), tr("%1: нет").arg(name), {field, 0, flag});
    };
    yesNo(tr("Рабочий канал"), BulkEdit::Field::Active);
    yesNo(tr("Сканируемый канал"), BulkEdit::Field::Scan);
    yesNo(tr("Время передачи ограничено"), BulkEdit::Field::TxLimit);
    yesNo(tr("Передача на занятом канале разрешена"), BulkEdit::Field::TxBusy);
    menu->addSeparator();
    const std::array<int, 4> watts = window_.FormChan->PowerLevels();
    for (const auto& [name, field] :
         {std::pair{tr("Мощность мин."), BulkEdit::Field::PowerLow},
          std::pair{tr("Мощность макс."), BulkEdit::Field::PowerHigh}}) {
        QMenu* sub = menu->addMenu(name);
        // The level index 0..3 is stored; the label shows the watts that FormChan reports for that
        // level.
        for (int level = 0; level < 4; ++level) {
            const QString text = tr("%1 Вт").arg(watts[static_cast<std::size_t>(level)]);
            choice(sub, text, name + QStringLiteral(": ") + text, {field, level, 0});
        }
    }
    {
        QMenu* sub = menu->addMenu(tr("Порог ШП"));
        for (int level = 1; level <= 8; ++level) {
            const QString text = QStringLiteral("L%1").arg(level);
            choice(sub, text, tr("Порог ШП: %1").arg(text), {BulkEdit::Field::Squelch, level, 0});
        }
    }
    for (const auto& [name, field] : {std::pair{tr("Полоса приема"), BulkEdit::Field::BandRx},
                                      std::pair{tr("Полоса передачи"), BulkEdit::Field::BandTx}}) {
        QMenu* sub = menu->addMenu(name);
        // Band value 0 stands for 12.5 kHz and 1 for 25.0 kHz.
        choice(sub, tr("12,5 кГц"), tr("%1: 12,5 кГц").arg(name), {field, 0, 0});
        choice(sub, tr("25,0 кГц"), tr("%1: 25,0 кГц").arg(name), {field, 1, 0});
    }
    for (const auto& [name, field] :
         {std::pair{tr("Субтон приема"), BulkEdit::Field::SubtoneRx},
          std::pair{tr("Субтон передачи"), BulkEdit::Field::SubtoneTx}}) {
        QMenu* sub = menu->addMenu(name);
        choice(sub, tr("(нет)"), tr("%1: нет").arg(name), {field, 0, 0});
        QMenu* ctcss = sub->addMenu(QStringLiteral("CTCSS"));
        // Code 0 is the "(нет)" entry above, so both tone lists start at 1.
        for (int code = 1; code < static_cast<int>(CTCSS_TONES.size()); ++code) {
            const QString text = QString::fromLatin1(CTCSS_TONES[static_cast<std::size_t>(code)]);
            choice(ctcss, text, name + QStringLiteral(": CTCSS ") + text, {field, code, 0});
        }
        QMenu* dcs = sub->addMenu(QStringLiteral("DCS"));
        for (int i = 1; i < static_cast<int>(DCS_CODES.size()); ++i) {
            const QString text = QString::fromLatin1(DCS_CODES[static_cast<std::size_t>(i)]);
            if (text.isEmpty())
                continue;
            // DCS entries are stored offset by 50, so index 3 gives value 53; empty table entries
            // get no menu item.
            choice(dcs, text, name + QStringLiteral(": DCS ") + text, {field, 50 + i, 0});
        }
    }
    for (const auto& [name, field] :
         {std::pair{tr("Вызывной тон приема"), BulkEdit::Field::ToneRx},
          std::pair{tr("Вызывной тон передачи"), BulkEdit::Field::ToneTx}}) {
        QMenu* sub = menu->addMenu(name);
        choice(sub, tr("(нет)"), tr("%1: нет").arg(name), {field, 0, 0});
        QAction* set = sub->addAction(tr("Задать…"));
        connect(set, &QAction::triggered, this, [this, name, field] {
            // Defaults to 1000 Hz within 0..65535; cancelling changes nothing.
            const std::optional<int> tone = AskNumber(tr("%1, Гц:").arg(name), 1000, 0, 65535);
            if (tone)
                BulkEditSelected({field, *tone, 0},
                                 tr("%1: %2 Гц").arg(name, QString::number(*tone)));
        });
    }
    {
        QMenu* sub = menu->addMenu(tr("Дополнительные функции"));
        const FlagCaptions captions = window_.FormChan->Captions();
        for (int flag = 0; flag < 8; ++flag) {
            const QString caption = ShownFlagCaption(captions[static_cast<std::size_t>(flag)]);
            QMenu* one =
                sub->addMenu(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
            choice(one, tr("Да"), tr("%1: да").arg(caption), {BulkEdit::Field::Flag, 1, flag});
            choice(one, tr("Нет"), tr("%1: нет").arg(caption), {BulkEdit::Field::Flag, 0, flag});
        }
    }
    menu->addSeparator();
    QAction* copy = menu->addAction(tr("Копировать каналы"));
    copy->setObjectName(QStringLiteral("GridCopy"));
    connect(copy, &QAction::triggered, this, &GridActions::CopySelectedChannels);
    QAction* paste = menu->addAction(tr("Вставить каналы"));
    paste->setObjectName(QStringLiteral("GridPaste"));
    // Disabled until some channels have been copied.
    paste->setEnabled(!copied_.empty());
    connect(paste, &QAction::triggered, this, &GridActions::PasteChannels);
    menu->addSeparator();
    // These are the shared actions, so their shortcuts also work outside this menu.
    menu->addAction(CopyRows);
    menu->addAction(PasteRows);
    menu->addSeparator();
    menu->addAction(InsertSlot);
    menu->addAction(DeleteSlot);
    return menu;
}
