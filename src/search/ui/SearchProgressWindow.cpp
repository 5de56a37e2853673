/*
 * Shows a running formula search in a small fixed-size window and lets the user stop it. follow
 * binds the window to a search's snapshot and control and starts a half-second timer; formulaBegun
 * only records the latest formula number, and refresh draws that number into the bar, counter and
 * label on each tick. A stop goes through confirmStop, which asks the user, requests the stop on
 * the shared control and emits stopConfirmed. closeEvent sends every close made while running
 * through that question, so searchEnded and dismiss clear m_running before calling close.
 */
#include "search/ui/SearchProgressWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "search/FormulaSearch.h"

namespace karovi {

namespace {

// Names a child widget and fixes its position and size, returning it so creation and placement fit
// in one expression.
template <class W>
W* Place(W* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

}  // namespace

SearchProgressWindow::SearchProgressWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("公式搜索窗口"));
    setWindowTitle(QStringLiteral("公式搜索"));
    setFixedSize(386, 136);
    Place(new QGroupBox(this), "分组框1", 3, -1, 373, 65);
    auto* caption = Place(new QLabel(QStringLiteral("当前公式："), this), "透明标签1", 8, 8, 64, 24);
    // Fonts wider than the one the layout was drawn for must not clip the caption.
    caption->resize(std::max(64, caption->sizeHint().width()), 24);
    // The formula label starts 4 pixels right of the caption, but never left of 76.
    const int formulaLeft = std::max(76, caption->geometry().right() + 4);
    m_formulaLabel = Place(new QLabel(this), "透明标签2", formulaLeft, 6, 372 - formulaLeft, 24);
    m_progress = Place(new QProgressBar(this), "进度条1", 5, 35, 367, 24);
    m_progress->setTextVisible(false);
    m_counterLabel = Place(new QLabel(this), "透明标签3", 24, 72, 176, 24);
    m_cancelButton = Place(new QPushButton(QStringLiteral("取消"), this), "按钮1", 296, 67, 80, 32);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("时钟1"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &SearchProgressWindow::refresh);
    connect(m_cancelButton, &QPushButton::clicked, this, &SearchProgressWindow::askToStop);
}

SearchProgressWindow::~SearchProgressWindow() = default;

void SearchProgressWindow::follow(std::shared_ptr<const SearchSnapshot> snapshot, std::shared_ptr<SearchControl> control,
                                  int maximum)
{
    m_snapshot = std::move(snapshot);
    m_control = std::move(control);
    m_formula = 0;
    m_running = true;
    m_formulaLabel->clear();
    m_counterLabel->clear();
    // A negative maximum becomes 0, so the range is never inverted.
    m_progress->setRange(0, std::max(maximum, 0));
    m_progress->setValue(0);
    m_timer->start();
    PresentWindow(this);
}

// Only the number is stored; painting waits for the timer tick, so frequent reports cost the
// window nothing.
void SearchProgressWindow::formulaBegun(int formula) { m_formula = formula; }

void SearchProgressWindow::searchEnded()
{
    // Refreshing first shows the last reported formula; clearing m_running before close lets
    // closeEvent pass without the question.
    refresh();
    m_timer->stop();
    m_running = false;
    close();
}

void SearchProgressWindow::refresh()
{
    // Before the first report, or for a number outside the snapshot's formulas, nothing is drawn;
    // this keeps the 1-based index below in range.
    if (!m_snapshot || m_formula < 1 || m_formula > static_cast<int>(m_snapshot->formulas.size()))
        return;
    m_progress->setValue(m_formula);
    m_counterLabel->setText(QString::fromStdString(ProgressCounterText(m_formula, m_snapshot->formulaCountText)));
    m_formulaLabel->setText(QString::fromStdString(m_snapshot->formulas[m_formula - 1]));
}

void SearchProgressWindow::askToStop()
{
    // With no search running the window closes at once; otherwise it closes only after a Yes, and
    // that close passes closeEvent because confirmStop has cleared m_running.
    if (!m_running || confirmStop())
        close();
}

void SearchProgressWindow::dismiss()
{
    if (m_running && m_control)
        m_control->requestStop();
    m_running = false;
    m_timer->stop();
    close();
}

bool SearchProgressWindow::confirmStop()
{
    const bool yes = Dialogs::instance().question(this, QStringLiteral("计划搜索"), QStringLiteral("您确定停止搜索吗！"));
    // The search may have ended while the question was open; then there is nothing to stop.
    if (!m_running)
        return true;
    if (!yes)
        return false;
    // Clearing m_running before the caller's close keeps closeEvent from asking a second time.
    m_running = false;
    m_timer->stop();
    if (m_control)
        m_control->requestStop();
    emit stopConfirmed();
    return true;
}

void SearchProgressWindow::closeEvent(QCloseEvent* event)
{
    if (m_running && !confirmStop()) {
        event->ignore();
        return;
    }
    m_timer->stop();
    event->accept();
}

}  // namespace karovi
