#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "common/PlayTable.h"
#include "shell/RollUpMenu.h"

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
    static constexpr int kStatusParts = 9;

    explicit MainWindow(const AppConfig& config, QWidget* parent = nullptr);

    // Regions the other parts fill.
    QGroupBox* drawColumn() const { return drawColumn_; }
    QTabWidget* mainTabs() const { return mainTabs_; }
    QTabWidget* innerTabs(std::string_view name) const;
    QWidget* playPage(const Play& play) const;
    QPlainTextEdit* favouritesBox(FavouritesGroup group) const { return favouritesBoxes_[static_cast<int>(group)]; }
    QLabel* statusPart(int index) const { return statusParts_.at(static_cast<size_t>(index)); }
    QToolBar* toolbar() const { return toolbar_; }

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
    void buildAdverts(QWidget* area);
    void openSite();
    bool askClose();

    const AppConfig& config_;
    QToolBar* toolbar_ = nullptr;
    QGroupBox* drawColumn_ = nullptr;
    QToolBox* rollUp_ = nullptr;
    QTabWidget* mainTabs_ = nullptr;
    std::array<QPlainTextEdit*, 3> favouritesBoxes_{};
    std::array<QLabel*, kStatusParts> statusParts_{};
    bool closing_ = false;
};

}  // namespace karovi
