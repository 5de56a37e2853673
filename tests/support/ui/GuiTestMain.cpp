#include <QApplication>
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/QtTranslations.h"

// GUI tests drive the real windows on the offscreen platform, set up as the program's main()
// sets itself up. The program's modules are found where the build writes them, beside the
// program.
int main(int argc, char** argv)
{
    karovi::test::SetUpTestEnvironment(true);
    karovi::HttpGlobalInit();
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QStringLiteral(KAROVI_MODULE_DIR));
    karovi::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
