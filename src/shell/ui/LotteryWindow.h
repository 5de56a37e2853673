#pragma once

#include <QWidget>

namespace karovi {

// The window 彩种选择: one button per lottery. It stays open after a click; the user closes it.
class LotteryWindow final : public QWidget {
    Q_OBJECT
public:
    // With an owner the window is a separate top-level window that closes with its owner.
    explicit LotteryWindow(QWidget* owner = nullptr);

signals:
    // The button of lottery `index` (0..6, the item of 组合框_开奖) was clicked.
    void lotteryChosen(int index);
};

}  // namespace karovi
