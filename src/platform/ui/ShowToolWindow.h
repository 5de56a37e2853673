#pragma once

#include <QWidget>

namespace karovi {

// Shows a newly made tool window in front of the others; it is deleted when closed.
template <class Window>
Window* ShowToolWindow(Window* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace karovi
