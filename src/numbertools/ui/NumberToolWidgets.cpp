/*
 * Helpers shared by the number filter windows: a list box whose Tab moves the focus, a test for
 * focus-out events that leave for another control, and a file-open flow. That flow reads a list
 * through a parser the caller supplies and reports every failure in a dialog before returning
 * nothing.
 */
#include "numbertools/ui/NumberToolWidgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace karovi {

QPlainTextEdit* ListBox(std::string_view name, QWidget* parent)
{
    auto* box = Named(new QPlainTextEdit(parent), name);
    box->setTabChangesFocus(true);
    return box;
}

bool LeavesForAnotherControl(const QEvent& event)
{
    // Any event other than FocusOut counts as no leave, so the cast below only ever sees a focus
    // event.
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

std::optional<NumberList> OpenListFile(QWidget* window, const QString& title, const QString& filter,
                                       const std::function<NumberList(std::string_view text)>& read)
{
    Dialogs& dialogs = Dialogs::instance();
    const QString path = dialogs.openFileName(window, title, QApplication::applicationDirPath(), filter);
    // An empty path means the dialog was cancelled; nothing is shown.
    if (path.isEmpty())
        return std::nullopt;
    TextFileError error = TextFileError::None;
    const std::optional<std::string> text = ReadTextFile(path.toStdString(), &error);
    if (!text) {
        QString why = QStringLiteral("无法读取文件：%1").arg(path);
        if (error == TextFileError::NotAFile)
            why += QStringLiteral("\n这不是一个普通文件。");
        else if (error == TextFileError::TooLarge)
            why += QStringLiteral("\n文件大于 %1 MB，不是号码列表。").arg(kTextFileMaxBytes >> 20);
        dialogs.notice(window, QStringLiteral("错误"), why, Dialogs::Icon::Critical);
        return std::nullopt;
    }
    NumberList list = read(*text);
    // The parser produced no number, so the caller's list is kept. The message names the width: 三
    // for 3 and 两 for any other width.
    if (list.empty()) {
        dialogs.notice(window, QStringLiteral("错误"),
                       QStringLiteral("文件中没有%1位数的号码：%2\n列表保持原样。")
                           .arg(list.width() == 3 ? QStringLiteral("三") : QStringLiteral("两"), path),
                       Dialogs::Icon::Warning);
        return std::nullopt;
    }
    return list;
}

}  // namespace karovi
