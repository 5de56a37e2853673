/*
 * Helpers the number filter windows share: a list box that passes Tab on to the next control, and
 * a test for a focus loss that leaves for another control.
 */
#include "shell/ui/NumberToolWidgets.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

namespace karovi {

QPlainTextEdit* ListBox(std::string_view name, QWidget* parent)
{
    auto* box = Named(new QPlainTextEdit(parent), name);
    box->setTabChangesFocus(true);
    return box;
}

bool LeavesForAnotherControl(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    // Popup and window-activation reasons are excluded, and every other reason, such as Tab or a
    // mouse click, counts.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace karovi
