#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace karovi {
namespace {

Dialogs* g_installed = nullptr;

QMessageBox::Icon toBoxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Dialogs& Dialogs::instance()
{
    static WidgetDialogs real;
    return g_installed ? *g_installed : real;
}

void Dialogs::install(Dialogs* dialogs) { g_installed = dialogs; }

bool WidgetDialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void WidgetDialogs::notice(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    QMessageBox box(toBoxIcon(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString WidgetDialogs::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

}  // namespace karovi
