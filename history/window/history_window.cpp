#include "history/window/history_window.h"

#include "language/language.h"
#include "ui/message_box.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

using verimo::history::Entry;

namespace {

const char* const windowName = "历史记录窗口";

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// An expression or a result of the file as the display shows it.
QString shown(const std::string& s) {
    return shownText(fromUtf8(s));
}

// The stored angle mode in the window's language.
QString angleModeName(const std::string& mode) {
    if (mode == "弧度制")
        //: Angle mode of an entry: its trigonometric functions read radians.
        return HistoryWindow::tr("弧度制");
    //: Angle mode of an entry: its trigonometric functions read degrees.
    return HistoryWindow::tr("角度制");
}

// The time of an entry as the user's local time, for the line's tooltip.
QString localTime(const Entry& e) {
    QDateTime t = QDateTime::fromString(fromUtf8(e.time), Qt::ISODateWithMs);
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                       : fromUtf8(e.time);
}

QListWidgetItem* itemOf(const Entry& e) {
    auto* item = new QListWidgetItem(HistoryWindow::lineOf(e));
    const QString expression = shown(e.expression), result = shown(e.result);
    // Screen readers say the line in words rather than reading out "=".
    //: What a screen reader says for a line: "expression %1 equals %2".
    item->setData(Qt::AccessibleTextRole,
                  HistoryWindow::tr("算式 %1 等于 %2").arg(expression, result));
    //: A line's tooltip: %1 the local time of the calculation, %2 its angle mode.
    const QString when = HistoryWindow::tr("%1，%2").arg(localTime(e), angleModeName(e.angleMode));
    item->setData(Qt::AccessibleDescriptionRole, when);
    item->setToolTip(when);
    return item;
}

// The window's actions: caption (also the action's name), the key that also
// runs it in the list, what it does.
struct ActionRow {
    const char* caption;
    QKeySequence::StandardKey key; // UnknownKey: none
    void (HistoryWindow::*run)();
};

const ActionRow actionRows[] = {
    //: Puts the line's result into the display.
    {QT_TRANSLATE_NOOP("HistoryWindow", "使用结果"), QKeySequence::UnknownKey,
     &HistoryWindow::useResult},
    //: Copies the selected lines.
    {QT_TRANSLATE_NOOP("HistoryWindow", "复制"), QKeySequence::Copy, &HistoryWindow::copySelected},
    //: Deletes the selected lines from the history.
    {QT_TRANSLATE_NOOP("HistoryWindow", "删除"), QKeySequence::Delete,
     &HistoryWindow::deleteSelected},
    //: Deletes the whole history.
    {QT_TRANSLATE_NOOP("HistoryWindow", "清除全部"), QKeySequence::UnknownKey,
     &HistoryWindow::clearAll},
};

} // namespace

QString HistoryWindow::lineOf(const Entry& e) {
    return shown(e.expression) + QStringLiteral(" = ") + shown(e.result);
}

