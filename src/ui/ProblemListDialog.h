#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A list of problems too long for a message box (a CSV channel list, a hand-edited file): the
// introduction above, every problem in a scrollable text the user can select, a button that
// copies the whole list, and OK. The window can be resized and opens no larger than the screen.
class ProblemListDialog : public QDialog {
    Q_OBJECT
public:
    ProblemListDialog(const QString& title, const QString& introduction,
                      const QStringList& problems, QWidget* parent = nullptr);

    // The introduction and the problems, one a line: what "Копировать" puts on the clipboard.
    QString Text() const;
    QPlainTextEdit* List() const { return list_; }
    QPushButton* CopyButton() const { return copy_; }

private:
    QString introduction_;
    QPlainTextEdit* list_ = nullptr;
    QPushButton* copy_ = nullptr;
};
