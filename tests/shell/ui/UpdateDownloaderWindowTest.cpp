/*
 * Tests the window that downloads a new program, checks it against a SHA-256 checksum fetched
 * beside it, replaces the program file and starts it. DownloadSite runs a cpp-httplib server on a
 * background thread, with routes that play each case: a good program, truncated or stalled bodies,
 * redirects to untrusted addresses, error statuses, and oversized or slow transfers.
 * UpdateDownloaderTest writes an old executable into a temporary folder, opens a window on one
 * address and waits for its finished signal. It then inspects the scripted dialogs, the program
 * file and the leftover temporary download. A second fixture starts the same update through the
 * shell from the address in karovi.ini, once with the real built program as the new version.
 */
#include "shell/ui/UpdateDownloaderWindow.h"

#include "ShellTest.h"
#include "platform/http/Sha256.h"
#include "shell/SelfUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/ProcessFiles.h"
#include "support/TempDir.h"
#include "support/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace karovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One mebibyte; the progress label shows 3 * MB as 3MB and MB / 2 as 0.5MB.
constexpr std::size_t MB = 1048576;

// The new program: it leaves a mark beside itself when it starts.
const std::string kNewProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n";
// The program the update replaces; it exits at once and leaves no mark.
const std::string kOldProgram = "#!/bin/sh\nexit 0\n";

// The maker's download site, played by a cpp-httplib server on 127.0.0.1.
class DownloadSite {
public:
    // Routes read the public program and checksum members when a request arrives, so a test can
    // change them before opening a window.
    DownloadSite()
    {
        http.Get("/karovi", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(program, "application/octet-stream");
        });
        http.Get("/karovi.sha256", [this](const httplib::Request&, httplib::Response& response) {
            // An empty checksum makes the checksum file answer 404.
            if (checksum.empty())
                response.status = 404;
            else
                response.set_content(checksum, "text/plain");
        });
        // Announces the whole program, sends half of it and drops the connection.
        http.Get("/truncated", [this](const httplib::Request&, httplib::Response& response) {
            // The content length announces the full program. The provider writes half on its first
            // call and returns false on the next, which ends the connection short of the announced
            // length.
            response.set_content_provider(program.size(), "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0)
                                                  return false;
                                              sink.write(program.data(), program.size() / 2);
                                              return true;
                                          });
        });
        // 3 MB announced, 1.5 MB sent, then nothing until released.
        http.Get("/half", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(3 * MB, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              return sendThenHold(offset, 3 * MB / 2, sink);
                                          });
        });
        // No size announced, 0.5 MB sent, then nothing until released.
        http.Get("/unsized", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t offset, httplib::DataSink& sink) {
                                                      return sendThenHold(offset, MB / 2, sink);
                                                  });
        });
        // Redirects: to an address that is not trusted (nothing listens there, so a download that
        // went anyway would fail for another reason), and to it after a trusted hop.
        http.Get("/redirected", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(untrusted + "/karovi");
        });
        http.Get("/hop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/redirected"); });
        // The program itself, with a checksum that moved to an address that is not trusted.
        http.Get("/sum-moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(program, "application/octet-stream");
        });
        http.Get("/sum-moved.sha256", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(untrusted + "/karovi.sha256");
        });
        // Six redirects before the program: /chain/6 leads to /chain/5 and so on to /chain/0.
        http.Get(R"(/chain/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            // /chain/6 redirects six times before the content, one more than the limit the failure
            // message names (转向超过 5 次).
            const int left = std::stoi(request.matches[1].str());
            if (left == 0)
                response.set_content(program, "application/octet-stream");
            else
                response.set_redirect("/chain/" + std::to_string(left - 1));
        });
        http.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        // Announces more than the largest program that is downloaded.
        http.Get("/oversize", [](const httplib::Request&, httplib::Response& response) {
            // Announces one byte over kUpdateDownloadLimit, then streams 64 KiB blocks for as long
            // as the client reads.
            response.set_content_provider(kUpdateDownloadLimit + 1, "application/octet-stream",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              const std::string part(65536, 'o');
                                              return sink.write(part.data(), part.size());
                                          });
        });
        // The program announced, then two bytes every 100 ms until released.
        http.Get("/drip", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(MB, "application/octet-stream",
                                          [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              // Two bytes every 100 ms is 20 bytes a second, far
                                              // below the 1024 bytes a second the drip tests
                                              // demand. The wait also wakes early when the site is
                                              // released, and then returns false to end the
                                              // stream.
                                              if (!sink.write("ab", 2))
                                                  return false;
                                              std::unique_lock lock(mutex);
                                              return !wake.wait_for(lock, 100ms, [this] { return released; });
                                          });
        });
        // The server binds a free port first, then serves on its own thread, and the loop spins
        // until it runs so that no request arrives before it listens.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // Held responses are released before stopping, because stalled providers wait up to 30 seconds
    // on the condition variable and would otherwise delay stop and join.
    ~DownloadSite()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        wake.notify_all();
        http.stop();
        thread.join();
    }

    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

    std::string program = kNewProgram;
    std::string checksum = Sha256Hex(kNewProgram) + "  karovi\n";
    const std::string untrusted = "http://0.0.0.0:" + std::to_string(test::UnusedPort());

