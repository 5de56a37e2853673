#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

#include "support/ui/ProgramTest.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {
namespace {

class ThreeStarFilterOpeningTest : public test::ProgramTest {
protected:
    // The three-star windows on screen, the newest last.
    static QList<QPointer<ThreeStarFilterWindow>> shown()
    {
        QList<QPointer<ThreeStarFilterWindow>> windows;
        for (ThreeStarFilterWindow* filter : openWindows<ThreeStarFilterWindow>())
            windows << filter;
        return windows;
    }
};

TEST_F(ThreeStarFilterOpeningTest, ToolbarOwnsItsWindowTheRollUpMenuDoesNotAndBothCloseWithTheProgram)
{
    window().onToolbarButton(4);
    ASSERT_EQ(shown().size(), 1);
    QPointer<ThreeStarFilterWindow> owned = shown().front();
    EXPECT_EQ(owned->parentWidget(), &window());
    EXPECT_EQ(owned->windowTitle(), QStringLiteral("Karovi-三星缩水工具  "));
    owned->findChild<QCheckBox*>(QStringLiteral("选择框93"))->setChecked(true);

    window().onRollUpMenuItem(11, 0);
    ASSERT_EQ(shown().size(), 2);
    QPointer<ThreeStarFilterWindow> free = shown().front() == owned ? shown().back() : shown().front();
    EXPECT_EQ(free->parentWidget(), nullptr);
    // Each opening starts from the form.
    EXPECT_FALSE(free->findChild<QCheckBox*>(QStringLiteral("选择框93"))->isChecked());

    // Closing the program during a run closes both windows.
    free->startFilter();
    owned->startFilter();
    window().closeForGood();
    EXPECT_TRUE(shown().isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(free.isNull());
    EXPECT_TRUE(owned.isNull());
}

}  // namespace
}  // namespace karovi
