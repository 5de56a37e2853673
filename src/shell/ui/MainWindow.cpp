/*
 * Builds the main window from fixed tables: the toolbar, the draw list group, the roll-up menu,
 * and a main tab control whose pages hold inner tab controls with play panels and favourites
 * boxes. It also adds an optional advert band, the menus and a status bar. Toolbar, menu and
 * roll-up clicks become signals (lotteryChoiceRequested, settingsRequested, toolWindowRequested,
 * exitConfirmed) or direct actions such as opening the site or a calculator, and failures are
 * reported through Dialogs. Pages are found later by object name, so buildPages creates inner tab
 * controls before filling them. Closing passes through closeEvent, which asks first unless
 * closeForGood already set m_closing, and emits closed once the close is accepted.
 */
#include "shell/ui/MainWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Version.h"
#include "platform/ui/AppConfig.h"
#include "platform/ui/BrowserView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "shell/ui/DesktopActions.h"
#include "shell/ui/PlayPanel.h"
#include "shell/ui/RegionLayout.h"

namespace karovi {
namespace {

constexpr const char* kExitQuestion = "您确定退出程序？";
constexpr const char* kExitTitle = "退出程序";

// One toolbar action. The index counts separators too, so actions sit at even positions and
// separators at odd ones; onToolbarButton switches on this index.
struct ToolbarItem {
    int index;
    const char* caption;
};
constexpr ToolbarItem kToolbarItems[] = {
    {0, "更换彩种"}, {2, "参数设置"}, {4, "三星缩水"}, {6, "二星缩水"}, {8, "交集工具"},
    {10, "倍投工具"}, {12, "打开官网"}, {14, "计算器"}, {16, "群发设置"}, {18, "退出系统"},
};

// Pages of the main tab control and the inner tab controls on them.
struct InnerTabs {
    int mainPage;
    const char* name;
    std::initializer_list<const char*> pages;
};
// Each entry puts one inner tab control, found later by its name, on a main page; main pages 5 and
// 8 get none here.
const InnerTabs kInnerTabs[] = {
    {0, "选择夹_前三", {"前式", "前胆", "前杀", "前跨", "前合"}},
    {1, "选择夹_中三", {"定位", "胆码", "杀码", "跨度", "合尾"}},
    {2, "选择夹_后三", {"定位", "胆码", "杀码", "跨度", "合尾", "综合"}},
    {3, "选择夹_后二", {"定位", "胆码", "杀码", "跨度", "合尾", "单双", "大小", "定位", "胆码", "杀码", "跨度"}},
    {4, "选择夹_后二1", {"合尾", "单双", "大小", "收藏夹"}},
    {6, "选择夹_个", {"个位", "个小", "个双", "十位", "十小", "十双", "百位", "百小", "百双", "千个", "千小"}},
    {7, "选择夹_个1", {"千双", "万位", "万小", "万双", "收藏夹", "五星"}},
};
// Captions of the main tab pages in tab order; mainPage in kInnerTabs indexes into these.
const char* const kMainPages[] = {"三星", "中三", "后三", "二星1", "二星2", "二星3", "个位1", "个位2", "个位3"};

// The three favourites boxes: group, box name, inner tab, page.
struct FavouritesPlace {
    FavouritesGroup group;
    const char* box;
    const char* tabs;
    int page;
};
// The page counts into that inner tab's page list, e.g. page 4 of 选择夹_个1 is 收藏夹 (千双, 万位, 万小, 万双,
// 收藏夹).
constexpr FavouritesPlace kFavouritesPlaces[] = {
    {FavouritesGroup::Position, "编辑框_定位收藏夹", "选择夹_个1", 4},
    {FavouritesGroup::TwoStar, "编辑框_二星收藏夹", "选择夹_后二1", 3},
    {FavouritesGroup::ThreeStar, "编辑框_三星收藏夹", "选择夹_后三", 5},
};

// The area of the toolbar, the draw list column, the roll-up menu and the play pages.
constexpr QSize kRegionsSize(845, 555);

// A width of 0 hides that part; the part texts follow the same order.
constexpr int kStatusWidths[MainWindow::kStatusParts] = {320, 30, 70, 30, 40, 160, 0, 150, 50};
const char* const kStatusTexts[MainWindow::kStatusParts] = {
    "Karovi时时彩计划软件", "期数", "", "号码", "", "祝您好运", "", "", ""};

// A part of the status bar: as wide as designed, wider when its text needs more (a period of 18
// digits). Only the first part, the program's name, gives way when the bar is short of room, and
// no further than its text.
class StatusLabel final : public QLabel {
public:
    StatusLabel(const QString& text, int width, bool yields) : QLabel(text), m_width(width), m_yields(yields) {}

