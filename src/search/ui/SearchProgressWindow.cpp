#include "search/ui/SearchProgressWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/ui/Dialogs.h"
#include "search/FormulaSearch.h"

namespace karovi {

namespace {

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
    const int formulaLeft = std::max(76, caption->geometry().right() + 4);
    formulaLabel_ = Place(new QLabel(this), "透明标签2", formulaLeft, 6, 372 - formulaLeft, 24);
    progress_ = Place(new QProgressBar(this), "进度条1", 5, 35, 367, 24);
    progress_->setTextVisible(false);
    counterLabel_ = Place(new QLabel(this), "透明标签3", 24, 72, 176, 24);
    cancelButton_ = Place(new QPushButton(QStringLiteral("取消"), this), "按钮1", 296, 67, 80, 32);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("时钟1"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &SearchProgressWindow::refresh);
    connect(cancelButton_, &QPushButton::clicked, this, &SearchProgressWindow::askToStop);
}

SearchProgressWindow::~SearchProgressWindow() = default;

void SearchProgressWindow::follow(std::shared_ptr<const SearchSnapshot> snapshot, std::shared_ptr<SearchControl> control,
                                  int maximum)
{
    snapshot_ = std::move(snapshot);
    control_ = std::move(control);
    running_ = true;
    formulaLabel_->clear();
    counterLabel_->clear();
    progress_->setRange(0, std::max(maximum, 0));
    progress_->setValue(0);
    timer_->start();
    if (isMinimized())
        showNormal();
    show();
    raise();
}

void SearchProgressWindow::searchEnded()
{
    refresh();
    timer_->stop();
    running_ = false;
    close();
}

void SearchProgressWindow::refresh()
{
    if (!control_ || !snapshot_)
        return;
    // The worker fills the formulas before it begins the first; current() orders the reads.
    const int current = control_->current();
    if (current < 1 || current > static_cast<int>(snapshot_->formulas.size()))
        return;
    progress_->setValue(current);
    counterLabel_->setText(QString::fromStdString(ProgressCounterText(current, snapshot_->formulaCountText)));
    formulaLabel_->setText(QString::fromStdString(snapshot_->formulas[current - 1]));
}

void SearchProgressWindow::askToStop()
{
    if (!running_ || confirmStop())
        close();
}

void SearchProgressWindow::dismiss()
{
    if (running_ && control_)
        control_->requestStop();
    running_ = false;
    timer_->stop();
    close();
}

bool SearchProgressWindow::confirmStop()
{
    const bool yes = Dialogs::instance().question(this, QStringLiteral("计划搜索"), QStringLiteral("您确定停止搜索吗！"));
    // The search may have ended while the question was open; then there is nothing to stop.
    if (!running_)
        return true;
    if (!yes)
        return false;
    running_ = false;
    timer_->stop();
    if (control_)
        control_->requestStop();
    emit stopConfirmed();
    return true;
}

void SearchProgressWindow::closeEvent(QCloseEvent* event)
{
    if (running_ && !confirmStop()) {
        event->ignore();
        return;
    }
    timer_->stop();
    event->accept();
}

}  // namespace karovi
