#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace karovi {
namespace {

bool InstallCatalogue(QCoreApplication& app, const char* catalogue)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QString::fromLatin1(catalogue),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    InstallCatalogue(app, "qtwebengine");  // the browser boxes' own menus
    // "qt" gathers the catalogues of the modules the windows use (widgets, multimedia).
    return InstallCatalogue(app, "qt");
}

}  // namespace karovi
