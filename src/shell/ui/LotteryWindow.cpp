/*
 * Places one push button per lottery at fixed spots in a fixed-size window; each click emits
 * lotteryChosen with that button's zero-based index.
 */
#include "shell/ui/LotteryWindow.h"
#include "platform/ui/QtText.h"

#include <QPushButton>

#include "common/Lottery.h"

namespace karovi {

LotteryWindow::LotteryWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("彩种选择"));
    setWindowTitle(QStringLiteral("彩种选择"));
    setFixedSize(506, 156);

    // Seven spots, four in the top row and three below; 按钮1 gets index 0.
    static constexpr QPoint kPlaces[kLotteryCount] = {{8, 16},  {128, 16}, {248, 16}, {376, 16},
                                                      {8, 72},  {128, 72}, {248, 72}};
    for (int i = 0; i < kLotteryCount; ++i) {
        auto* button = new QPushButton(ToQString(kLotteryButtonCaptions[i]), this);
        button->setObjectName(QStringLiteral("按钮%1").arg(i + 1));
        button->setGeometry(QRect(kPlaces[i], QSize(112, 40)));
        connect(button, &QPushButton::clicked, this, [this, i] { emit lotteryChosen(i); });
    }
}

}  // namespace karovi
