#pragma once
// The history window "历史记录": a small non-modal window beside the
// calculator listing every kept result as "expression = result", newest at the
// bottom. Enter or a double-click puts a line's expression into the display;
// its context menu puts the result there, copies lines, deletes them or clears
// the whole history (after asking). It follows new results while it is open.

#include "history/history.h"

#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // use puts a text into the calculator's display. owner: the window this
    // one belongs to and closes with.
    HistoryWindow(verimo::history::History& history, std::function<void(const QString&)> use,
                  QWidget* owner);
    ~HistoryWindow() override;

    QListWidget* list() const { return list_; }

    // The actions of the window, on the current line or the selected lines.
    void useExpression();
    void useResult();
    void copySelected();
    void deleteSelected();
    void clearAll();

    // The line shown for an entry.
    static QString lineOf(const verimo::history::Entry& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void follow();
    std::vector<std::size_t> selectedPositions() const;

    verimo::history::History& history_;
    std::function<void(const QString&)> use_;
    QListWidget* list_;
    int listener_;
};

// Opens the history window of owner, or brings the open one to the front.
HistoryWindow* openHistoryWindow(verimo::history::History& history,
                                 std::function<void(const QString&)> use, QWidget* owner);
