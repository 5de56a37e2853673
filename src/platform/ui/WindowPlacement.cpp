#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

namespace karovi {
namespace {

// The program's main window: its one QMainWindow on screen.
QWidget* MainWindowOnScreen()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

QWidget* AnchorOf(const QWidget* window)
{
    if (QWidget* owner = window->parentWidget()) {
        QWidget* ownerWindow = owner->window();
        if (ownerWindow->isVisible())
            return ownerWindow;
    }
    return MainWindowOnScreen();
}

// `wanted` moved the least needed to lie inside `area`; a window larger than the area keeps
// its top left corner in it.
QPoint KeptInside(QRect wanted, const QRect& area)
{
    const int x = std::max(area.left(), std::min(wanted.left(), area.right() + 1 - wanted.width()));
    const int y = std::max(area.top(), std::min(wanted.top(), area.bottom() + 1 - wanted.height()));
    return {x, y};
}

}  // namespace

void PlaceWindow(QWidget* window, std::optional<QPoint> place)
{
    // Before it is first shown a window has not taken its size yet; showing it would give it
    // this one.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();

    const QWidget* anchor = AnchorOf(window);
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window never shown has no frame yet: it will get one like the anchor's.
    QSize frame = window->frameGeometry().size();
    if (anchor && frame == window->size())
        frame += anchor->frameGeometry().size() - anchor->size();

    QRect wanted(QPoint(), frame);
    if (place)
        wanted.moveTopLeft(screen->geometry().topLeft() + *place);
    else
        wanted.moveCenter(anchor ? anchor->frameGeometry().center() : screen->availableGeometry().center());
    window->move(KeptInside(wanted, screen->availableGeometry()));
}

void PresentWindow(QWidget* window, std::optional<QPoint> place)
{
    if (!window->isVisible())
        PlaceWindow(window, place);
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace karovi
