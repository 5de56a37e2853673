#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "support/ui/ShippedFont.h"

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

// A window frame shows the title beside its icon and its three buttons. Measured under openbox
// with the shipped font, the whole title shows once the frame is at least 110 pixels wider than
// the title in bold; narrower boxes showed "保…" or only "…".
constexpr int kFrameBesideTitle = 110;

TEST(WidgetDialogs, BoxesAreWideEnoughForTheirTitles)
{
    ASSERT_FALSE(test::ShippedFontFamily().isEmpty()) << "fonts-wqy-microhei is not installed";
    const struct {
        const char* title;
        const char* text;
        Dialogs::Icon icon;
    } boxes[] = {
        {"保存设置", "保存成功！", Dialogs::Icon::Information},
        {"信息：", "复制成功！", Dialogs::Icon::None},
        {"提示", "复制成功", Dialogs::Icon::Information},
        {"发现新版本", "有新版本确定更新吗？", Dialogs::Icon::Question},
        {"Karovi|二星三星交集|转换工具", "没有可复制的内容！", Dialogs::Icon::None},
    };
    WidgetDialogs dialogs;
    for (const test::FontCase& font : test::kFontCases) {
        const test::ApplicationFont applied(font);
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(font.name) + " " + b.title);
            const QString title = QString::fromUtf8(b.title);
            int width = 0;
            QString shownTitle;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                width = box->width();
                shownTitle = box->windowTitle();
                box->buttons().front()->click();
            });
            if (b.icon == Dialogs::Icon::Question) {
                dialogs.question(nullptr, title, QString::fromUtf8(b.text));
            } else {
                dialogs.notice(nullptr, title, QString::fromUtf8(b.text), b.icon);
            }
            QFont bold = QApplication::font();
            bold.setBold(true);
            EXPECT_EQ(shownTitle, title);
            EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + kFrameBesideTitle);
        }
    }
}

}  // namespace
}  // namespace karovi