HistoryWindow::HistoryWindow(verimo::history::History& history,
                             std::function<void(const QString&)> use, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint),
      history_(history), use_(std::move(use)), list_(new QListWidget(this)) {
    setObjectName(QString::fromUtf8(windowName));
    //: The title of the window listing the past calculations ("History").
    setWindowTitle(tr("历史记录"));
    setAccessibleName(tr("历史记录"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(320, 400);

    list_->setObjectName(QStringLiteral("列表_历史记录"));
    //: What screen readers call the list of past calculations.
    list_->setAccessibleName(tr("历史记录列表"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(list_);

    // A double-click and Enter (see eventFilter) use the line's expression.
    connect(list_, &QListWidget::doubleClicked, this, [this] { useExpression(); });
    list_->installEventFilter(this);
    for (const ActionRow& row : actionRows) {
        auto* action = new QAction(tr(row.caption), this);
        action->setObjectName(QString::fromUtf8(row.caption));
        connect(action, &QAction::triggered, this, [this, run = row.run] { (this->*run)(); });
        addAction(action);
    }
    connect(list_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        //: What screen readers call the list's context menu.
        menu.setAccessibleName(tr("历史记录菜单"));
        const bool selected = !list_->selectedItems().isEmpty();
        for (QAction* action : actions()) {
            const bool all = action->objectName() == QStringLiteral("清除全部");
            action->setEnabled(all ? list_->count() > 0 : selected);
            menu.addAction(action);
        }
        menu.exec(list_->viewport()->mapToGlobal(at));
        for (QAction* action : actions())
            action->setEnabled(true);
    });

    listener_ = history_.addListener([this] { follow(); });
    refill();
}

HistoryWindow::~HistoryWindow() {
    history_.removeListener(listener_);
}

// The list's keys come here before the list's own handling, which would copy
// only the current line and take Enter for itself.
bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        useExpression();
        return true;
    }
    for (const ActionRow& row : actionRows) {
        if (row.key != QKeySequence::UnknownKey && key->matches(row.key)) {
            (this->*row.run)();
            return true;
        }
    }
    return false;
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window, as it does the contact window.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HistoryWindow::refill() {
    const int current = list_->currentRow();
    list_->clear();
    for (const Entry& e : history_.entries())
        list_->addItem(itemOf(e));
    if (list_->count() == 0)
        return;
    list_->setCurrentRow(current >= 0 ? std::min(current, list_->count() - 1) : list_->count() - 1);
    if (current < 0)
        list_->scrollToBottom();
}

// After a change of the history: a new result is added at the bottom and
// scrolled into view (the oldest line going when the history is full);
// anything else rebuilds the list.
void HistoryWindow::follow() {
    const auto& entries = history_.entries();
    const int count = list_->count();
    const auto shows = [&](int row, std::size_t entry) {
        return row >= 0 && row < count && entry < entries.size() &&
               list_->item(row)->text() == lineOf(entries[entry]);
    };
    const std::size_t n = entries.size();
    const bool added = n == std::size_t(count) + 1 && (count == 0 || shows(count - 1, n - 2));
    const bool addedAndDropped =
        count > 1 && n == std::size_t(count) && shows(1, 0) && shows(count - 1, n - 2);
    if (!added && !addedAndDropped) {
        refill();
        return;
    }
    if (addedAndDropped)
        delete list_->takeItem(0);
    list_->addItem(itemOf(entries.back()));
    list_->setCurrentRow(list_->count() - 1);
    list_->scrollToBottom();
}

std::vector<std::size_t> HistoryWindow::selectedPositions() const {
    std::vector<std::size_t> rows;
    for (QListWidgetItem* item : list_->selectedItems())
        rows.push_back(std::size_t(list_->row(item)));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void HistoryWindow::useExpression() {
    const int row = list_->currentRow();
    const auto& entries = history_.entries();
    if (row >= 0 && std::size_t(row) < entries.size())
        use_(shown(entries[std::size_t(row)].expression));
}

void HistoryWindow::useResult() {
    const int row = list_->currentRow();
    const auto& entries = history_.entries();
    if (row >= 0 && std::size_t(row) < entries.size())
        use_(shown(entries[std::size_t(row)].result));
}

void HistoryWindow::copySelected() {
    QStringList lines;
    for (std::size_t row : selectedPositions())
        lines << list_->item(int(row))->text();
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

void HistoryWindow::deleteSelected() {
    const auto rows = selectedPositions();
    if (rows.empty())
        return;
    const int next = int(rows.front());
    history_.remove(rows);
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(next, list_->count() - 1));
}

void HistoryWindow::clearAll() {
    if (list_->count() == 0)
        return;
    const auto answer = showMessageBox({.caption = tr("历史记录"),
                                        //: Asked before the whole history is deleted.
                                        .text = tr("确定要清除全部历史记录吗？"),
                                        .icon = QMessageBox::Question,
                                        .buttons = QMessageBox::Yes | QMessageBox::No,
                                        .owner = this});
    if (answer == QMessageBox::Yes)
        history_.clear();
}

HistoryWindow* openHistoryWindow(verimo::history::History& history,
                                 std::function<void(const QString&)> use, QWidget* owner) {
    auto* window = owner ? owner->findChild<HistoryWindow*>(QString::fromUtf8(windowName),
                                                            Qt::FindDirectChildrenOnly)
                         : nullptr;
    if (!window) {
        window = new HistoryWindow(history, std::move(use), owner);
        if (owner) {
            // Beside the calculator, on its right where the screen has room,
            // else on its left.
            const QRect calculator = owner->frameGeometry();
            QPoint at = calculator.topRight() + QPoint(8, 0);
            if (const QScreen* screen = owner->screen()) {
                const QRect room = screen->availableGeometry();
                if (at.x() + window->width() > room.right())
                    at.setX(std::max(room.left(), calculator.left() - 8 - window->width()));
            }
            window->move(at);
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
