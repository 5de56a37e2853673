#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "support/ui/ProgramTest.h"
#include "tools2/ui/TwoStarFilterWindow.h"

namespace karovi {
namespace {

class TwoStarFilterOpeningTest : public test::ProgramTest {
protected:
    static QList<TwoStarFilterWindow*> OpenWindows() { return openWindows<TwoStarFilterWindow>(); }
};

TEST_F(TwoStarFilterOpeningTest, ToolbarOpensAnOwnedWindowRollUpAFreeOneBothCloseWithTheProgram)
{
    window().onToolbarButton(6);
    ASSERT_EQ(OpenWindows().size(), 1);
    QPointer<TwoStarFilterWindow> owned = OpenWindows().front();
    EXPECT_EQ(owned->parentWidget(), &window());
    owned->findChild<QLineEdit*>(QStringLiteral("编辑框过滤1"))->setText(QStringLiteral("5"));

    window().onRollUpMenuItem(11, 1);
    ASSERT_EQ(OpenWindows().size(), 2);
    QPointer<TwoStarFilterWindow> free = OpenWindows().front() == owned ? OpenWindows().back() : OpenWindows().front();
    EXPECT_EQ(free->parentWidget(), nullptr);
    // Every opening starts from the form.
    EXPECT_TRUE(free->findChild<QLineEdit*>(QStringLiteral("编辑框过滤1"))->text().isEmpty());

    window().closeForGood();
    EXPECT_TRUE(OpenWindows().isEmpty());
}

}  // namespace
}  // namespace karovi
