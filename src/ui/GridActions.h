#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "model/Channel.h"
#include "ui/BulkEdit.h"

class QAction;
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
    // The header's context menu: a check item for every column but the slot column, and
    // "Сбросить вид" (rebuilt on every call, owned by the window).
    QMenu* HeaderMenu();
    // Sets one field of every selected used slot as one undo step named what; slots the
    // value does not suit are left and named in a message.
    void BulkEditSelected(const BulkEdit& edit, const QString& what);
    // Whole channels of the selected slots to the program's channel clipboard, and from it
    // into the slots from the first selected one on (one undo step).
    void CopySelectedChannels();
    void PasteChannels();
    bool HasCopiedChannels() const { return !copied_.empty(); }

    // The selected used slots to the system clipboard as tab-separated rows in the CSV
    // column layout with its header: a spreadsheet pastes them into its cells.
    void CopyRowsToClipboard();
    // Rows from the clipboard (a spreadsheet's cells, with the header row) into the slots from
    // the first selected one on, checked as a CSV import: on any problem they are all listed
    // and nothing changes. One undo step.
    void PasteRowsFromClipboard();
    // An empty slot at the current one, the following channels one slot down; refused with a
    // message when slot 199 is used. One undo step.
    void InsertEmptySlot();
    // The current slot removed, the following channels one slot up. One undo step.
    void DeleteSlotShifting();

    // The actions, for the menus and the window's shortcuts.
    QAction* CopyRows = nullptr;   // Ctrl+Insert, Ctrl+Shift+C
    QAction* PasteRows = nullptr;  // Shift+Insert, Ctrl+Shift+V
    QAction* InsertSlot = nullptr; // Insert
    QAction* DeleteSlot = nullptr; // Shift+Delete

private:
    // Where pasted channels now show a number twice in their table: offers free numbers.
    void OfferFreeNumbers(const std::vector<int>& pasted);
    // A whole number from the user; nullopt when cancelled.
    std::optional<int> AskNumber(const QString& prompt, int value, int minimum, int maximum);

    TForm1& window_;
    std::vector<Channel> copied_; // the channel clipboard
    QMenu* menu_ = nullptr;
    QMenu* headerMenu_ = nullptr;
};
