#include "app/Application.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include "draws/ui/DrawController.h"
#include "engine/ui/PlanController.h"
#include "search/ui/SearchController.h"
#include "app/InitialDatabase.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"

namespace karovi {

Application::Application(const QString& dataDir, QObject* parent) : QObject(parent), m_config(dataDir) {}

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
    m_window = std::make_unique<MainWindow>(m_config);
    m_window->setWindowTitle(QStringLiteral("Karovi时时彩计划软件2018.03 — 时时彩公式计划"));
    connect(m_window.get(), &MainWindow::exitConfirmed, this, [this] { m_database.Close(); });
    // Windows opened without an owner go with the main window, so the program ends with it.
    connect(m_window.get(), &MainWindow::closed, this, [this] {
        if (m_search)
            m_search->shutdown();  // the user has agreed to close: a running search stops unasked
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != m_window.get() && widget->isVisible())
                widget->close();
    });
    m_shell = new ShellController(*m_window, m_state, m_database);
    m_plans = new PlanController(*m_window, m_state, m_database, m_window.get());
    m_search = new SearchController(*m_window, m_state, m_database, m_window.get());
    m_search->connectPlans(*m_plans);

    writeInitialDatabase(m_config.databasePath());
    m_database.Open(m_config.databasePath().toStdString(), m_config.databasePassword().toStdString());

    // The version check and the first draw update, once the window shows.
    m_draws = new DrawController(*m_window, m_state, m_shell->drawPanel(), m_config);
    m_draws->start();
}

void Application::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_search)
        m_search->shutdown();
    m_database.Close();
}

}  // namespace karovi
