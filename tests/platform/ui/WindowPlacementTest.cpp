/*
 * Checks where PresentWindow places a window: over its owner, over the shown main window, at an
 * offset from the screen's available top-left, inside the screen, or at the screen's centre. SetUp
 * shows a 400 by 300 main window at (100, 80) before each test, and centring is checked on frame
 * centres with a little slack.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/WindowPlacement.h"

namespace karovi {
namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main.resize(400, 300);
        m_main.move(100, 80);
        m_main.show();
    }

    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Centred, give or take the frame, which a window has only once it shows.
    static void ExpectCentredOn(const QWidget& window, QPoint centre)
    {
        // Manhattan length sums the x and y offsets, so a frame centre up to 8 pixels off in total
        // still counts as centred.
        EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(), 8)
            << window.x() << "," << window.y() << " for the centre " << centre.x() << "," << centre.y();
    }

    QMainWindow m_main;
};

TEST_F(WindowPlacementTest, WindowsOpenCentredOverTheirOwnerOrTheMainWindow)
{
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(420, 300, 300, 200);
    owner.show();
    // owner is a top-level window of its own; owned is a Qt::Window child of it and is expected
    // centred over owner, not over m_main.
    QWidget owned(&owner, Qt::Window);
    owned.resize(100, 60);
    PresentWindow(&owned);
    ExpectCentredOn(owned, owner.frameGeometry().center());

    QWidget unowned(nullptr, Qt::Window);
    unowned.resize(120, 80);
    PresentWindow(&unowned);
    ExpectCentredOn(unowned, m_main.frameGeometry().center());

    // A window never given a size is centred with the size its contents give it.
    QWidget sized(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(&sized);
    auto* content = new QWidget;
    content->setFixedSize(150, 90);
    layout->addWidget(content);
    PresentWindow(&sized);
    // The layout's hint is the 150 by 90 content plus its margins, and the window is expected to
    // take exactly that size before it is centred.
    EXPECT_EQ(sized.size(), layout->sizeHint());
    ExpectCentredOn(sized, m_main.frameGeometry().center());
}

TEST_F(WindowPlacementTest, AWindowWithAPlaceOfItsOwnOpensThere)
{
    QWidget window(&m_main, Qt::Window);
    window.resize(273, 302);
    PresentWindow(&window, QPoint(50, 50));
    // The offset is counted from the available area's top-left and applies to the frame, not to
    // the client position.
    EXPECT_EQ(window.frameGeometry().topLeft(), Screen().topLeft() + QPoint(50, 50));
}

TEST_F(WindowPlacementTest, WindowsStayInsideTheScreen)
{
    // With the main window near the bottom-right corner, a 300 by 200 window centred on it would
    // run off the screen.
    m_main.move(Screen().right() - 150, Screen().bottom() - 100);
    QWidget window(nullptr, Qt::Window);
    window.resize(300, 200);
    PresentWindow(&window);
    EXPECT_TRUE(Screen().contains(window.frameGeometry())) << window.x() << "," << window.y();

    QWidget huge(nullptr, Qt::Window);
    huge.resize(Screen().width() + 200, Screen().height() + 100);
    PresentWindow(&huge);
    // Wider and taller than the screen, it cannot fit either way and is expected pinned at the
    // top-left.
    EXPECT_EQ(huge.frameGeometry().topLeft(), Screen().topLeft());
}

TEST_F(WindowPlacementTest, AShowingWindowStaysWhereTheUserPutIt)
{
    QWidget window(nullptr, Qt::Window);
    window.resize(100, 60);
    PresentWindow(&window);
    window.move(5, 7);
    PresentWindow(&window);
    EXPECT_EQ(window.pos(), QPoint(5, 7));

    // Closed and opened again, it is placed afresh.
    window.close();
    PresentWindow(&window);
    ExpectCentredOn(window, m_main.frameGeometry().center());
}

TEST_F(WindowPlacementTest, WithoutAMainWindowOnScreenAWindowOpensInTheScreensCentre)
{
    m_main.hide();
    QWidget window(nullptr, Qt::Window);
    window.resize(100, 60);
    PresentWindow(&window);
    ExpectCentredOn(window, Screen().center());
}

}  // namespace
}  // namespace karovi
