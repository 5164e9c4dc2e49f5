#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "model/Channel.h"
#include "ui/BulkEdit.h"

class QMenu;
class TForm1;

// The actions on the slots selected in the channel grid: bulk edits of one field, copy and
// paste of whole channels. They work on the main window's model and record each change as
// one step of its edit history.
class GridActions : public QObject {
    Q_OBJECT
public:
    explicit GridActions(TForm1& window);

    // The grid's context menu (rebuilt on every call, owned by the window).
    QMenu* Menu();
    // Sets one field of every selected used slot as one undo step named what; slots the
    // value does not suit are left and named in a message.
    void BulkEditSelected(const BulkEdit& edit, const QString& what);
    // Whole channels of the selected slots to the program's channel clipboard, and from it
    // into the slots from the first selected one on (one undo step).
    void CopySelectedChannels();
    void PasteChannels();
    bool HasCopiedChannels() const { return !copied_.empty(); }

private:
    // A whole number from the user; nullopt when cancelled.
    std::optional<int> AskNumber(const QString& prompt, int value, int minimum, int maximum);

    TForm1& window_;
    std::vector<Channel> copied_; // the channel clipboard
    QMenu* menu_ = nullptr;
};
