/*
 * Implements the 添加号码 dialog. The constructor lays out the two fields and the default button at
 * fixed positions, proposes the period after the newest draw and puts the focus on the digits.
 * addDraw checks both texts against the current rows, warns and focuses the field at fault, asks
 * for confirmation, then appends, re-sorts and emits drawAdded.
 */
#include "shell/ui/AddDrawWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PeriodText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "shell/DrawEntry.h"
#include "shell/ui/AppState.h"

namespace karovi {

namespace {
// Title of the warning and confirmation boxes, distinct from the window's own title.
const QString kTitle = QStringLiteral("添加开奖");
}

AddDrawWindow::AddDrawWindow(AppState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("添加号码"));
    setWindowTitle(QStringLiteral("添加号码"));
    setFixedSize(232, 104);

    auto* periodLabel = new QLabel(QStringLiteral("期数"), this);
    periodLabel->setObjectName(QStringLiteral("标签1"));
    periodLabel->setGeometry(8, 16, 32, 20);
    m_period = new QLineEdit(this);
    m_period->setObjectName(QStringLiteral("编辑框1"));
    m_period->setGeometry(40, 17, 96, 20);

    auto* digitsLabel = new QLabel(QStringLiteral("码数"), this);
    digitsLabel->setObjectName(QStringLiteral("标签2"));
    digitsLabel->setGeometry(8, 48, 32, 20);
    m_digits = new QLineEdit(this);
    m_digits->setObjectName(QStringLiteral("编辑框2"));
    m_digits->setGeometry(40, 48, 96, 20);

    auto* add = new QPushButton(QStringLiteral("添加号码"), this);
    add->setObjectName(QStringLiteral("按钮1"));
    add->setGeometry(144, 24, 80, 32);
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, [this] { addDraw(); });

    // Row 0 is the newest draw, because each addition re-sorts the list newest first.
    m_period->setText(QString::fromStdString(NextPeriod(m_state.drawList().period(0))));
    m_digits->setFocus();
}

bool AddDrawWindow::addDraw()
{
    std::string period = m_period->text().toStdString();
    std::string digits = m_digits->text().toStdString();
    Dialogs& dialogs = Dialogs::instance();

    DrawListModel& list = m_state.drawList();
    if (DrawEntryProblem problem = CheckDrawEntry(period, digits, list.rows()); problem != DrawEntryProblem::None) {
        dialogs.notice(this, kTitle, ToQString(DrawEntryMessage(problem)), Dialogs::Icon::Warning);
        (problem == DrawEntryProblem::Digits ? m_digits : m_period)->setFocus();
        return false;
    }
    if (!dialogs.question(this, kTitle, QStringLiteral("确定添加号码？")))
        return false;

    // The fields keep their text after an addition.
    list.append({std::move(period), std::move(digits)});
    list.sortNewestFirst();
    emit drawAdded();
    return true;
}

}  // namespace karovi
