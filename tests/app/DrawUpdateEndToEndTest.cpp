#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "app/Application.h"
#include "draws/DrawSources.h"
#include "draws/ui/DrawController.h"
#include "draws/ui/DrawUpdater.h"
#include "plans/ui/PlanController.h"
#include "shell/ui/AppState.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/LotteryWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"
#include "support/LocalHttpServer.h"
#include "support/ui/ClipRecorder.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

using enum VoiceClip;
using enum MainWindow::StatusPart;
using P = std::vector<std::string>;

std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(KAROVI_FIXTURES_DIR) + "/pages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The result sites, all on one local server: each path answers with a status and a body; a
// held path answers only once released.
class ResultSites {
public:
    ResultSites()
    {
        m_http.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_requested.push_back(request.path);
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_held.count(request.path) == 0; });
            const auto page = m_pages.find(request.path);
            if (page == m_pages.end()) {
                response.status = 404;
                response.set_content("<html><body>404 Not Found</body></html>", "text/html");
                return;
            }
            response.status = page->second.first;
            response.set_content(page->second.second, "text/html");
        });
        EXPECT_TRUE(m_http.start());
    }
    ~ResultSites()
    {
        releaseAll();
        m_http.stop();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_http.port()); }

    void serve(const std::string& path, const std::string& body, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_pages[path] = {status, body};
    }
    void hold(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(path);
    }
    void releaseAll()
    {
        std::lock_guard lock(m_mutex);
        m_held.clear();
        m_changed.notify_all();
    }
    bool wasRequested(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return std::find(m_requested.begin(), m_requested.end(), path) != m_requested.end();
    }

private:
    test::LocalHttpServer m_http;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::pair<int, std::string>> m_pages;
    std::set<std::string> m_held;
    std::vector<std::string> m_requested;
};

class DrawUpdateEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        sites.serve("/gaopin_cqssc/5xjbzs/", Fixture("chongqing1.html"));
        sites.serve("/zst/getchartdata", Fixture("chongqing2.html"));
        sites.serve("/cqssc.php", Fixture("chongqing3.html"));
        sites.serve("/tjssc.php", Fixture("tianjin.html"));
        {
            QSettings ini(QString::fromStdString(dir.file("karovi.ini")), QSettings::IniFormat);
            for (const DrawSourceInfo& info : AllSources())
                ini.setValue(QStringLiteral("sources/") + QLatin1String(info.settingKey), QString::fromStdString(sites.base()));
        }
        app = std::make_unique<Application>(QString::fromStdString(dir.path()));
        app->start();
        // The pages were read on 14 December 2018; the first update starts once the event loop runs.
        updater().setClock([] { return CivilDate{2018, 12, 14}; });
    }

    void TearDown() override
    {
        sites.releaseAll();
        app.reset();
    }

    DrawUpdater& updater() { return app->draws().updater(); }
    MainWindow& window() { return app->window(); }
    P periods() const
    {
        P out;
        for (const DrawRow& row : app->state().drawList().rows())
            out.push_back(row.period);
        return out;
    }
    QString status(MainWindow::StatusPart part) { return window().statusPart(part)->text(); }
    void waitIdle(QSignalSpy& idle, int count)
    {
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), count, 10000);
    }

    test::TempDir dir;
    ResultSites sites;
    test::ScriptedDialogs dialogs;
    test::ClipRecorder recorder;
    std::unique_ptr<Application> app;
};

TEST_F(DrawUpdateEndToEnd, StartUpFillsTheListAndANewDrawIsSpokenAndPlanned)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    QSignalSpy newDraws(&updater(), &DrawUpdater::newDrawArrived);
    QSignalSpy refreshes(&app->plans(), &PlanController::allPlansRefreshed);
    auto* list = window().findChild<QTableView*>(QStringLiteral("超级列表框"));
    auto* updateButton = window().findChild<QPushButton*>(QStringLiteral("按钮_更新"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(updateButton, nullptr);

    waitIdle(idle, 1);
    // Three 重庆 pages merged once each, undrawn rows left out, newest first.
    EXPECT_EQ(periods(), (P{"181214025", "181214024", "181214023", "181214022", "181214021"}));
    EXPECT_EQ(list->model()->rowCount(), 5);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "44819");
    EXPECT_EQ(status(NewestPeriod), "181214025");
    EXPECT_EQ(status(NewestDigits), "44819");
    EXPECT_EQ(newDraws.count(), 1);
    EXPECT_EQ(refreshes.count(), 1);
    auto* planBox = window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框_前三定位"));
    ASSERT_NE(planBox, nullptr);
    const QString firstPlans = planBox->toPlainText();
    EXPECT_FALSE(firstPlans.isEmpty());
    EXPECT_TRUE(updateButton->isEnabled());
    auto* timer = window().findChild<QTimer*>(QStringLiteral("时钟_更新"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit4, Digit4, Digit8, Digit1, Digit9}));

    // One more draw on the third page: exactly that draw comes in and counts as new.
    recorder.clear();
    sites.serve("/cqssc.php", Fixture("chongqing3-next.html"));
    updater().startUpdate();
    waitIdle(idle, 2);
    EXPECT_EQ(periods(), (P{"181214026", "181214025", "181214024", "181214023", "181214022", "181214021"}));
    EXPECT_EQ(status(NewestPeriod), "181214026");
    EXPECT_EQ(status(NewestDigits), "61072");
    EXPECT_EQ(newDraws.count(), 2);
    EXPECT_EQ(refreshes.count(), 2);
    EXPECT_NE(planBox->toPlainText(), firstPlans);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit6, Digit1, Digit0, Digit7, Digit2}));

    // The unchanged pages add nothing and are no new draw.
    recorder.clear();
    updater().startUpdate();
    waitIdle(idle, 3);
    EXPECT_EQ(periods().size(), 6u);
    EXPECT_EQ(newDraws.count(), 2);
    QTest::qWait(200);
    EXPECT_TRUE(recorder.clips.empty());
}

