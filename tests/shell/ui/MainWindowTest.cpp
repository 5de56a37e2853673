/*
 * Drives the main window inside the ShellTest fixture, whose scripted dialogs answer message boxes
 * and whose launcher only records what it is asked to start or open. The tests call the window's
 * slots directly: roll-up menu items, toolbar buttons, and the exit and site menus. They check the
 * tab pages brought forward, the toolWindowRequested signals with their owner argument, the
 * recorded dialog texts, and the layout before and after a resize. Values of karovi.ini are
 * written through QSettings before the slot runs. A separate test builds its own window over a
 * temporary folder to see the advert band.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <utility>

#include "ShellTest.h"
#include "common/PlayTable.h"
#include "platform/ui/AppConfig.h"
#include "shell/RollUpMenu.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PlayPanel.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

using enum MainWindow::StatusPart;

// The status-bar parts at their designed widths; only the banner gives way to the window.
constexpr std::pair<MainWindow::StatusPart, int> kStatusWidths[MainWindow::kStatusParts] = {
    {Banner, 320},  {PeriodCaption, 30}, {NewestPeriod, 70}, {DigitsCaption, 30}, {NewestDigits, 40},
    {Greeting, 160}, {Spare, 0},         {NextPeriod, 150},  {TimeLeft, 50},
};

// The frame with the shell's draw list column in it.
class MainWindowFrameTest : public test::ShellTest {
protected:
    // The window is shown so that visibility checks after close() and the geometry measured by
    // Place apply to a window on screen; ShellTest::SetUp has already built the shell controller
    // over it.
    void SetUp() override
    {
        ShellTest::SetUp();
        window().show();
    }

    // Looks up a nested QTabWidget by object name, converted from UTF-8 since the names are
    // Chinese.
    QTabWidget* tabs(const char* name) { return window().findChild<QTabWidget*>(QString::fromUtf8(name)); }

    // Writes a value of karovi.ini; nullptr takes the key out.
    void setIni(const char* key, const char* value)
    {
        // The QSettings object syncs to the file when it goes out of scope at the end of this
        // call, so the value is on disk before the test calls the window.
        QSettings ini(config().iniPath(), QSettings::IniFormat);
        if (value)
            ini.setValue(QString::fromUtf8(key), QString::fromUtf8(value));
        else
            ini.remove(QString::fromUtf8(key));
    }
};

TEST_F(MainWindowFrameTest, RollUpItemsSelectTheirPages)
{
    // Each case names a roll-up group and item, the main tab page it must bring forward, and the
    // inner tab widget and page it must show.
    const struct {
        int group, item, mainPage;
        const char* inner;
        int innerPage;
    } cases[] = {
        {4, 4, 4, "选择夹_后二1", 0},   // 后二合尾
        {4, 0, 3, "选择夹_后二", 7},    // 后二复式
        {10, 2, 4, "选择夹_后二1", 3},  // 二星综合: the 二星 favourites
        {10, 3, 2, "选择夹_后三", 5},   // 三星综合
        {10, 0, 7, "选择夹_个1", 5},    // 五星
        {6, 2, 7, "选择夹_个1", 0},     // 千位单双
        {6, 1, 6, "选择夹_个", 10},     // 千位大小
        {0, 4, 0, "选择夹_前三", 4},
        {9, 0, 6, "选择夹_个", 0},
    };
    // The main tabs are reset to page 8 before each item, so a page left over from the previous
    // case cannot pass the check by accident.
    for (const auto& c : cases) {
        window().mainTabs()->setCurrentIndex(8);
        window().onRollUpMenuItem(c.group, c.item);
        EXPECT_EQ(window().mainTabs()->currentIndex(), c.mainPage) << c.group << "," << c.item;
        EXPECT_EQ(tabs(c.inner)->currentIndex(), c.innerPage) << c.group << "," << c.item;
    }
}

TEST_F(MainWindowFrameTest, PairsTheMenuDoesNotListSelectNothing)
{
    window().mainTabs()->setCurrentIndex(5);
    // Pairs past the listed groups or items, and negative indexes, must be ignored: the current
    // page stays at 5 and no tool window is requested.
    const std::pair<int, int> unlisted[] = {{5, 3}, {10, 4}, {12, 0}, {-1, 0}, {0, -1}, {4, 7}};
    QSignalSpy tools(&window(), &MainWindow::toolWindowRequested);
    for (auto [group, item] : unlisted)
        window().onRollUpMenuItem(group, item);
    EXPECT_EQ(window().mainTabs()->currentIndex(), 5);
    EXPECT_EQ(tools.count(), 0);
}

TEST_F(MainWindowFrameTest, ToolGroupOpensTheFiveToolWindows)
{
    QSignalSpy tools(&window(), &MainWindow::toolWindowRequested);
    // Group 11 is the tool group; its five items are expected to request tools in menu order, from
    // ThreeStarFilter first to GroupSendSettings last.
    for (int item = 0; item < 5; ++item)
        window().onRollUpMenuItem(11, item);
    ASSERT_EQ(tools.count(), 5);
    EXPECT_EQ(tools.at(0).at(0).value<ToolWindow>(), ToolWindow::ThreeStarFilter);
    EXPECT_EQ(tools.at(4).at(0).value<ToolWindow>(), ToolWindow::GroupSendSettings);
    // Tools opened from the menu carry no owner: the second signal argument is nullptr for every
    // request.
    for (const QList<QVariant>& request : tools)
        EXPECT_EQ(request.at(1).value<QWidget*>(), nullptr);
}

TEST_F(MainWindowFrameTest, ToolbarOwnsOnlyTheFilterWindows)
{
    // Button indexes are even because separators sit at the odd action indexes; owned marks the
    // tools for which the window passes itself as owner.
    const struct {
        int button;
        ToolWindow tool;
        bool owned;
    } cases[] = {
        {4, ToolWindow::ThreeStarFilter, true},     {6, ToolWindow::TwoStarFilter, true},
        {8, ToolWindow::ListConversion, false},     {10, ToolWindow::DoublingCalculator, false},
        {16, ToolWindow::GroupSendSettings, false},
    };
    for (const auto& c : cases) {
        QSignalSpy tools(&window(), &MainWindow::toolWindowRequested);
        window().onToolbarButton(c.button);
        ASSERT_EQ(tools.count(), 1) << c.button;
        EXPECT_EQ(tools.at(0).at(0).value<ToolWindow>(), c.tool);
        EXPECT_EQ(tools.at(0).at(1).value<QWidget*>(), c.owned ? &window() : nullptr) << c.button;
    }
}

TEST_F(MainWindowFrameTest, RollUpMenuListsTwelveGroupsAndEveryPlayPageExists)
{
    auto* rollUp = window().findChild<QWidget*>(QStringLiteral("卷帘式菜单1"));
    ASSERT_NE(rollUp, nullptr);
    // Twelve groups are expected in the menu table, and every play in PlayTable must have a page,
    // so a play added without a page fails here.
    EXPECT_EQ(RollUpGroups().size(), 12u);
    for (const Play& play : PlayTable())
        EXPECT_NE(window().playPage(play), nullptr) << std::string(play.name);
    EXPECT_EQ(window().mainTabs()->count(), 9);
    EXPECT_EQ(window().toolbar()->actions().size(), 20);  // buttons at even indexes, separators at odd ones
    EXPECT_EQ(window().statusPart(PeriodCaption)->text(), QStringLiteral("期数"));
    EXPECT_EQ(window().statusPart(DigitsCaption)->text(), QStringLiteral("号码"));
}

TEST_F(MainWindowFrameTest, CloseBoxAnsweredNoKeepsTheWindow)
{
    // The scripted dialogs take queued answers; a No to the close question must veto the close and
    // leave the window shown.
    m_dialogs.answer(false);
    window().close();
    EXPECT_TRUE(window().isVisible());
    // Each shown box is recorded as its title, a bar, then its text.
    EXPECT_EQ(m_dialogs.shown.last(), QStringLiteral("关闭软件|您确定关闭程序？"));

    m_dialogs.answer(true);
    window().close();
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MainWindowFrameTest, ExitMenuAsksTwiceAndStopsAtEitherNo)
{
    // A No to the first question stops the exit before the second question is asked, so only one
    // box is recorded.
    m_dialogs.answer(false);
    window().onExitMenu();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(m_dialogs.shown.size(), 1);

    // Yes then No: the second question, the close box, is the one that stops the exit this time.
    m_dialogs.answer(true);
    m_dialogs.answer(false);
    window().onExitMenu();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(m_dialogs.shown.last(), QStringLiteral("关闭软件|您确定关闭程序？"));

    m_dialogs.answer(true);
    m_dialogs.answer(true);
    window().onExitMenu();
    EXPECT_FALSE(window().isVisible());
}

// Red text marks the combos a player can use; the disabled 码数 combos of the 大小 and 单双 plays
// look disabled.
TEST_F(MainWindowFrameTest, DisabledCodeCombosLookDisabled)
{
    // Counts strongly red pixels in the widget's rendered image: a pixel counts when red exceeds
    // 160 while green and blue stay under 90.
    auto redPixels = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 160 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    int disabled = 0;
    for (const Play& play : PlayTable()) {
        QComboBox* codes = window().playPanels().of(play)->codesCombo();
        // A play's codes combo is enabled exactly when its code count is not fixed; the ASSERT
        // stops the test here so the pixel check below never runs against the wrong expectation.
        ASSERT_EQ(codes->isEnabled(), !play.codeCountFixed) << std::string(play.name);
        if (play.codeCountFixed) {
            ++disabled;
            EXPECT_EQ(redPixels(codes), 0) << std::string(play.name);
        } else {
            EXPECT_GT(redPixels(codes), 0) << std::string(play.name);
        }
    }
    // Fourteen plays in PlayTable are expected to have a fixed code count.
    EXPECT_EQ(disabled, 14);
}

// 计算器 starts the program karovi.ini names, or the first usual desktop calculator that starts;
// when nothing starts it names what it tried and where to name another. Nothing really starts:
// the launcher only records.
TEST_F(MainWindowFrameTest, CalculatorStartsTheNamedOrAUsualProgramAndSaysWhenNoneStarts)
{
    const QString ini = config().iniPath();
    const QString noneStarts =
        QStringLiteral("计算器|没有找到可以启动的计算器（已试过 gnome-calculator、kcalc、mate-calc、galculator、"
                       "qalculate-gtk、xcalc）。\n\n请安装其中一个，或在 %1 的 [tools] 一节写上 "
                       "calculator=本机的计算器程序。")
            .arg(ini);
    const QString namedFails = QStringLiteral("计算器|无法启动计算器：galculator\n\n请在 %1 的 [tools] 一节把 "
                                              "calculator= 改为本机的计算器程序，或删去这一行，改用系统中常见的计算器。")
                                   .arg(ini);
    // named is what karovi.ini holds, startable lists the program names the launcher reports as
    // started, started is every command it was asked to run in order, and message is the single
    // expected box, empty for none.
    const struct {
        const char* named;  // nullptr: karovi.ini names none
        QStringList startable;
        QStringList started;
        QString message;
    } cases[] = {
        {nullptr, {}, {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}, noneStarts},
        {nullptr, {"kcalc", "xcalc"}, {"gnome-calculator", "kcalc"}, {}},
        {"", {"xcalc"}, {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}, {}},
        {"galculator", {"kcalc"}, {"galculator"}, namedFails},
        {"my-calc --mode basic", {"my-calc"}, {"my-calc --mode basic"}, {}},
    };
    // With no name, the usual programs are tried in order until one starts (kcalc in the second
    // case). An empty name behaves like none. A named program is the only one tried; its whole
    // command line is passed, but only its first word has to be startable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named ? c.named : "(none)");
        setIni("tools/calculator", c.named);
        m_launcher.startable = c.startable;
        m_launcher.started.clear();
        m_dialogs.shown.clear();
        // Toolbar button 14 is 计算器.
        window().onToolbarButton(14);
        EXPECT_EQ(m_launcher.started, c.started);
        EXPECT_EQ(m_dialogs.shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

// 打开官网, from the toolbar and from the menu: without a site address it says where to set one;
// with one it opens it in the browser, and says so when the browser cannot.
TEST_F(MainWindowFrameTest, OpenSiteSaysWhereToSetTheAddressAndWhenTheBrowserFails)
{
    const QString ini = config().iniPath();
    const QString noSite =
        QStringLiteral("打开官网|没有设置官网地址。\n\n请在 %1 的 [site] 一节写上 address=官网地址。").arg(ini);
    const QString menuBox = QStringLiteral("|如软件不能 更新请到百度搜寻 Karovi ");
    const QString failed = QStringLiteral("打开官网|无法在浏览器中打开官网：http://127.0.0.1:9");
    const struct {
        const char* address;  // nullptr: karovi.ini names none
        bool opens;
        QStringList opened;
        QStringList toolbarShows;
        QStringList menuShows;
    } cases[] = {
        {nullptr, true, {}, {noSite}, {noSite}},
        {"  ", true, {}, {noSite}, {noSite}},
        {"127.0.0.1:9", true, {"http://127.0.0.1:9"}, {}, {menuBox}},
        {"http://127.0.0.1:9/", false, {"http://127.0.0.1:9"}, {failed}, {failed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(none)");
        setIni("site/address", c.address);
        m_launcher.opens = c.opens;
        // The toolbar route, button 12, runs first; the launcher and dialog records are cleared
        // before each route so that each route is checked alone.
        for (bool fromMenu : {false, true}) {
            m_launcher.opened.clear();
            m_dialogs.shown.clear();
            if (fromMenu)
                window().onOpenSiteMenu();
            else
                window().onToolbarButton(12);
            EXPECT_EQ(m_launcher.opened, c.opened) << fromMenu;
            EXPECT_EQ(m_dialogs.shown, fromMenu ? c.menuShows : c.toolbarShows);
        }
    }
}

// Geometry of a control in the main window's coordinates.
QRect Place(const QWidget* widget, const QWidget* window)
{
    // mapTo gives the widget's top-left corner in window coordinates, so positions compare across
    // nested layouts.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

TEST_F(MainWindowFrameTest, OpensAtItsDesignedSizeAndAResizeGrowsTheListAndThePlanBoxes)
{
    // No advert page configured: no advert band, the regions alone fill the client area.
    auto* adverts = window().findChild<QWidget*>(QStringLiteral("图片框_广告"));
    ASSERT_NE(adverts, nullptr);
    EXPECT_FALSE(adverts->isVisible());
    // 845 by 555 is the client area without the advert band; the advert test expects 102 more in
    // height.
    EXPECT_EQ(window().centralWidget()->size(), QSize(845, 555));

    window().onRollUpMenuItem(9, 0);  // 个位定位, on the page in front
    const QWidget* w = &window();
    auto find = [w](const char* name) { return w->findChild<QWidget*>(QString::fromUtf8(name)); };
    QWidget* toolbar = find("工具条");
    QWidget* rollUp = find("卷帘式菜单1");
    QWidget* list = find("超级列表框");
    QWidget* tabs = find("选择夹_主菜单");
    QWidget* planBox = window().playPanels().of(*FindPlay("个位定位"))->planBox();
    // Positions are captured before the resize so each region can be compared by how much it grew.
    const QRect toolbarBefore = Place(toolbar, w), rollUpBefore = Place(rollUp, w), listBefore = Place(list, w),
                tabsBefore = Place(tabs, w), planBoxBefore = Place(planBox, w);
    // The banner is skipped before the resize since its width follows the window; the Spare part
    // has width 0 and is skipped in both loops.
    for (auto [part, width] : kStatusWidths) {
        if (part != Banner && width > 0) {
            EXPECT_EQ(window().statusPart(part)->width(), width) << static_cast<int>(part);
        }
    }
    ASSERT_TRUE(QRect(QPoint(), w->size()).contains(planBoxBefore));  // the plan box fits its page

    const QSize more(200, 150);
    window().resize(window().size() + more);
    // The test waits up to 2 seconds for the main tabs to take the full 200 by 150, then processes
    // the remaining events so the other widgets are placed too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Place(tabs, w).size() == tabsBefore.size() + more; }, 2000));
    QCoreApplication::processEvents();

    // Expected growth: the toolbar stays put, the roll-up menu and the draw list grow only in
    // height, and the main tabs and the front page's plan box grow in both directions.
    EXPECT_EQ(Place(toolbar, w), toolbarBefore);
    EXPECT_EQ(Place(rollUp, w), rollUpBefore.adjusted(0, 0, 0, more.height()));
    EXPECT_EQ(Place(list, w), listBefore.adjusted(0, 0, 0, more.height()));
    EXPECT_EQ(Place(tabs, w), tabsBefore.adjusted(0, 0, more.width(), more.height()));
    EXPECT_EQ(Place(planBox, w), planBoxBefore.adjusted(0, 0, more.width(), more.height()));
    const QWidget* statusBar = window().statusBar();
    // The status bar stays pinned to the window's bottom edge.
    EXPECT_EQ(Place(statusBar, w).bottom(), w->height() - 1);
    // Unlike the first loop, this one also checks the banner against its 320.
    for (auto [part, width] : kStatusWidths) {
        if (width > 0) {
            EXPECT_EQ(window().statusPart(part)->width(), width) << static_cast<int>(part);
        }
    }
}

// With an advert page configured the band shows below the regions, 102 pixels high.
TEST(MainWindowAdverts, TheBandShowsWhenAnAdvertPageIsConfigured)
{
    // A fresh folder holds a karovi.ini with one advert page set, so this test builds its own
    // window instead of using the fixture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QSettings ini(dir.filePath(QStringLiteral("karovi.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("site/advert1"), QStringLiteral("about:blank"));
    }
    test::ScriptedDialogs dialogs;
    const AppConfig config(dir.path());
    MainWindow window(config);
    window.show();
    auto* adverts = window.findChild<QWidget*>(QStringLiteral("图片框_广告"));
    ASSERT_NE(adverts, nullptr);
    EXPECT_TRUE(adverts->isVisible());
    EXPECT_EQ(adverts->height(), 102);
    // The central widget is the 555 of the regions plus the 102-pixel band.
    EXPECT_EQ(window.centralWidget()->height(), 555 + 102);
    // Only the first advert page was set, so only the first browser view exists.
    EXPECT_NE(adverts->findChild<QWidget*>(QStringLiteral("浏览框_广告")), nullptr);
    EXPECT_EQ(adverts->findChild<QWidget*>(QStringLiteral("浏览框_广告1")), nullptr);
}

}  // namespace
}  // namespace karovi
