// The yardstick of bench/startup.sh: an empty Qt main window, built with the program's flags.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(850, 650);
    window.show();
    return app.exec();
}