TEST_F(DrawUpdateEndToEnd, EveryLotteryReadsItsOwnPagesThroughItsClient)
{
    sites.serve("/xinjiang/kaijiang/", Fixture("xinjiang.html"));
    sites.serve("/cjwssc_rs/view/ssc_danxuan-0-5-kuai5.html", Fixture("hanoi.html"));
    sites.serve("/report/TrendChart/SSCTrendChart.aspx", Fixture("yunnan.html"));
    sites.serve("/View/PCLottery.aspx", Fixture("jilin.html"));
    sites.serve("/", Fixture("innermongolia.html"));
    const P expected[] = {
        {"181214025", "181214024", "181214023", "181214022", "181214021"},  // 重庆时时彩
        {"181214048", "181214047", "181214045"},                            // 新疆时时彩
        {"181214122", "181214121", "181214120"},                            // 河内五分彩
        {"181214040", "181214039", "181214038"},                            // 云南时时彩
        {"181214061", "181214060", "181214058"},                            // 吉林时时彩
        {"181214030", "181214029", "181214028"},                            // 内蒙时时彩
        {"181214042", "181214041"},                                         // 天津时时彩
    };
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    for (int lottery = 0; lottery < kLotteryCount; ++lottery) {
        app->shell().drawPanel().chooseLottery(lottery);
        waitIdle(idle, lottery + 2);
        EXPECT_EQ(periods(), expected[lottery]) << lottery;
        EXPECT_EQ(status(NewestPeriod), QString::fromStdString(expected[lottery].front())) << lottery;
    }
}

TEST_F(DrawUpdateEndToEnd, ADrawAddedByHandIsSpokenOnlyWithVoiceOn)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);

    recorder.clear();
    app->state().drawList().setRows({{"181214026", "30000"}, {"181214025", "44819"}});
    emit app->shell().drawPanel().drawAdded();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit3, Digit0, Digit0, Digit0, Digit0}));

    recorder.clear();
    app->state().setVoiceOn(false);
    emit app->shell().drawPanel().drawAdded();
    QTest::qWait(100);
    EXPECT_TRUE(recorder.clips.empty());
}

TEST_F(DrawUpdateEndToEnd, ALotteryChosenInTheMiddleOfAnUpdateLeavesOnlyItsDraws)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    sites.hold("/zst/getchartdata");
    QTRY_VERIFY_WITH_TIMEOUT(sites.wasRequested("/zst/getchartdata"), 5000);

    auto* updateButton = window().findChild<QPushButton*>(QStringLiteral("按钮_更新"));
    auto* combo = window().findChild<QComboBox*>(QStringLiteral("组合框_开奖"));
    EXPECT_FALSE(updateButton->isEnabled());
    EXPECT_FALSE(combo->isEnabled());

    // 彩种选择 stays usable during an update.
    app->shell().drawPanel().showLotteryWindow(&window());
    auto* tianjin = app->shell().drawPanel().lotteryWindow()->findChild<QPushButton*>(QStringLiteral("按钮7"));
    ASSERT_NE(tianjin, nullptr);
    tianjin->click();
    EXPECT_EQ(combo->currentText(), "天津时时彩");
    sites.releaseAll();

    waitIdle(idle, 1);
    // The 天津 page: the repeated row once, the rows without five digits left out.
    EXPECT_EQ(periods(), (P{"181214042", "181214041"}));
    EXPECT_EQ(status(NewestPeriod), "181214042");
    EXPECT_EQ(status(NewestDigits), "90442");
    EXPECT_TRUE(updateButton->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(DrawUpdateEndToEnd, DeadSitesMissingPagesAndEmptyPagesLeaveTheListAsItWas)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    const P before = periods();
    ASSERT_EQ(before.size(), 5u);
    QSignalSpy newDraws(&updater(), &DrawUpdater::newDrawArrived);

    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"404", [&] {
             for (const char* path : {"/gaopin_cqssc/5xjbzs/", "/zst/getchartdata", "/cqssc.php"})
                 sites.serve(path, "<html><body>404</body></html>", 404);
         }},
        {"no rows", [&] {
             for (const char* path : {"/gaopin_cqssc/5xjbzs/", "/zst/getchartdata", "/cqssc.php"})
                 sites.serve(path, "<html><body><table></table></body></html>\r\n");
         }},
        {"dead server", [&] {
             SourceAddresses dead;
             for (const DrawSourceInfo& info : AllSources())
                 dead.of(info.source) = "http://127.0.0.1:" + std::to_string(test::UnusedPort());
             updater().setAddresses(dead);
         }},
    };
    int updates = 1;
    for (const Case& c : cases) {
        c.arrange();
        updater().startUpdate();
        waitIdle(idle, ++updates);
        EXPECT_EQ(periods(), before) << c.name;
        EXPECT_EQ(status(NewestPeriod), "181214025") << c.name;
        EXPECT_TRUE(updater().timer().isActive()) << c.name;
    }
    EXPECT_EQ(newDraws.count(), 0);
    EXPECT_TRUE(window().findChild<QPushButton*>(QStringLiteral("按钮_更新"))->isEnabled());
}

}  // namespace
}  // namespace karovi
