#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "model/FlagCaptions.h"
#include "ui/ConfigSnapshot.h"

class QUndoStack;
class QWidget;
class ChannelsContext;
class SettingsContext;

// The edit history of the configuration in hand: every change the user makes is one undo
// step, and the history knows whether the configuration differs from the one last kept (saved
// to a file, opened, created, read from or written to a radio).
class EditHistory : public QObject {
    Q_OBJECT
public:
    // captions: the flag captions in hand. shown: called after undo or redo put a configuration
    // back into the model (the captions are the caller's to hand on, the views to refresh).
    EditHistory(ChannelsContext& channels, SettingsContext& settings,
                std::function<FlagCaptions()> captions,
                std::function<void(const ConfigSnapshot&)> shown, QObject* parent = nullptr);

    QUndoStack* Stack() const { return stack_; }

    // The configuration as the model holds it now.
    ConfigSnapshot Snapshot() const;
    // Makes what changed since the last step one undo step named what; nothing when nothing
    // changed. Steps with the same non-empty mergeKey that follow each other become one.
    void Record(const QString& what, const QString& mergeKey = QString());
    // A fresh history starting at the configuration in hand.
    void Reset();
    // The configuration changed in a way that is no step of its own (normalised by a save or
    // a write): the next step starts from here.
    void Absorb();
    // After a channel-editor session that began at before: the slots it stored as one step.
    void RecordEditorSession(const ConfigSnapshot& before);
    // Every user edit on the controls of page becomes a step (typing into one field, or
    // dragging one slider, is one step).
    void WatchControls(QWidget* page);

    // The configuration in hand is now kept somewhere (a file or the radio).
    // unwrittenSecondTable: slots 100-199 did not reach the radio (it has no table for them),
    // so they stay unsaved.
    void MarkKept(bool unwrittenSecondTable = false);
    bool HasUnsavedChanges() const;

signals:
    // The unsaved state may have changed (a step, an undo, a redo, a save).
    void changed();

private:
    std::string Text() const;

    ChannelsContext& channels_;
    SettingsContext& settings_;
    std::function<FlagCaptions()> captions_;
    std::function<void(const ConfigSnapshot&)> shown_;
    QUndoStack* stack_ = nullptr;
    ConfigSnapshot recorded_; // the configuration after the last step
    std::string keptText_;    // the configuration's file text when last kept
};
