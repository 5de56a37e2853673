#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "platform/ui/ProgramModule.h"
#include "support/ui/ScriptedDialogs.h"
#include "tools2/ui/DoublingCalculatorWindow.h"
#include "tools2/ui/DoublingPage.h"

namespace karovi {
namespace {

const QString kPageName = QStringLiteral("倍投器.html");

// Opens the window on dataDir and waits until its page has loaded; the page's title.
QString OpenAndReadTitle(const QString& dataDir, QUrl* shown, QStringList* refusal = nullptr)
{
    DoublingCalculatorWindow window(dataDir);
    window.show();
    QSignalSpy loaded(window.view(), &QWebEngineView::loadFinished);
    if (!loaded.wait(30000) || !loaded.at(0).at(0).toBool())
        return QStringLiteral("(not loaded)");
    *shown = window.view()->url();
    if (refusal) {
        // The page refuses a letter with an alert, which comes up as the program's message box.
        test::ScriptedDialogs dialogs;
        window.view()->page()->runJavaScript(QStringLiteral("document.getElementById('sz').value = '1x'; doClick();"));
        (void)QTest::qWaitFor([&] { return !dialogs.shown.isEmpty(); }, 10000);
        *refusal = dialogs.shown;
    }
    return window.view()->title();
}

// Without the browser engine (its libraries not installed) the window says, where the page would
// be, what is missing and which package gives it, with the loader's own words as detail.
TEST(DoublingCalculatorWindowTest, WithoutTheBrowserEngineTheWindowSaysWhatToInstall)
{
    CarryModuleFile(QStringLiteral("karovi_browser"), QStringLiteral(KAROVI_UNLOADABLE_MODULE));
    QTemporaryDir dir;
    for (int opening = 0; opening < 2; ++opening) {
        DoublingCalculatorWindow window(dir.path());
        window.show();
        EXPECT_EQ(window.view(), nullptr);
        const auto* problem = window.findChild<QLabel*>(QStringLiteral("标签_无法显示"));
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->isVisible());
        EXPECT_TRUE(problem->text().startsWith(QStringLiteral(
            "无法显示倍投计算器：浏览器模块需要 Qt WebEngine，但它无法加载。请安装软件包 libqt6webenginewidgets6 和 "
            "libqt6webenginequick6。\n（")))
            << problem->text().toStdString();
        EXPECT_TRUE(problem->text().contains(QStringLiteral("libkarovi_test_absent.so")));
    }
}

TEST(DoublingCalculatorWindowTest, WritesThePageIntoTheDataDirectoryAndShowsIt)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(kPageName);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<html><head><title>old</title></head></html>");
    }
    QUrl shown;
    QStringList refusal;
    EXPECT_EQ(OpenAndReadTitle(dir.path(), &shown, &refusal), QStringLiteral("倍投计算器"));
    EXPECT_EQ(shown, QUrl::fromLocalFile(path));
    EXPECT_EQ(refusal, QStringList{QStringLiteral("倍投计算器|数值必须为正整数")});

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray page = written.readAll();
    EXPECT_EQ(page, DoublingPageImage());
    EXPECT_TRUE(page.contains("charset=gb2312"));
    EXPECT_TRUE(page.contains("\xb1\xb6\xcd\xb6\xbc\xc6\xcb\xe3\xc6\xf7"));  // 倍投计算器 in GB2312
}

TEST(DoublingCalculatorWindowTest, ShowsTheCarriedPageWhenTheFileCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(kPageName));  // a folder where the page should go
    QUrl shown;
    EXPECT_EQ(OpenAndReadTitle(dir.path(), &shown), QStringLiteral("倍投计算器"));
    EXPECT_EQ(shown, DoublingPageResourceUrl());
}

TEST(DoublingCalculatorWindowTest, IsATopLevelWindowWithItsCaption)
{
    QTemporaryDir dir;
    DoublingCalculatorWindow window(dir.path());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Karovi-倍投计算器"));
    ASSERT_NE(window.findChild<QWebEngineView*>(QStringLiteral("超文本浏览框1")), nullptr);
}

}  // namespace
}  // namespace karovi
