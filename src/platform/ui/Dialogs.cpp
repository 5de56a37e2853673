#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>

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

// What a window frame takes from the title bar beside the title: the window's icon and its
// three buttons. A box only as wide as Qt makes it (its text, or the title plus 50 pixels)
// shows a short title as "保…" or not at all.
constexpr int kTitleBarFurniture = 120;

// Makes the box wide enough for its title in the frame's bold title font.
void FitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture;
    // Across the row of the icon and the text, so that it adds no height.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1, grid->columnCount());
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
    FitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

void WidgetDialogs::notice(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    QMessageBox box(toBoxIcon(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, parent);
    FitTitle(box);
    box.exec();
}

QString WidgetDialogs::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

}  // namespace karovi
