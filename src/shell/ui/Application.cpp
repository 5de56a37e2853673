#include "shell/ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include "draws/ui/DrawParts.h"
#include "engine/ui/PlanController.h"
#include "search/ui/SearchController.h"
#include "shell/ui/InitialDatabase.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellParts.h"
#include "tools2/ui/DoublingCalculatorWindow.h"
#include "tools2/ui/ListConversionWindow.h"
#include "tools2/ui/TwoStarFilterWindow.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {

Application::Application(const QString& dataDir, QObject* parent) : QObject(parent), config_(dataDir) {}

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
    // Every opening makes a new tool window.
    connect(window_.get(), &MainWindow::toolWindowRequested, this, [this](ToolWindow tool, QWidget* owner) {
        switch (tool) {
        case ToolWindow::ThreeStarFilter: OpenThreeStarFilterWindow(owner); break;
        case ToolWindow::TwoStarFilter: OpenTwoStarFilterWindow(owner); break;
        case ToolWindow::ListConversion: OpenListConversionWindow(owner); break;
        case ToolWindow::DoublingCalculator: OpenDoublingCalculatorWindow(config_.dataDir(), owner); break;
        default: break;
        }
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
    database_.Close();
}

}  // namespace karovi
