#pragma once

#include <string_view>

#include "platform/ui/QtText.h"

class QEvent;
class QPlainTextEdit;
class QWidget;

namespace karovi {

// Controls the number filter windows make alike.

// Gives a control its name (the Chinese name tests find it by) and returns it.
template <typename Widget>
Widget* Named(Widget* widget, std::string_view name)
{
    widget->setObjectName(ToQString(name));
    return widget;
}

// A box for a number list; Tab moves on to the next control instead of typing a tab.
QPlainTextEdit* ListBox(std::string_view name, QWidget* parent);

// Whether `event` is a list box losing the focus to another control of its window, the moment
// a typed list is rewritten clean. A context menu opening or another window taking the focus
// is not: rewriting then would cut into a number still being typed.
bool LeavesForAnotherControl(const QEvent& event);

}  // namespace karovi
