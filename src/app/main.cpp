#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>

#include <chrono>
#include <thread>

#include "app/Application.h"
#include "platform/http/HttpClient.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/QtTranslations.h"
#include "shell/ui/MainWindow.h"

namespace {

// A damaged or unreadable settings database ends the program with an error box.
void installFatalHandler()
{
    karovi::RecordDatabase::setFatalHandler([](const std::string& message) {
        const QString text = QStringLiteral("设置数据库读取失败，程序将退出。\n（%1）").arg(QString::fromStdString(message));
        auto showAndEnd = [text] {
            QMessageBox::critical(nullptr, QStringLiteral("数据错误"), text);
            std::_Exit(1);
        };
        if (QThread::currentThread() == qApp->thread())
            showAndEnd();
        // A worker hands the box to the UI thread and stops here; should the UI thread be
        // waiting for this worker, the program still ends.
        QMetaObject::invokeMethod(qApp, showAndEnd, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::_Exit(1);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Libraries set up once, before any thread starts.
    karovi::HttpGlobalInit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karovi"));
    karovi::InstallQtTranslations(app);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    installFatalHandler();

    karovi::Application program(karovi::PrepareDataFolder());
    if (!program.start())
        return 1;
    program.window().show();
    const int code = app.exec();
    program.shutdown();
    return code;
}
