#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace karovi {

class SearchControl;
struct SearchSnapshot;

// The 公式搜索 window: the formula being rated, a progress bar and the counter i/公式数, and a
// 取消 button. The search reports the formula it has come to, and the window's timer shows the
// latest twice a second; a stop needs the user's confirmation, and the window closes without a
// question when the search ends.
class SearchProgressWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SearchProgressWindow(QWidget* owner = nullptr);
    ~SearchProgressWindow() override;

    // Follows a new search of `maximum` formulas.
    void follow(std::shared_ptr<const SearchSnapshot> snapshot, std::shared_ptr<SearchControl> control, int maximum);
    // The search has begun rating formula i (1-based) of the snapshot, whose formulas it has
    // read by then; shown at the next tick.
    void formulaBegun(int formula);
    // The search has ended: show its last state and close without asking.
    void searchEnded();

    // The 取消 button and the window's close: ask, and on Yes stop the search and close.
    void askToStop();
    // The program is ending: stop the search and close without asking.
    void dismiss();

signals:
    void stopConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    // Asks the question; on Yes stops the search. True when the window may close.
    bool confirmStop();

    QLabel* m_formulaLabel;
    QLabel* m_counterLabel;
    QProgressBar* m_progress;
    QPushButton* m_cancelButton;
    QTimer* m_timer;
    std::shared_ptr<const SearchSnapshot> m_snapshot;
    std::shared_ptr<SearchControl> m_control;
    int m_formula = 0;  // the latest formula begun
    bool m_running = false;
};

}  // namespace karovi
