/*
 * Reads a text box as plain text and turns each "\n" into "\r\n". A null box gives an empty
 * string.
 */
#include "broadcast/ui/BoxText.h"

#include <QPlainTextEdit>

namespace karovi {

std::string CanonicalBoxText(const QPlainTextEdit* box)
{
    if (!box)
        return {};
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

}  // namespace karovi