    QSize sizeHint() const override
    {
        // The label's own hint wins when its text needs more than the design, e.g. a designed 70
        // with text needing 120 gives 120.
        QSize size = QLabel::sizeHint();
        size.setWidth(std::max(size.width(), m_width));
        return size;
    }
    // Parts that do not yield report their full hint as their minimum, so the status bar layout
    // cannot squeeze them below it.
    QSize minimumSizeHint() const override { return m_yields ? QLabel::minimumSizeHint() : sizeHint(); }

private:
    int m_width;
    bool m_yields;
};

}  // namespace

MainWindow::MainWindow(const AppConfig& config, QWidget* parent) : QMainWindow(parent), m_config(config)
{
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Karovi时时彩计划软件"));

    // The regions at their designed places; a larger window gives its extra room to the draw
    // list (in height) and to the play pages (in both directions). The advert band below them
    // shows only when an advert page is configured.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* regionArea = new QWidget(client);
    auto* regions = new RegionLayout(kRegionsSize, regionArea);

    auto* toolbarArea = new QGroupBox;
    toolbarArea->setObjectName(QStringLiteral("分组框1"));
    regions->addRegion(toolbarArea, {-1, -1, 845, 31}, Qt::Horizontal);
    buildToolbar(toolbarArea);

    m_drawColumn = new QGroupBox;
    m_drawColumn->setObjectName(QStringLiteral("分组框2"));
    regions->addRegion(m_drawColumn, {-2, 27, 140, 527}, Qt::Vertical);

    auto* rollUpArea = new QGroupBox;
    rollUpArea->setObjectName(QStringLiteral("分组框4"));
    regions->addRegion(rollUpArea, {138, 27, 120, 527}, Qt::Vertical);
    buildRollUpMenu(rollUpArea);

    m_mainTabs = new QTabWidget;
    m_mainTabs->setObjectName(QStringLiteral("选择夹_主菜单"));
    regions->addRegion(m_mainTabs, {258, 30, 585, 525}, Qt::Horizontal | Qt::Vertical);
    // Needs m_mainTabs to exist, because it fills its pages and looks inner tabs up beneath it.
    buildPages();

    auto* adverts = new QWidget(client);
    adverts->setObjectName(QStringLiteral("图片框_广告"));
    adverts->setFixedHeight(102);
    // The band stays hidden when no advert view was created.
    adverts->setVisible(buildAdverts(adverts));

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(regionArea, 1);
    column->addWidget(adverts);

    // Menus and the status bar come before the resize below, so minimumSizeHint includes them.
    buildMenus();
    buildStatusBar();
    // The designed size: the status bar does not widen the window, its parts give way first.
    resize(minimumSizeHint());
}

void MainWindow::buildToolbar(QWidget* area)
{
    m_toolbar = new QToolBar(area);
    m_toolbar->setObjectName(QStringLiteral("工具条"));
    m_toolbar->setGeometry(2, 5, 835, 21);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto& item : kToolbarItems) {
        // No separator before the first action and one before every other, matching the odd
        // positions in kToolbarItems.
        if (item.index > 0)
            m_toolbar->addSeparator();
        QAction* action = m_toolbar->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QStringLiteral("工具条_%1").arg(item.index));
        // The index is copied into the lambda, so each action reports its own position.
        connect(action, &QAction::triggered, this, [this, index = item.index] { onToolbarButton(index); });
    }
    m_toolbar->addSeparator();  // item 19
}

void MainWindow::buildMenus()
{
    QMenu* draws = menuBar()->addMenu(QStringLiteral("号码管理(&R)"));
    m_manualImport = draws->addAction(QStringLiteral("手动导入"));
    m_manualImport->setObjectName(QStringLiteral("菜单_手动导入"));
    m_manualImport->setVisible(false);
    draws->addAction(QStringLiteral("手动更新"))->setObjectName(QStringLiteral("菜单_手动更新"));
    QAction* exit = draws->addAction(QStringLiteral("退出软件"));
    exit->setObjectName(QStringLiteral("菜单_退出软件"));
    connect(exit, &QAction::triggered, this, &MainWindow::onExitMenu);

    QMenu* about = menuBar()->addMenu(QStringLiteral("关于软件"));
    QAction* aboutProgram = about->addAction(QStringLiteral("关于程序"));
    aboutProgram->setObjectName(QStringLiteral("菜单_关于程序"));
    connect(aboutProgram, &QAction::triggered, this, &MainWindow::onAboutMenu);
    about->addSeparator();
    QAction* site = about->addAction(QStringLiteral("打开官网"));
    site->setObjectName(QStringLiteral("菜单_打开官网"));
    connect(site, &QAction::triggered, this, &MainWindow::onOpenSiteMenu);
}

