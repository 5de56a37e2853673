#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "platform/ui/Dialogs.h"

namespace karovi {
namespace {

// The texts of the buttons of the message box that opens next, read while it is open; the box
// is then answered with `answer`.
class OpenBox {
public:
    explicit OpenBox(QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The mnemonic goes: "是(&Y)" reads 是.
            static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$|&"));
            for (QAbstractButton* button : box->buttons())
                texts << button->text().remove(mnemonic);
            texts.sort();
            box->button(answer)->click();
        });
    }

    QStringList texts;
};

// The real boxes carry Qt's own Chinese button texts, which the program's start installs (as
// the GUI tests' main does).
TEST(WidgetDialogs, StandardButtonsSpeakChinese)
{
    WidgetDialogs dialogs;

    OpenBox question(QMessageBox::No);
    EXPECT_FALSE(dialogs.question(nullptr, QStringLiteral("退出程序"), QStringLiteral("您确定退出程序？")));
    EXPECT_EQ(question.texts, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));

    OpenBox notice(QMessageBox::Ok);
    dialogs.notice(nullptr, QStringLiteral("添加开奖"), QStringLiteral("号码没有添加。"), Dialogs::Icon::Warning);
    EXPECT_EQ(notice.texts, QStringList{QStringLiteral("确定")});
}

}  // namespace
}  // namespace karovi
