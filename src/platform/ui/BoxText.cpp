#include "platform/ui/BoxText.h"

#include <QPlainTextEdit>

#include "platform/ui/QtText.h"

namespace karovi {

QString ShownBoxText(std::string_view text)
{
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string CanonicalBoxText(const QPlainTextEdit* box)
{
    if (!box)
        return {};
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

}  // namespace karovi