void MainWindow::buildRollUpMenu(QWidget* area)
{
    m_rollUp = new QToolBox(area);
    m_rollUp->setObjectName(QStringLiteral("卷帘式菜单1"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(3, 8, 2, 2);
    layout->addWidget(m_rollUp);
    const auto groups = RollUpGroups();
    // One list per roll-up group; a click passes the group index and the clicked item's row to
    // onRollUpMenuItem.
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        auto* list = new QListWidget;
        list->setObjectName(QStringLiteral("卷帘式菜单1_%1").arg(g));
        for (auto item : groups[g].items)
            list->addItem(ToQString(item));
        connect(list, &QListWidget::itemClicked, this,
                [this, list, g](QListWidgetItem* item) { onRollUpMenuItem(g, list->row(item)); });
        m_rollUp->addItem(list, ToQString(groups[g].caption));
    }
}

void MainWindow::buildPages()
{
    for (const char* caption : kMainPages)
        m_mainTabs->addTab(new QWidget, QString::fromUtf8(caption));
    // Inner tab controls, play panels and favourites boxes fill their pages.
    auto fill = [](QWidget* page, QWidget* content, int margin) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(content);
    };
    // Inner tab controls come before play panels and favourites boxes, because both find their
    // pages through innerTabs by object name.
    for (const auto& inner : kInnerTabs) {
        auto* tabs = new QTabWidget;
        tabs->setObjectName(QString::fromUtf8(inner.name));
        fill(m_mainTabs->widget(inner.mainPage), tabs, 0);
        int index = 0;
        for (const char* caption : inner.pages) {
            auto* page = new QWidget;
            // Page names are the tab's name plus a counter, e.g. 选择夹_前三_页0, so repeated captions
            // such as the two 定位 pages of 选择夹_后二 still get distinct names.
            page->setObjectName(QStringLiteral("%1_页%2").arg(QString::fromUtf8(inner.name)).arg(index++));
            tabs->addTab(page, QString::fromUtf8(caption));
        }
    }
    for (const Play& play : PlayTable())
        if (QWidget* page = playPage(play)) {
            auto* panel = new PlayPanel(play, page);
            fill(page, panel, 0);
            // The slot is play.number - 1, so play 1 fills slot 0.
            m_playPanels.panels[static_cast<std::size_t>(play.number - 1)] = panel;
        }
    for (const auto& place : kFavouritesPlaces) {
        auto* box = new QPlainTextEdit;
        box->setObjectName(QString::fromUtf8(place.box));
        box->setStyleSheet(QStringLiteral("color: blue; background: white;"));
        fill(innerTabs(place.tabs)->widget(place.page), box, 2);
        // Boxes are stored with their FavouritesGroup value as the index.
        m_favouritesBoxes.boxes[static_cast<std::size_t>(place.group)] = box;
    }
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("状态条1"));
    for (int i = 0; i < kStatusParts; ++i) {
        auto* part = new StatusLabel(QString::fromUtf8(kStatusTexts[i]), kStatusWidths[i], i == 0);
        part->setObjectName(QStringLiteral("状态条1_%1").arg(i));
        // Shown only once in the bar: a part shown before would open as a window of its own.
        statusBar()->addWidget(part);
        // Visibility is set only after adding the part; a zero width, as for part 6, keeps the
        // part hidden.
        part->setVisible(kStatusWidths[i] > 0);
        m_statusParts[static_cast<size_t>(i)] = part;
    }
}

bool MainWindow::buildAdverts(QWidget* area)
{
    // Browser views start a whole web engine: create them only for configured pages.
    const struct {
        const char* name;
        int x;
    } boxes[] = {{"浏览框_广告", 0}, {"浏览框_广告1", 422}};
    bool any = false;
    // Each configured page gets its view at x 0 or 422. An empty address, or a view that could not
    // be created, is skipped.
    for (int i = 0; i < 2; ++i) {
        const QString address = m_config.value(ini::kAdvertPages[i]);
        if (address.isEmpty())
            continue;
        QWidget* view = CreateBrowserView(area, QUrl(address)).widget;
        if (view == nullptr)
            continue;
        view->setObjectName(QString::fromUtf8(boxes[i].name));
        view->setGeometry(boxes[i].x, 1, 440, 112);
        any = true;
    }
    // True only when at least one view exists; this decides whether the band is shown.
    return any;
}

