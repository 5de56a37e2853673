#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace karovi {

// Where the program's windows open. A window whose design gives it a place on the screen opens
// there (`place`: the top left of its frame, from the top left of the screen the program is
// on); every other window opens centred over its owner or, without one, over the main window,
// kept inside the screen. Without a main window on screen it opens in the screen's centre.

// Moves `window` to where it opens; call it before the window is shown (a modal one before
// exec()).
void PlaceWindow(QWidget* window, std::optional<QPoint> place = std::nullopt);

// Shows a window that is not modal: placed as above when it is not showing yet (one that shows
// stays where the user has put it), restored when minimised, raised and made active.
void PresentWindow(QWidget* window, std::optional<QPoint> place = std::nullopt);

}  // namespace karovi
