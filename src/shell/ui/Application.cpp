#include "shell/ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include "broadcast/ui/GroupSendController.h"
#include "draws/ui/DrawParts.h"
#include "engine/ui/PlanController.h"
#include "platform/OpenChatDesktop.h"
#include "search/ui/SearchController.h"
#include "shell/ui/InitialDatabase.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellParts.h"
#include "tools2/ui/TwoStarFilterWindow.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {

Application::Application(const QString& dataDir, ChatDesktopFactory chatDesktop, QObject* parent)
    : QObject(parent), config_(dataDir), chatDesktop_(std::move(chatDesktop))
{
    if (!chatDesktop_)
        chatDesktop_ = [] { return OpenChatDesktop(); };
}

Application::~Application() { shutdown(); }

bool Application::writeInitialDatabase(const QString& path)
{
    if (QFile::exists(path))
        return true;
    const QByteArray image = InitialDatabaseImage();
    if (image.isEmpty())
        return false;
    // Written whole or not at all, so a crash never leaves half a database behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(image);
    return file.commit();
}

void Application::start()
{
    window_ = std::make_unique<MainWindow>(config_);
    window_->setWindowTitle(QStringLiteral("Karovi时时彩计划软件2018.03 — 时时彩公式计划"));
    connect(window_.get(), &MainWindow::exitConfirmed, this, [this] { database_.Close(); });
    // Windows opened without an owner go with the main window, so the program ends with it.
    connect(window_.get(), &MainWindow::closed, this, [this] {
        if (search_)
            search_->shutdown();  // the user has agreed to close: a running search stops unasked
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window_.get() && widget->isVisible())
                widget->close();
    });
    shell_ = new ShellParts(*window_, state_, database_);
    plans_ = new PlanController(*window_, state_, database_, window_.get());
    search_ = new SearchController(*window_, state_, database_, window_.get());
    search_->connectPlans(*plans_);
    groupSend_ = new GroupSendController(*window_, state_, shell_->drawPanel(), database_, chatDesktop_, {},
                                         window_.get());
    connect(plans_, &PlanController::allPlansRefreshed, groupSend_, &GroupSendController::onAllPlansRefreshed);
    connect(window_.get(), &MainWindow::toolWindowRequested, this, [this](ToolWindow tool, QWidget* owner) {
        if (tool == ToolWindow::ThreeStarFilter)
            OpenThreeStarFilterWindow(owner);
        else if (tool == ToolWindow::TwoStarFilter)
            OpenTwoStarFilterWindow(owner);
        else if (tool == ToolWindow::GroupSendSettings)
            groupSend_->showWindow();
    });

    writeInitialDatabase(config_.databasePath());
    database_.Open(config_.databasePath().toStdString(), config_.databasePassword().toStdString());

    // The version check and the first draw update, once the window shows.
    draws_ = new DrawParts(*window_, state_, shell_->drawPanel(), config_);
    draws_->start();
}

void Application::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    if (search_)
        search_->shutdown();
    if (groupSend_)
        groupSend_->shutdown();
    database_.Close();
}

}  // namespace karovi
