/*
 * Keeps two labels showing the newest draw's period and digits, and refreshes them whenever the
 * list reports a change.
 */
#include "shell/ui/NewestDrawStatus.h"

#include <QLabel>

#include "shell/ui/DrawListModel.h"

namespace karovi {

void ShowNewestDraw(const DrawListModel& list, QLabel* period, QLabel* digits)
{
    auto show = [&list, period, digits] {
        period->setText(QString::fromStdString(list.period(0)));
        digits->setText(QString::fromStdString(list.digits(0)));
    };
    list.whenChanged(period, show);
    // Fills the labels at once rather than leaving them until the list's first change.
    show();
}

}  // namespace karovi
