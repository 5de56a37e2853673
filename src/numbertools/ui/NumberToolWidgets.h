#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "common/NumberList.h"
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

// Asks for a list file, starting in the program's folder, and reads the numbers of its text
// (TextFile.h) with `read`. nullopt when the user chose none, and when the file could not be
// read or holds no number for the list, which is then said: the caller keeps its list.
std::optional<NumberList> OpenListFile(QWidget* window, const QString& title, const QString& filter,
                                       const std::function<NumberList(std::string_view text)>& read);

}  // namespace karovi
