#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestEnvironment.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/QtTranslations.h"

// GUI tests drive the real windows on the offscreen platform, set up as the program's main()
// sets itself up. The modules a test program carries are written to a cache of its own.
int main(int argc, char** argv)
{
    karovi::test::SetUpTestEnvironment(true);
    const QTemporaryDir cache;
    setenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()).constData(), 1);
    karovi::HttpGlobalInit();
    QApplication app(argc, argv);
    karovi::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
