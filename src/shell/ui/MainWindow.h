#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "common/PlayTable.h"
#include "shell/RollUpMenu.h"
#include "shell/ui/PlanPages.h"

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolBox;

namespace karovi {

class AppConfig;

// The program's one permanent window: toolbar, menus, the draw-list column, the roll-up menu,
// the play pages, the status bar and the advert area. The controls inside the regions are added
// by the parts of the program that own them.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The parts of the status bar 状态条1, left to right, by what they show.
    enum class StatusPart {
        Banner,         // the program's name, or what the draw list lacks
        PeriodCaption,  // "期数"
        NewestPeriod,   // the newest draw's period
        DigitsCaption,  // "号码"
        NewestDigits,   // the newest draw's digits
        Greeting,       // "祝您好运"
        Spare,          // no width: hidden
        NextPeriod,     // the countdown's coming period
        TimeLeft,       // the countdown's time left
    };
    static constexpr int kStatusParts = 9;

    explicit MainWindow(const AppConfig& config, QWidget* parent = nullptr);

    // Regions the other parts fill.
    QGroupBox* drawColumn() const { return m_drawColumn; }
    QTabWidget* mainTabs() const { return m_mainTabs; }
    QTabWidget* innerTabs(std::string_view name) const;
    QWidget* playPage(const Play& play) const;
    // The panel of each play on its page (期数, 码数 and 正确率, the buttons and the plan box),
    // and the three favourites boxes.
    const PlayPanels& playPanels() const { return m_playPanels; }
    const FavouritesBoxes& favouritesBoxes() const { return m_favouritesBoxes; }
    QLabel* statusPart(StatusPart part) const { return m_statusParts[static_cast<std::size_t>(part)]; }
    QToolBar* toolbar() const { return m_toolbar; }
    // 手动导入 of the menu 号码管理 (hidden): an update without emptying the list.
    QAction* manualImportAction() const { return m_manualImport; }

    // Handlers, public so that tests and other parts call them as the controls do.
    void onToolbarButton(int index);
    void onRollUpMenuItem(int group, int item);
    void onExitMenu();
    void onAboutMenu();
    void onOpenSiteMenu();
    // Asks "您确定关闭程序？" and, on Yes, closes the window; false when the user said No.
    bool onMainWindowCanClose();

    // Closes the window without a further question (the exit paths after their Yes).
    void closeForGood();

signals:
    void settingsRequested();               // toolbar 参数设置
    void lotteryChoiceRequested();          // toolbar 更换彩种
    // A tool window is to open, as a window of `owner` (the main window) or of none.
    void toolWindowRequested(karovi::ToolWindow tool, QWidget* owner);
    void exitConfirmed();                   // toolbar 退出系统 answered Yes: close the database
    void closed();                          // the window has closed for good

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar(QWidget* area);
    void buildMenus();
    void buildRollUpMenu(QWidget* area);
    void buildPages();
    void buildStatusBar();
    // The advert boxes of the configured pages; false when none is configured.
    bool buildAdverts(QWidget* area);
    // Opens the maker's site in the browser; false when it could not, which it has said.
    bool openSite();
    // Shows why a toolbar or menu action could not be done; true when `why` is empty (it was).
    bool tellIfNotDone(const QString& title, const QString& why);
    bool askClose();

    const AppConfig& m_config;
    QToolBar* m_toolbar = nullptr;
    QAction* m_manualImport = nullptr;
    QGroupBox* m_drawColumn = nullptr;
    QToolBox* m_rollUp = nullptr;
    QTabWidget* m_mainTabs = nullptr;
    PlayPanels m_playPanels;
    FavouritesBoxes m_favouritesBoxes;
    std::array<QLabel*, kStatusParts> m_statusParts{};
    bool m_closing = false;
};

}  // namespace karovi
