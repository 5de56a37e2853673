#pragma once

#include <QWidget>

#include "platform/ui/WindowPlacement.h"

namespace karovi {

// Shows a newly made tool window in front of the others, where the program's windows open
// (WindowPlacement.h: at `place` when its design gives it one, else centred over the main
// window); it is deleted when closed.
template <class Window>
Window* ShowToolWindow(Window* window, std::optional<QPoint> place = std::nullopt)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    PresentWindow(window, place);
    return window;
}

}  // namespace karovi
