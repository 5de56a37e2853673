/*
 * Serves the doubling page from the doubling_page Qt resource, either as raw bytes or as a qrc
 * address.
 */
#include "tools2/ui/DoublingPage.h"

#include <QFile>

// Q_INIT_RESOURCE has to be called outside any namespace, so it sits here at file scope.
static void initResource() { Q_INIT_RESOURCE(doubling_page); }

namespace karovi {

namespace {
const QString kResourcePath = QStringLiteral(":/data/DoublingPage.html");
}

QByteArray DoublingPageImage()
{
    initResource();
    QFile file(kResourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QUrl DoublingPageResourceUrl()
{
    initResource();
    return QUrl(QStringLiteral("qrc") + kResourcePath);
}

}  // namespace karovi
