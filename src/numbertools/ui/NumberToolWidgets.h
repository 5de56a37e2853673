#pragma once

#include <optional>
#include <string>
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

// Asks for a list file, starting in the program's folder, and reads its text (TextFile.h).
// nullopt when the user chose none, or when the file could not be read, which is then said.
std::optional<std::string> OpenListFile(QWidget* window, const QString& title, const QString& filter);

}  // namespace karovi