QTabWidget* MainWindow::innerTabs(std::string_view name) const
{
    // findChild searches all descendants and gives nullptr when no tab control has that name.
    return m_mainTabs->findChild<QTabWidget*>(ToQString(name));
}

QWidget* MainWindow::playPage(const Play& play) const
{
    QTabWidget* tabs = innerTabs(play.innerTab);
    return tabs ? tabs->widget(play.innerPage) : nullptr;
}

void MainWindow::onToolbarButton(int index)
{
    switch (index) {
    case 0: emit lotteryChoiceRequested(); break;
    case 2: emit settingsRequested(); break;
    // The toolbar's two filter windows belong to the main window; the other tool windows, and
    // every window the roll-up menu opens, have no owner.
    case 4: emit toolWindowRequested(ToolWindow::ThreeStarFilter, this); break;
    case 6: emit toolWindowRequested(ToolWindow::TwoStarFilter, this); break;
    case 8: emit toolWindowRequested(ToolWindow::ListConversion, nullptr); break;
    case 10: emit toolWindowRequested(ToolWindow::DoublingCalculator, nullptr); break;
    case 12: openSite(); break;
    // StartCalculator gives the failure text or an empty string, which tellIfNotDone turns into a
    // warning or nothing.
    case 14: tellIfNotDone(QStringLiteral("计算器"), StartCalculator(m_config)); break;
    case 16: emit toolWindowRequested(ToolWindow::GroupSendSettings, nullptr); break;
    case 18:
        // On yes, exitConfirmed is emitted before closeForGood, so listeners hear it before
        // closed. closeForGood then closes without the close question.
        if (Dialogs::instance().question(this, QString::fromUtf8(kExitTitle), QString::fromUtf8(kExitQuestion))) {
            emit exitConfirmed();
            closeForGood();
        }
        break;
    default: break;  // separators
    }
}

void MainWindow::onRollUpMenuItem(int group, int item)
{
    // A roll-up item that opens a tool window is handled first; only otherwise is it looked up as
    // a page target.
    if (auto tool = RollUpTool(group, item)) {
        emit toolWindowRequested(*tool, nullptr);
        return;
    }
    const auto target = RollUpTarget(group, item);
    if (!target)
        return;
    m_mainTabs->setCurrentIndex(target->mainPage);
    // When the inner tab is not found, only the main page changes.
    if (QTabWidget* tabs = innerTabs(target->innerTab))
        tabs->setCurrentIndex(target->innerPage);
}

void MainWindow::onExitMenu()
{
    // A yes here leads to onMainWindowCanClose, which asks its own close question before closing.
    if (Dialogs::instance().question(this, QString::fromUtf8(kExitTitle), QString::fromUtf8(kExitQuestion)))
        onMainWindowCanClose();
}

void MainWindow::onAboutMenu()
{
    Dialogs::instance().notice(this, QStringLiteral("关于程序"),
                               QStringLiteral("Karovi时时彩计划软件 %1\n"
                                              "时时彩公式计划、公式搜索、计划群发与缩水工具。")
                                   .arg(ToQString(kProgramVersion)));
}

void MainWindow::onOpenSiteMenu()
{
    // The extra notice appears only after the browser opened the site, because a failure has
    // already shown its warning.
    if (openSite())
        Dialogs::instance().notice(this, QString(), QStringLiteral("如软件不能 更新请到百度搜寻 Karovi "),
                                   Dialogs::Icon::None);
}

bool MainWindow::openSite()
{
    return tellIfNotDone(QStringLiteral("打开官网"), OpenSiteInBrowser(m_config));
}

bool MainWindow::tellIfNotDone(const QString& title, const QString& why)
{
    // An empty reason means the action succeeded: no dialog, and true.
    if (why.isEmpty())
        return true;
    Dialogs::instance().notice(this, title, why, Dialogs::Icon::Warning);
    return false;
}

bool MainWindow::askClose()
{
    return Dialogs::instance().question(this, QStringLiteral("关闭软件"), QStringLiteral("您确定关闭程序？"));
}

// Gives false and leaves the window open when the user declines.
bool MainWindow::onMainWindowCanClose()
{
    if (!askClose())
        return false;
    closeForGood();
    return true;
}

void MainWindow::closeForGood()
{
    // Set before close() so that closeEvent accepts without asking again.
    m_closing = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Any close not begun by closeForGood, such as the title bar button, asks first. A yes sets
    // m_closing, so later close events pass without asking.
    if (m_closing || askClose()) {
        m_closing = true;
        event->accept();
        emit closed();
    } else {
        // Ignoring the event keeps the window open, and closed is not emitted.
        event->ignore();
    }
}

}  // namespace karovi
