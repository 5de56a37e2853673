/*
 * Tests the update check against a local HTTP server that serves a version text. The update is
 * offered only when the body is exactly "2018.04", and then the scripted dialogs record one
 * question. Answering Yes opens the downloader. Starting with no address fails at once, while an
 * address where nothing answers still finishes, but with false. The shell fixture writes the
 * server's address into the ini before the shell starts, and the question appears only once the
 * event loop runs.
 */
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "shell/ui/ShellController.h"
#include "shell/ui/VersionCheck.h"
#include "support/LocalHttpServer.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

// The one text the scripted dialogs record when the update question is shown; the tests compare
// against it rather than against a count.
const QString kQuestion = QStringLiteral("发现新版本|有新版本确定更新吗？");

// The maker's site on 127.0.0.1, answering /zh/gx.txt with the given status and text.
struct MakerSite {
    // The handler is registered before start(), so the first request already finds it. It captures
    // text and status by value, so it does not depend on the constructor's arguments outliving it.
    explicit MakerSite(std::string text, int status = 200)
    {
        http.server().Get("/zh/gx.txt", [text, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(text, "text/plain");
        });
        EXPECT_TRUE(http.start());
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(http.port()); }
    test::LocalHttpServer http;
};

TEST(VersionCheck, OnlyTheExactNextVersionOffersTheUpdate)
{
    struct Case {
        std::string text;
        int status;
        bool offered;
    };
    // Only an exact "2018.04" body offers the update. A trailing CRLF, a leading space, an older
    // or newer version and an empty body all finish with false and show no dialog.
    const Case cases[] = {
        {"2018.04", 200, true},
        {"2018.04\r\n", 200, false},
        {" 2018.04", 200, false},
        {"2018.05", 200, false},
        {"2018.03", 200, false},
        {"", 200, false},
        {"2018.04", 404, true},  // the client hands back the body whatever the status
    };
    for (const Case& c : cases) {
        MakerSite site(c.text, c.status);
        test::ScriptedDialogs dialogs;
        int downloaderOpened = 0;
        VersionCheck check(site.address(), nullptr);
        check.setOpenDownloader([&] { ++downloaderOpened; });
        QSignalSpy finished(&check, &VersionCheck::finished);
        // start() returning true means a request went out; the result arrives only through
        // finished, waited on for up to ten seconds per case.
        ASSERT_TRUE(check.start());
        ASSERT_TRUE(finished.wait(10000)) << c.text;
        EXPECT_EQ(finished[0][0].toBool(), c.offered) << c.text;
        // When offered, the question is shown exactly once; otherwise no dialog appears at all.
        EXPECT_EQ(dialogs.shown, c.offered ? QStringList{kQuestion} : QStringList{}) << c.text;
        EXPECT_EQ(downloaderOpened, 0);  // No was the answer
    }
}

TEST(VersionCheck, YesOpensTheDownloaderAndNoSiteMeansNoCheck)
{
    MakerSite site("2018.04");
    test::ScriptedDialogs dialogs;
    // Scripts a Yes answer, unlike the first test, so the downloader callback runs.
    dialogs.answer(true);
    int downloaderOpened = 0;
    VersionCheck check(site.address(), nullptr);
    check.setOpenDownloader([&] { ++downloaderOpened; });
    QSignalSpy finished(&check, &VersionCheck::finished);
    ASSERT_TRUE(check.start());
    ASSERT_TRUE(finished.wait(10000));
    // The second argument of finished is true only after the Yes answer, and the downloader count
    // confirms the callback ran once.
    EXPECT_TRUE(finished[0][1].toBool());
    EXPECT_EQ(downloaderOpened, 1);

    // An empty address makes start() return false, so there is no request and no finished signal
    // to wait for.
    VersionCheck none(QString(), nullptr);
    EXPECT_FALSE(none.start());

    // A site that does not answer asks nothing.
    VersionCheck dead(QStringLiteral("http://127.0.0.1:%1").arg(test::UnusedPort()), nullptr);
    QSignalSpy deadFinished(&dead, &VersionCheck::finished);
    // start() still succeeds with nothing listening on the port; the failure shows only as false
    // in finished.
    ASSERT_TRUE(dead.start());
    ASSERT_TRUE(deadFinished.wait(10000));
    EXPECT_FALSE(deadFinished[0][0].toBool());
}

// The shell's check, on the site karovi.ini names.
class ShellVersionCheck : public test::ShellTest {
protected:
    void beforeShell() override
    {
        // This runs before the shell starts, so the shell reads this address when it starts its
        // check.
        QSettings(config().iniPath(), QSettings::IniFormat).setValue(QStringLiteral("site/address"), site.address());
    }
    // Built with the fixture, so the server is running and its port is known before beforeShell()
    // writes the address.
    MakerSite site{"2018.04"};
};

TEST_F(ShellVersionCheck, StartUpAsksOnceTheWindowIsUpAndNoLeavesTheProgramRunning)
{
    shell().start();
    // The spy is attached after start() yet still catches the signal. The reply can only be
    // delivered once wait() runs the event loop.
    QSignalSpy finished(&shell().versionCheck(), &VersionCheck::finished);
    // Nothing is asked before the event loop runs, that is before the window can show.
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(m_dialogs.shown, QStringList{kQuestion});
    // The database is still open after the No answer, showing the program kept running.
    EXPECT_TRUE(db().isOpen());
}

}  // namespace
}  // namespace karovi
