/*
 * Keeps an undo history of the configuration by comparing whole snapshots. Record takes a snapshot
 * of the model and, only when it differs from recorded_, pushes a ConfigChangeCommand holding the
 * before and after states. Undo and redo put a snapshot back through a callback that also moves
 * recorded_ and calls shown_. The unsaved state is tracked apart from the stack: MarkKept stores
 * the configuration's file text, and HasUnsavedChanges compares the current text with it, so
 * undoing back to the kept state counts as saved.
 */
#include "ui/EditHistory.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>
#include <vector>

#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "ui/ConfigChangeCommand.h"

EditHistory::EditHistory(ChannelsContext& channels, SettingsContext& settings,
                         std::function<FlagCaptions()> captions,
                         std::function<void(const ConfigSnapshot&)> shown, QObject* parent)
    : QObject(parent), channels_(channels), settings_(settings), captions_(std::move(captions)),
      shown_(std::move(shown)), stack_(new QUndoStack(this)) {
    // A push, undo, redo or clear that moves the stack's index also reports that the unsaved state
    // may have changed.
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::changed);
}

ConfigSnapshot EditHistory::Snapshot() const {
    return ConfigSnapshot::Of(channels_, settings_, captions_());
}

void EditHistory::Reset() {
    stack_->clear();
    recorded_ = Snapshot();
    emit changed();
}

void EditHistory::Absorb() {
    recorded_ = Snapshot();
    emit changed();
}

void EditHistory::Record(const QString& what, const QString& mergeKey) {
    ConfigSnapshot now = Snapshot();
    if (now == recorded_)
        return;
    // The old recorded state becomes this step's start, and recorded_ moves on before the push, so
    // the next Record compares against this step's end.
    ConfigSnapshot before = std::move(recorded_);
    recorded_ = now;
    stack_->push(new ConfigChangeCommand(
        what, std::move(before), std::move(now),
        [this](const ConfigSnapshot& snapshot) {
            snapshot.ApplyTo(channels_, settings_);
            // After an undo or redo, the next step starts from the state put back rather than from
            // the one undone.
            recorded_ = snapshot;
            shown_(snapshot);
        },
        mergeKey));
    emit changed();
}

void EditHistory::RecordEditorSession(const ConfigSnapshot& before) {
    std::vector<int> changed;
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        if (!(channels_.channels[static_cast<std::size_t>(slot)] ==
              before.channels[static_cast<std::size_t>(slot)]))
            changed.push_back(slot);
    }
    if (changed.size() == 1) {
        Record(tr("изменение канала %1").arg(changed.front()));
    } else {
        QStringList names;
        // Only the first five slots are named: slots 3, 7, 8, 9, 10, 11 and 12 give "изменение
        // каналов 3, 7, 8, 9, 10, …".
        for (std::size_t i = 0; i < changed.size() && i < 5; ++i)
            names << QString::number(changed[i]);
        if (changed.size() > 5)
            names << QStringLiteral("…");
        Record(tr("изменение каналов %1").arg(names.join(QStringLiteral(", "))));
    }
}

void EditHistory::WatchControls(QWidget* page) {
    // Whatever the user does to a control may change a setting: look once the control's own
    // handler has stored it.
    const auto record = [this](QObject* control) {
        // The call is queued, so Record runs from the event loop after every slot on the control's
        // signal has stored its value, including the control's own handler. Using the object name
        // as the merge key joins successive edits of one control into one step.
        QMetaObject::invokeMethod(
            this, [this, key = control->objectName()] { Record(tr("изменение настроек"), key); },
            Qt::QueuedConnection);
    };
    for (auto* button : page->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, [record, button] { record(button); });
    for (auto* box : page->findChildren<QComboBox*>())
        connect(box, &QComboBox::activated, this, [record, box] { record(box); });
    for (auto* edit : page->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, [record, edit] { record(edit); });
    for (auto* slider : page->findChildren<QAbstractSlider*>())
        connect(slider, &QAbstractSlider::actionTriggered, this,
                [record, slider] { record(slider); });
}

std::string EditHistory::Text() const {
    return ConfigDocumentText(channels_, settings_, captions_());
}

void EditHistory::MarkKept(bool unwrittenSecondTable) {
    if (!unwrittenSecondTable) {
        keptText_ = Text();
    } else {
        // What the radio holds: nothing in slots 100-199.
        ChannelsContext held = channels_;
        for (int i = TABLE_CHANNELS; i < CHANNEL_COUNT; ++i) {
            // Each slot from TABLE_CHANNELS on is kept as empty, numbered modulo TABLE_CHANNELS
            // (slot TABLE_CHANNELS+5 gets number 5), so edits there still differ from the kept
            // text.
            held.channels[i].Reset();
            held.channels[i].number = i % TABLE_CHANNELS;
        }
        keptText_ = ConfigDocumentText(held, settings_, captions_());
    }
    emit changed();
}

bool EditHistory::HasUnsavedChanges() const {
    return Text() != keptText_;
}
