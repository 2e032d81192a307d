#pragma once
// Recall from the history with the arrow keys in the display: Up puts the
// expression of the previous entry into the display, each further Up one
// further back, Down one forward, and Down past the newest brings back the
// text (and the entry flags) the display held before the first Up. Any other
// change of the display ends the recall; the next Up starts again from the
// newest entry. With an empty history the two keys do nothing.

#include "ui/state.h"

#include <QObject>
#include <QString>

class DisplayModel;
namespace verimo::history {
class History;
}

class HistoryRecall : public QObject {
public:
    HistoryRecall(DisplayModel& display, verimo::history::History& history, QObject* parent);

    void previous();
    void next();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool recalling() const;

    DisplayModel& display_;
    verimo::history::History& history_;
    // The entry shown, counted from the oldest; the text put in, to tell
    // whether the display still shows it.
    std::size_t position_ = 0;
    QString shown_;
    bool active_ = false;
    // What the display held before the first Up.
    QString savedText_;
    int savedCaret_ = 0;
    GlobalState savedFlags_;
};

// Installs the recall on the display.
void bindHistoryRecall(DisplayModel& display, verimo::history::History& history);