private:
    // On the first call it writes `first` bytes and keeps the stream open. On any later call it
    // waits until released, or for 30 seconds, then ends the stream, so the client sees a transfer
    // stalled part way.
    bool sendThenHold(std::size_t offset, std::size_t first, httplib::DataSink& sink)
    {
        if (offset == 0) {
            const std::string part(first, 'k');
            sink.write(part.data(), part.size());
            return true;
        }
        std::unique_lock lock(mutex);
        wake.wait_for(lock, 30s, [this] { return released; });
        return false;
    }

    httplib::Server http;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

class UpdateDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with the old program, made executable, at dir/karovi; open() hands this
        // path to the window as the program to replace.
        program = dir / "karovi";
        std::ofstream(program, std::ios::binary) << kOldProgram;
        ::chmod(program.c_str(), 0755);
    }
    // Uses the temporary folder, or dataDir when one is given, as the data folder. The window
    // begins its download without further calls, so callers only wait for finished.
    std::unique_ptr<UpdateDownloaderWindow> open(const QString& address,
                                                 const MinimumRate& minimumRate = kDownloadMinimumRate,
                                                 const fs::path& dataDir = {})
    {
        auto window = std::make_unique<UpdateDownloaderWindow>(
            address, QString::fromStdString((dataDir.empty() ? dir : dataDir).string()),
            QString::fromStdString(program.string()), minimumRate);
        window->show();
        return window;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static QString Text(UpdateDownloaderWindow& window, const char* name)
    {
        auto* label = window.findChild<QLabel*>(QString::fromUtf8(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
    static int Bar(UpdateDownloaderWindow& window)
    {
        return window.findChild<QProgressBar*>(QStringLiteral("进度条1"))->value();
    }
    // Runs the timer's handler until 标签1 shows `sizes`.
    static bool ShowsSizes(UpdateDownloaderWindow& window, const QString& sizes)
    {
        // Polls up to 1000 times, 10 ms apart, for about 10 seconds in all, calling showProgress
        // directly instead of waiting for the one-second timer.
        for (int i = 0; i < 1000; ++i) {
            window.showProgress();
            if (Text(window, "标签1") == sizes)
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    test::ScriptedDialogs dialogs;
    DownloadSite site;
    test::TempDir temp;
    fs::path dir{temp.path()};
    fs::path program;
};

TEST_F(UpdateDownloaderTest, VerifiedDownloadReplacesTheProgramAndStartsIt)
{
    auto window = open(site.url("/karovi"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karovi软件更新下载器"));
    EXPECT_EQ(window->size(), QSize(333, 103));
    auto* timer = window->findChild<QTimer*>(QStringLiteral("时钟"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 1000);
    // The download goes to TMPNEW5.exe.tmp in the data folder, and that file must be gone once the
    // program is replaced or the update refused.
    EXPECT_EQ(window->downloadPath(), QString::fromStdString((dir / "TMPNEW5.exe.tmp").string()));

    QSignalSpy started(window.get(), &UpdateDownloaderWindow::newVersionStarted);
    QSignalSpy closed(window.get(), &QDialog::finished);
    // The window closes itself when the download ends, so finished is the signal to wait on.
    ASSERT_TRUE(closed.wait(10000));

    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("提示|下载完成")});
    EXPECT_EQ(started.count(), 1);
    // Accepted marks a successful update; every refused case below expects Rejected.
    EXPECT_EQ(closed.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_EQ(Bar(*window), 100);
    EXPECT_EQ(Read(program), kNewProgram);
    EXPECT_FALSE(fs::exists(dir / "TMPNEW5.exe.tmp"));
    // The new program runs by itself and writes `started` beside itself, so the check polls for
    // the file.
    QTRY_VERIFY_WITH_TIMEOUT(Read(dir / "started") == "started\n", 10000);
}

TEST_F(UpdateDownloaderTest, RefusedUpdatesLeaveTheProgramAndSayWhy)
{
    struct Case {
        const char* name;
        const char* path;
        std::string checksum;
        const char* reason;
    };
    // Each case runs a whole download against one route, with the site's checksum set for that
    // case. A refusal must leave the old program, no temporary file and no started mark, and must
    // show one box titled 更新失败.
    const Case cases[] = {
        {"truncated", "/truncated", site.checksum, "下载不完整"},
        {"wrong checksum", "/karovi", Sha256Hex("another program"), "校验值不符"},
        {"missing checksum", "/karovi", "", "无法取得新版本的 SHA-256 校验值"},
        {"checksum file is no checksum", "/karovi", "<html>Not here</html>", "无法取得新版本的 SHA-256 校验值"},
        {"missing program", "/absent", site.checksum, "HTTP 404"},
        {"redirect to an untrusted address", "/redirected", site.checksum,
         "新版本的下载地址转向了不是 HTTPS 的地址（http://0.0.0.0:"},
        {"trusted hop, then an untrusted one", "/hop", site.checksum,
         "新版本的下载地址转向了不是 HTTPS 的地址（http://0.0.0.0:"},
        {"checksum redirected to an untrusted address", "/sum-moved", site.checksum,
         "新版本的 SHA-256 校验值地址转向了不是 HTTPS 的地址（http://0.0.0.0:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // An empty checksum makes the site answer 404 for the checksum file; the HTML body is
        // served as the checksum file and must be rejected like a missing one.
        site.checksum = c.checksum;
        auto window = open(site.url(c.path));
        QSignalSpy started(window.get(), &UpdateDownloaderWindow::newVersionStarted);
        QSignalSpy closed(window.get(), &QDialog::finished);
        ASSERT_TRUE(closed.wait(10000));

        EXPECT_EQ(closed.at(0).at(0).toInt(), QDialog::Rejected);
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join(' ').toStdString();
        EXPECT_TRUE(dialogs.shown.at(0).startsWith(QStringLiteral("更新失败|")));
        EXPECT_TRUE(dialogs.shown.at(0).contains(QString::fromUtf8(c.reason))) << dialogs.shown.at(0).toStdString();
        EXPECT_EQ(started.count(), 0);
        EXPECT_EQ(Read(program), kOldProgram);
        EXPECT_FALSE(fs::exists(dir / "TMPNEW5.exe.tmp"));
        EXPECT_FALSE(fs::exists(dir / "started"));
    }
}

// The first run of ASCII letters outside （…） and (…) that is not a name a message holds as it is;
// empty when there is none.
QString EnglishOutsideParentheses(const QString& text)
{
    // These English words may appear outside parentheses.
    static const QStringList names = {QStringLiteral("HTTP"), QStringLiteral("HTTPS"), QStringLiteral("SHA")};
    int depth = 0;
    QString word;
    // A space is appended so that a word at the very end is still checked.
    for (const QChar c : text + QLatin1Char(' ')) {
        // Depth counts nested parentheses of either width; a closing one without an opener is
        // ignored, so depth never goes below zero.
        if (c == u'（' || c == u'(')
            ++depth;
        else if ((c == u'）' || c == u')') && depth > 0)
            --depth;
        // Only ASCII letters build a word; digits, spaces and Chinese characters end it, so "HTTP
        // 404" yields just HTTP, which is allowed.
        if (depth == 0 && c.unicode() < 128 && c.isLetter()) {
            word += c;
        } else if (!word.isEmpty()) {
            if (!names.contains(word))
                return word;
            word.clear();
        }
    }
    return {};
}

// Whatever goes wrong, the user reads Chinese: the system's or libcurl's own words stand only in
// parentheses.
TEST_F(UpdateDownloaderTest, EveryFailureIsToldInChinese)
{
    // Self-checks of the helper: an English phrase outside brackets is found, and English that
    // sits only inside nested brackets after the allowed HTTP is not.
    ASSERT_EQ(EnglishOutsideParentheses(QStringLiteral("下载失败：more than 5 redirects，未进行更新。")),
              QStringLiteral("more"));
    ASSERT_EQ(EnglishOutsideParentheses(QStringLiteral("服务器回答 HTTP 404（Not Found (x)）")), QString());

    // What the window shows once a download of `address` ends.
    const auto shown = [this](const QString& address, const MinimumRate& rate = kDownloadMinimumRate,
                              const fs::path& dataDir = {}) {
        dialogs.shown.clear();
        auto window = open(address, rate, dataDir);
        QSignalSpy closed(window.get(), &QDialog::finished);
        EXPECT_TRUE(closed.wait(10000));
        return dialogs.shown;
    };
    // The window trusts only the system's certificates, so a redirect from HTTPS to plain HTTP is
    // worded as the window words it, from a download that trusts the test's certificate.
    const std::string cert = temp.file("cert.pem"), key = temp.file("key.pem");
    ASSERT_TRUE(test::MakeSelfSignedCertificate(cert, key));
    test::LocalHttpServer https(cert, key);
    https.server().Get("/karovi", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(site.url("/karovi").toStdString());
    });
    ASSERT_TRUE(https.start());
    // Builds the failure text from the downloader directly, with the test's certificate as the CA
    // file and the same address rule the update uses.
    const auto httpsToHttp = [&] {
        const DownloadRequest request{.url = https.url("/karovi"),
                                      .allowAddress = [](std::string_view a) { return IsTrustedUpdateAddress(a); },
                                      .caFile = cert};
        Downloader downloader;
        const std::atomic<bool> keepGoing{false};
        return QStringList{QString::fromStdString(
            DescribeDownloadFailure(UpdateFile::Program, request, downloader.download(request, keepGoing)))};
    };
    // Closing the window halfway through the download.
    const auto cancelled = [this] {
        dialogs.shown.clear();
        auto window = open(site.url("/half"));
        EXPECT_TRUE(ShowsSizes(*window, QStringLiteral("软件大小:3MB/ 已下载：1.5MB")));
        window->close();
        window.reset();
        return dialogs.shown;
    };
    // A plain file in the data folder's place makes creating the download file fail.
    const fs::path taken = dir / "taken";
    std::ofstream(taken) << "a file where the data folder should be";

    const struct {
        const char* name;
        std::function<QStringList()> messages;
        const char* says;  // nullptr: nothing is shown
    } cases[] = {
        {"six redirects", [&] { return shown(site.url("/chain/6")); }, "转向超过 5 次"},
        {"untrusted hop", [&] { return shown(site.url("/hop")); }, "转向了不是 HTTPS 的地址（"},
        {"https to http", httpsToHttp, "转向了不是 HTTPS 的地址（"},
        {"drip", [&] { return shown(site.url("/drip"), {1024, 1s}); }, "速度过慢"},
        {"HTTP 404", [&] { return shown(site.url("/absent")); }, "服务器回答 HTTP 404"},
        {"HTTP 500", [&] { return shown(site.url("/broken")); }, "服务器回答 HTTP 500"},
        {"oversize", [&] { return shown(site.url("/oversize")); }, "字节的上限"},
        {"nothing listens",
         [&] { return shown(QString::fromStdString(test::LocalUrl(test::UnusedPort(), "/karovi"))); }, "网络传输出错（"},
        {"unwritable folder", [&] { return shown(site.url("/karovi"), kDownloadMinimumRate, taken); },
         "无法创建下载文件（"},
        {"cancel", cancelled, nullptr},
    };
    // Each case must show exactly one message with its expected Chinese phrase, or none for a
    // cancel, and no English word may stand outside parentheses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList messages = c.messages();
        EXPECT_EQ(messages.size(), c.says ? 1 : 0) << messages.join(' ').toStdString();
        for (const QString& message : messages) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
            EXPECT_EQ(EnglishOutsideParentheses(message), QString()) << message.toStdString();
        }
    }
}

TEST_F(UpdateDownloaderTest, AddressThatIsNotHttpsIsRefusedBeforeAnyDownload)
{
    // A plain HTTP address, padded with spaces, is refused before any transfer and leaves the
    // program untouched.
    auto window = open(QStringLiteral("  http://example.com/zh/karovi  "));
    QSignalSpy closed(window.get(), &QDialog::finished);
    ASSERT_TRUE(closed.wait(5000));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.at(0).contains(QStringLiteral("不是 HTTPS 地址")));
    EXPECT_EQ(Read(program), kOldProgram);
}

TEST_F(UpdateDownloaderTest, DripFailsBelowTheMinimumRate)
{
    auto window = open(site.url("/drip"), {1024, 1s});
    QSignalSpy closed(window.get(), &QDialog::finished);
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_EQ(dialogs.shown,
              QStringList{QStringLiteral("更新失败|下载失败：速度过慢（1 秒内平均每秒不足 1024 字节），未进行更新。")});
    EXPECT_EQ(Read(program), kOldProgram);
    EXPECT_FALSE(fs::exists(dir / "TMPNEW5.exe.tmp"));
}

TEST_F(UpdateDownloaderTest, ProgressShowsTheFiguresOfAKnownTotal)
{
    auto window = open(site.url("/half"));
    // Before the first size report, every figure reads 未知.
    EXPECT_EQ(Text(*window, "标签1"), QStringLiteral("软件大小:未知 MB/ 已下载：未知 MB"));
    EXPECT_EQ(Text(*window, "标签2"), QStringLiteral("已耗时：未知 / 秒"));
    EXPECT_EQ(Bar(*window), 0);

    ASSERT_TRUE(ShowsSizes(*window, QStringLiteral("软件大小:3MB/ 已下载：1.5MB")));
    // 1.5 MB of 3 MB fills half the bar.
    EXPECT_EQ(Bar(*window), 50);

    // Closing the window gives up the download and its file.
    window->close();
    EXPECT_FALSE(window->isVisible());
    window.reset();
    // A cancel shows nothing, deletes the partial download and leaves the old program.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(fs::exists(dir / "TMPNEW5.exe.tmp"));
    EXPECT_EQ(Read(program), kOldProgram);
}

TEST_F(UpdateDownloaderTest, ProgressBeforeTheTotalIsKnownShowsZero)
{
    auto window = open(site.url("/unsized"));
    // With no announced size, the total reads 0MB and the bar stays at 0 even as 0.5 MB arrives.
    ASSERT_TRUE(ShowsSizes(*window, QStringLiteral("软件大小:0MB/ 已下载：0.5MB")));
    EXPECT_EQ(Bar(*window), 0);
}

TEST_F(UpdateDownloaderTest, ElapsedSecondsCountTheTimerTicks)
{
    auto window = open(site.url("/unsized"));
    // Each showProgress call counts as one timer tick, so ten calls read as 10 seconds whatever
    // the real time.
    for (int tick = 0; tick < 10; ++tick)
        window->showProgress();
    EXPECT_EQ(Text(*window, "标签2"), QStringLiteral("已耗时：10 / 秒"));
}

// Reads a whole file as bytes; a file that does not exist reads as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The one process that runs the program file at `path`; -1 while there is none.
pid_t RunningProgram(const fs::path& path)
{
    // Anything but exactly one process running the file gives -1, so a poll on it keeps waiting.
    const std::vector<pid_t> running = test::ProcessesRunning(path);
    return running.size() == 1 ? running.front() : -1;
}

// The update as the start-up question's Yes runs it, from the address karovi.ini gives.
class SelfUpdateFromTheShellTest : public test::ShellTest {
protected:
    // The program to replace lives in the fixture's temporary folder, and karovi.ini points the
    // update address at the test site's program.
    void SetUp() override
    {
        ShellTest::SetUp();
        window().show();
        program = fs::path(m_dir.path().toStdString()) / "karovi";
        std::ofstream(program, std::ios::binary) << kOldProgram;
        ::chmod(program.c_str(), 0755);
        QSettings ini(config().iniPath(), QSettings::IniFormat);
        ini.setValue(QString::fromUtf8(ini::kUpdateAddress.key.data(), ini::kUpdateAddress.key.size()),
                     site.url("/karovi"));
    }
    // Whether the shell said that the new version has started.
    bool run()
    {
        // The spy is created before openUpdateDownloader, which the test expects to return only
        // after the download has ended, so the count is read right after the call.
        QSignalSpy started(&shell(), &ShellController::newVersionStarted);
        shell().openUpdateDownloader(QString::fromStdString(program.string()));
        return started.count() == 1;
    }

    DownloadSite site;
    fs::path program;
};

TEST_F(SelfUpdateFromTheShellTest, StartedNewVersionAsksTheProgramToEnd)
{
    m_dialogs.answer(false);  // a close question would be answered No and keep this version running
    EXPECT_TRUE(run());
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("提示|下载完成")});
    EXPECT_EQ(Read(program), kNewProgram);
    QTRY_VERIFY_WITH_TIMEOUT(Read(program.parent_path() / "started") == "started\n", 10000);
}

// The real program as the new version, in a folder where the old one left modules of its own
// build: started in the old one's place, it loads the module it carries and never those.
TEST_F(SelfUpdateFromTheShellTest, TheNewProgramLoadsTheModulesItCarries)
{
    // KAROVI_PROGRAM is the built program; serving it with its own checksum makes the update start
    // the real program in the old one's folder.
    site.program = Read(KAROVI_PROGRAM);
    site.checksum = Sha256Hex(site.program) + "  karovi\n";
    const fs::path folder = program.parent_path();
    // Both module names get the impostor module; the end of the test expects no impostor-loaded
    // file in the folder.
    fs::copy_file(KAROVI_IMPOSTOR_MODULE, folder / "karovi_browser.so");
    fs::copy_file(KAROVI_IMPOSTOR_MODULE, folder / "karovi_sound.so");
    std::ofstream(folder / "advert.html") << "<html><body>advert</body></html>";
    // Setting an advert page makes the new program load its browser module at start.
    QSettings(config().iniPath(), QSettings::IniFormat)
        .setValue(QString::fromUtf8(ini::kAdvertPages[0].key.data(), ini::kAdvertPages[0].key.size()),
                  QUrl::fromLocalFile(QString::fromStdString((folder / "advert.html").string())).toString());

    m_dialogs.answer(false);
    ASSERT_TRUE(run());
    pid_t started = -1;
    // Waits up to 10 seconds for exactly one process running the replaced file.
    QTRY_VERIFY_WITH_TIMEOUT((started = RunningProgram(program)) > 0, 10000);
    // The advert band loads the browser module at start.
    std::vector<std::string> browser;
    // Waits up to a minute for the browser module to appear among the process's mapped files, then
    // kills and reaps the process.
    QTRY_VERIFY_WITH_TIMEOUT(!(browser = test::MappedFilesNamed(started, "karovi_browser.so")).empty(), 60000);
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);

    // The loaded module must sit two folder levels below karovi in XDG_CACHE_HOME, not in the
    // program's folder.
    const fs::path cache = qEnvironmentVariable("XDG_CACHE_HOME").toStdString();
    ASSERT_EQ(browser.size(), 1u);
    EXPECT_EQ(fs::path(browser[0]).parent_path().parent_path(), cache / "karovi");
    EXPECT_FALSE(fs::exists(folder / "impostor-loaded"));
}

TEST_F(SelfUpdateFromTheShellTest, RefusedUpdateLeavesTheProgramRunning)
{
    // With no checksum served, the update is refused, the shell reports no start, and the main
    // window stays shown.
    site.checksum.clear();
    EXPECT_FALSE(run());
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown.at(0).startsWith(QStringLiteral("更新失败|")));
    EXPECT_TRUE(window().isVisible());
}

}  // namespace
}  // namespace karovi
